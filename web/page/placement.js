// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: where everything goes, the window scaled to the
// viewport, or on a narrow screen the controls one above another.

// The smallest scale at which the window's own proportions keep every target 24 CSS
// pixels or spaced as WCAG 2.2's 2.5.8 allows: the variants stand 300 twips apart.
const NarrowBelowScale = 24 / (300 / TwipsPerPixel);
const ToggleStrip = 44; // CSS pixels below the window for the symbols' toggle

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
    const scale = Math.min(width / unzoomedWidth, (height - ToggleStrip) / unzoomedHeight);
    if (scale >= NarrowBelowScale) {
        placeWindow(width, height, scale);
    } else {
        // Within the stage's scroll bar, where a browser draws one beside the page.
        placeNarrow(stage.clientWidth);
        if (stage.clientWidth !== parseFloat(windowElement.style.width) + 16) placeNarrow(stage.clientWidth);
    }
}

// The window at its proportions: each control at its twips times the scale, within
// its frame; the window centred on its own colour.
function placeWindow(width, height, scale) {
    stage.classList.remove('narrow');
    stage.style.setProperty('--s', scale);
    stage.style.removeProperty('--swatch-symbol-scale');
    stage.style.removeProperty('--dot-symbol-scale');
    stage.style.removeProperty('--b');
    const w = unzoomedWidth * scale;
    const h = unzoomedHeight * scale;
    const left = Math.max(0, (width - w) / 2);
    const top = Math.max(0, (height - ToggleStrip - h) / 2);
    setBox(windowElement, left, top, w, h);
    const px = (twips) => (twips / TwipsPerPixel) * scale;
    for (const [element, c] of placed) {
        setBox(element, px(c.left), px(c.top), px(c.width), px(c.height));
    }
    setBox(symbolsToggle, 0, 0, NaN, NaN);
    symbolsToggle.style.width = symbolsToggle.style.height = '';
    symbolsToggle.style.left = Math.max(4, left + w - symbolsToggle.offsetWidth) + 'px';
    symbolsToggle.style.top = top + h + (ToggleStrip - symbolsToggle.offsetHeight) / 2 + 'px';
}

// A narrow screen: the same controls, in the same tab order, one above another, large
// enough to tap: the title, the palette, the rows, the two buttons, the variants, the
// message. It scrolls up and down, never sideways.
function placeNarrow(width) {
    stage.classList.add('narrow');
    const s = 1.25; // of the window's text
    stage.style.setProperty('--s', s);
    const margin = 8;
    const gap = 8;
    const w = width - 2 * margin;
    let y = 0;
    const byArray = (array, index) => placed.find(([, c]) => c.array === array && c.index === index)[0];
    // The title on one line, or two where the screen is narrower than it.
    const title = byArray('Label1', 0);
    setBox(title, 0, y, w, 40);
    const titleHeight = Math.max(40, title.scrollHeight + 4);
    setBox(title, 0, y, w, titleHeight);
    y += titleHeight + gap;
    // The palette: seven buttons on one line, in a frame.
    const legend = 28;
    const button = Math.min(48, Math.floor((w - 16 - 6 * 6) / 7));
    const buttonGap = Math.floor((w - 16 - 7 * button) / 6);
    const frame2 = byArray('Frame2', 0);
    setBox(frame2, 0, y, w, legend + button + 12);
    for (let i = 0; i < Command2.length; ++i) setBox(Command2[i], 8 + i * (button + buttonGap), legend, button, button);
    // The swatch's face and the dot as much larger as the button and the cell are.
    stage.style.setProperty('--swatch-symbol-scale', button / 19);
    stage.style.setProperty('--b', button / 19);
    y += legend + button + 12 + gap;
    // The three rows of six cells.
    const cell = Math.min(60, Math.floor((w - 5 * 6) / 6));
    const cellGap = Math.floor((w - 6 * cell) / 5);
    for (let i = 0; i < Picture1.length; ++i) {
        const row = Math.floor(i / facts.columnCount);
        const column = i % facts.columnCount;
        setBox(Picture1[i], column * (cell + cellGap), y + row * (cell + 6), cell, cell);
    }
    stage.style.setProperty('--dot-symbol-scale', (cell * 0.76) / facts.dotDiameter); // .narrow .dot's 76 %
    y += facts.rowCount * (cell + 6) - 6 + gap;
    // "Провери" and "Чисти" side by side, as in the window.
    const half = Math.floor((w - gap) / 2);
    setBox(Command1[1], 0, y, half, 44);
    setBox(Command1[0], w - half, y, half, 44);
    y += 44 + gap;
    const frame1 = byArray('Frame1', 0);
    const option = 40;
    setBox(frame1, 0, y, w, legend + Option1.length * option + 8);
    for (let i = 0; i < Option1.length; ++i) setBox(Option1[i].parentElement, 8, legend + i * option, w - 16, option);
    y += legend + Option1.length * option + 8 + gap;
    setBox(messageBox, 0, y, w, 180);
    y += 180 + gap;
    symbolsToggle.style.width = symbolsToggle.style.height = '';
    symbolsToggle.style.left = margin + 'px';
    symbolsToggle.style.top = margin + y + 'px';
    y += symbolsToggle.offsetHeight + gap;
    setBox(windowElement, margin, margin, w, y);
}
