// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the window's elements and state, and the handlers, named as the
// desktop's (ui/window/mainwindow.cpp), that answer the pupil: each hands the action to the
// model and shows what that leaves to be shown.

let model = null;
const windowElement = document.getElementById('window');
const stage = document.getElementById('stage');
const symbolsToggle = document.getElementById('symbols');
const cells = [];
const paletteButtons = [];
const variants = []; // the radio buttons
let clearButton = null;
let checkButton = null;
const placed = []; // [element, control] in the layout's order
let messageBox = null;
let symbolsShown = false;
const cellColours = new Array(facts.rowCount * facts.columnCount).fill(null);
const rowDescriptions = [];

// ---- Handlers, as the desktop's ----

function load() {
    present(model.start());
}

function variantClicked(variant) {
    present(model.chooseVariant(variant));
}

function clearClicked() {
    present(model.clear());
}

function checkClicked() {
    present(model.check());
    // Where the columns scroll, the verdict may stand above the screen's top.
    messageBox.scrollIntoView({block: 'nearest', inline: 'nearest'});
}

function paletteButtonClicked(colourIndex) {
    present(model.chooseColour(colourIndex));
    say(colourName(colourIndex) + M.separator + M.chosenColour);
}

// The dot shows the colour that the cell's entry records.
function cellClicked(cell) {
    const shown = model.colourCell(cell);
    present(shown);
    say(colourName(shown.drawn[0][1]));
}

// ---- What the pupil is shown ----

function present(shown) {
    if (shown.openCellsEmptied) {
        for (let row = 0; row < facts.rowCount; ++row) {
            for (let column = facts.givenColumnCount; column < facts.columnCount; ++column) {
                clearCell(row * facts.columnCount + column);
            }
        }
    }
    if (shown.selectionChanged) showSelectedColour();
    if (shown.message !== null) showMessage(shown.message);
    // A row's open cells tell what its given cells show, once the row is drawn.
    shown.drawn.forEach(([cell, colourIndex], i) => {
        drawDot(cell, colourIndex);
        const row = Math.floor(cell / facts.columnCount);
        const next = shown.drawn[i + 1];
        const rowEnds = !next || Math.floor(next[0] / facts.columnCount) !== row;
        if (rowEnds && cell % facts.columnCount < facts.givenColumnCount) describeRow(row);
    });
}

function drawDot(cell, colourIndex) {
    cellColours[cell] = colourIndex;
    const dot = cells[cell].firstChild;
    dot.hidden = false;
    dot.style.background = cssColour(facts.palette[colourIndex].value);
    dot.replaceChildren();
    if (symbolsShown) dot.appendChild(dotSymbol(colourIndex));
    describeCell(cell);
}

// Each symbol is drawn once: a dot gets a copy of its colour's, a swatch its own again.
const dotSymbols = [];
const dotSymbol = (colourIndex) => (dotSymbols[colourIndex] ??=
    symbolSvg(facts.palette[colourIndex].symbol, facts.symbolOnDot, inkOf(colourIndex),
        '--dot-symbol-scale')).cloneNode(true);
const swatchSymbols = [];
const swatchSymbol = (colourIndex) => (swatchSymbols[colourIndex] ??=
    symbolSvg(facts.palette[colourIndex].symbol, facts.symbolOnSwatch, inkOf(colourIndex),
        '--swatch-symbol-scale'));
// All of them, once the page is idle after its start: the first F2 then only shows them.
function drawSymbolsAhead() {
    for (let i = 0; i < facts.palette.length; ++i) {
        swatchSymbol(i);
        dotSymbol(i);
    }
}

function clearCell(cell) {
    cellColours[cell] = null;
    const dot = cells[cell].firstChild;
    dot.hidden = true;
    dot.replaceChildren();
    describeCell(cell);
}

// F2 and the toggle: the symbols change, and a screen reader hears which way.
function toggleSymbols() {
    setSymbolsShown(!symbolsShown);
    say(symbolsShown ? SymbolsShownText : SymbolsHiddenText);
}

function setSymbolsShown(shown) {
    symbolsShown = shown;
    symbolsToggle.setAttribute('aria-pressed', String(shown));
    for (let i = 0; i < paletteButtons.length; ++i) {
        const swatch = paletteButtons[i].querySelector('.swatch');
        if (shown) swatch.replaceChildren(swatchSymbol(i));
        else swatch.replaceChildren();
    }
    for (let cell = 0; cell < cells.length; ++cell) {
        const dot = cells[cell].firstChild;
        dot.replaceChildren();
        if (shown && cellColours[cell] !== null) dot.appendChild(dotSymbol(cellColours[cell]));
    }
}

function showMessage(text) {
    messageBox.value = text;
    if (text) say(text);
    else sayNothing();
}

function showSelectedColour() {
    const selected = model.selectedColourIndex();
    for (let i = 0; i < paletteButtons.length; ++i) {
        const chosen = i === selected;
        paletteButtons[i].setAttribute('aria-pressed', String(chosen));
        describeSwatch(i, chosen);
    }
}
