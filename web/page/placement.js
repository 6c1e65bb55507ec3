// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: where everything goes, the window scaled to the viewport, or where
// that would make its targets too small, the controls in one or two columns.

// The window's targets stand 20 logical pixels apart at the closest (the variants, 300
// twips): the window's own proportions serve while that is 24 CSS pixels (WCAG 2.2's
// 2.5.8), or 44 where any pointer is coarse, a child's finger (2.5.5).
const TargetPitch = 300 / TwipsPerPixel;
const coarsePointer = window.matchMedia('(any-pointer: coarse)');
const windowScaleFloor = () => (coarsePointer.matches ? 44 : 24) / TargetPitch;
// The strip below the window for the symbols' toggle, in CSS pixels: its text grows with
// the window's on a large screen (style.css: .outside's font-size).
const toggleFont = (scale) => Math.max(16, 7 * scale);
const toggleStrip = (scale) => Math.max(44, 2.75 * toggleFont(scale));
// The columns' sizes, in CSS pixels.
const Target = 48; // a button's height, a variant's, a palette button's most
const Margin = 8;
const Gap = 8;
const ColumnGap = 24;
const MinColumn = 296; // six cells of 44 and their gaps
const MaxColumn = 480;
const CellGap = 6;
const Legend = 28; // a frame's caption above its contents

function clearBox(element) {
    for (const name of ['left', 'top', 'width', 'height']) element.style.removeProperty(name);
}

function setBox(element, left, top, width, height) {
    const style = element.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
}

function place() {
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    const largest = Math.min(width / unzoomedWidth, (height - toggleStrip(1)) / unzoomedHeight);
    const scale = Math.min(largest, (height - toggleStrip(largest)) / unzoomedHeight);
    if (scale >= windowScaleFloor()) {
        placeWindow(width, height, scale);
    } else {
        // Within the stage's scroll bar, where a browser draws one beside the page.
        placeColumns(stage.clientWidth, height);
        if (stage.clientWidth !== parseFloat(windowElement.style.width) + 2 * Margin) placeColumns(stage.clientWidth, height);
    }
}

// The window at its proportions: each control at its twips times the scale, within
// its frame; the window centred on its own colour.
function placeWindow(width, height, scale) {
    // From the columns, whose boxes are written on each control.
    const fromColumns = stage.classList.contains('narrow');
    stage.classList.remove('narrow');
    stage.style.setProperty('--s', scale);
    stage.style.removeProperty('--swatch-symbol-scale');
    stage.style.removeProperty('--dot-symbol-scale');
    stage.style.removeProperty('--b');
    const w = unzoomedWidth * scale;
    const h = unzoomedHeight * scale;
    const left = Math.max(0, (width - w) / 2);
    const strip = toggleStrip(scale);
    const top = Math.max(0, (height - strip - h) / 2);
    setBox(windowElement, left, top, w, h);
    // Each control's box is the style sheet's, from its place (--l, --t, --w, --h) and the
    // scale: a new scale is one property written, not four for each control.
    if (fromColumns) {
        for (const [element] of placed) clearBox(element);
    }
    const sizes = toggleSizes();
    const toggles = togglesWidth(sizes);
    placeToggles(Math.max(4, left + w - toggles), top + h + (strip - sizes.symbols.height) / 2, toggles, sizes);
}

// The symbols' toggle, then the full screen's where the browser offers it: side by side from
// (left, top) where `room` lets them, else one under the other. Their sizes are read once,
// before any of this writes: they keep to one line, so where they stand does not change
// them, and a read after a write would lay the page out again.
const fullscreenShown = () => !fullscreenToggle.hidden;
const sizeOf = (element) => ({width: element.offsetWidth, height: element.offsetHeight});
const toggleSizes = () => ({symbols: sizeOf(symbolsToggle), fullscreen: fullscreenShown() ? sizeOf(fullscreenToggle) : null});
const togglesWidth = (sizes) => sizes.symbols.width + (sizes.fullscreen ? Gap + sizes.fullscreen.width : 0);
function placeToggles(left, top, room, sizes) {
    symbolsToggle.style.left = left + 'px';
    symbolsToggle.style.top = top + 'px';
    const {symbols, fullscreen} = sizes;
    if (!fullscreen) return symbols.height;
    const beside = togglesWidth(sizes) <= room;
    fullscreenToggle.style.left = (beside ? left + symbols.width + Gap : left) + 'px';
    fullscreenToggle.style.top = (beside ? top : top + symbols.height + Gap) + 'px';
    return beside ? Math.max(symbols.height, fullscreen.height) : symbols.height + Gap + fullscreen.height;
}

const byName = (name) => placed.find(([, c]) => c.name === name)[0];

// Too narrow or too short for the window: the same controls, in the same tab order, large
// enough to tap, in the order Tab takes them: under the title, the message, the rows and
// "Чисти"; then the variants, "Провери" and the palette, below them on a tall screen,
// beside them on a wide one. It scrolls up and down, never sideways.
function placeColumns(width, height) {
    stage.classList.add('narrow');
    stage.style.setProperty('--s', 1.25); // of the window's text
    const room = width - 2 * Margin;
    const twoColumns = width > height && room >= 2 * MinColumn + ColumnGap;
    const column = Math.min(MaxColumn, twoColumns ? Math.floor((room - ColumnGap) / 2) : room);
    const total = twoColumns ? 2 * column + ColumnGap : column;
    // The title on one line, or two where the screen is narrower than it.
    const title = byName('title');
    setBox(title, 0, 0, total, 40);
    // The one read before the rest is written: the title's lines, and the toggles' sizes in
    // the columns' text.
    const titleHeight = Math.max(40, title.scrollHeight + 4);
    const sizes = toggleSizes();
    setBox(title, 0, 0, total, titleHeight);
    const top = titleHeight + Gap;

    // The first column: the message, the rows, "Чисти".
    let y = top;
    const messageHeight = twoColumns ? 82 : 104;
    setBox(messageBox, 0, y, column, messageHeight);
    y += messageHeight + Gap;
    let cell = Math.min(72, Math.floor((column - 5 * CellGap) / 6));
    if (twoColumns) {
        // Short screens: the first column fits the height if cells of 44 let it.
        const free = height - 2 * Margin - y - Gap - Target - 2 * CellGap;
        cell = Math.max(Math.min(cell, 44), Math.min(cell, Math.floor(free / facts.rowCount)));
    }
    const rowsLeft = Math.floor((column - 6 * cell - 5 * CellGap) / 2);
    for (let i = 0; i < cells.length; ++i) {
        const row = Math.floor(i / facts.columnCount);
        const x = i % facts.columnCount;
        setBox(cells[i], rowsLeft + x * (cell + CellGap), y + row * (cell + CellGap), cell, cell);
    }
    stage.style.setProperty('--dot-symbol-scale', (cell * 0.76) / facts.dotDiameter); // .narrow .dot's 76 %
    y += facts.rowCount * (cell + CellGap) - CellGap + Gap;
    setBox(clearButton, 0, y, column, Target);
    y += Target + Gap;

    // The second column, or the rest of the one.
    const x2 = twoColumns ? column + ColumnGap : 0;
    let y2 = twoColumns ? top : y;
    // The variants, two to a line where they fit.
    const variantsFrame = byName('variantsFrame');
    const perLine = column >= 2 * 136 + 24 ? 2 : 1;
    const optionWidth = Math.floor((column - 16 - (perLine - 1) * Gap) / perLine);
    const optionLines = Math.ceil(variants.length / perLine);
    const optionGap = 4;
    const variantsHeight = Legend + optionLines * (Target + optionGap) - optionGap + 8;
    setBox(variantsFrame, x2, y2, column, variantsHeight);
    for (let i = 0; i < variants.length; ++i) {
        setBox(variants[i].parentElement, 8 + (i % perLine) * (optionWidth + Gap),
            Legend + Math.floor(i / perLine) * (Target + optionGap), optionWidth, Target);
    }
    y2 += variantsHeight + Gap;
    setBox(checkButton, x2, y2, column, Target);
    y2 += Target + Gap;
    // The palette: seven buttons on one line, or four and three where seven would be
    // smaller than a fingertip.
    const buttonGap = 6;
    let perRow = paletteButtons.length;
    let button = Math.min(Target + 8, Math.floor((column - 16 - (perRow - 1) * buttonGap) / perRow));
    if (button < 44) {
        perRow = Math.ceil(paletteButtons.length / 2);
        button = Math.min(Target + 8, Math.floor((column - 16 - (perRow - 1) * buttonGap) / perRow));
    }
    const paletteRows = Math.ceil(paletteButtons.length / perRow);
    const paletteLeft = Math.floor((column - perRow * button - (perRow - 1) * buttonGap) / 2);
    const paletteFrame = byName('paletteFrame');
    const paletteHeight = Legend + paletteRows * (button + buttonGap) - buttonGap + 12;
    setBox(paletteFrame, x2, y2, column, paletteHeight);
    for (let i = 0; i < paletteButtons.length; ++i) {
        setBox(paletteButtons[i], paletteLeft + (i % perRow) * (button + buttonGap),
            Legend + Math.floor(i / perRow) * (button + buttonGap), button, button);
    }
    // The swatch's face and the dot as much larger as the button and the cell are.
    stage.style.setProperty('--swatch-symbol-scale', button / 19);
    stage.style.setProperty('--b', button / 19);
    y2 += paletteHeight + Gap;

    const left = Margin + Math.floor((room - total) / 2);
    y2 += placeToggles(left + x2, Margin + y2, column, sizes) + Gap;
    setBox(windowElement, left, Margin, total, Math.max(y, y2));
}
