// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the window's elements and state, and the handlers, named
// as the desktop's (ui/window/mainwindow.cpp), that answer the pupil.

let model = null;
const windowElement = document.getElementById('window');
const stage = document.getElementById('stage');
const symbolsToggle = document.getElementById('symbols');
const Picture1 = [];
const Command2 = [];
const Command1 = [];
const Option1 = [];
const placed = []; // [element, control] in the layout's order
let messageBox = null;
let symbolsShown = false;
const cellColours = new Array(facts.rowCount * facts.columnCount).fill(null);
const rowDescriptions = [];

// ---- Handlers, as the desktop's ----

function Form_Load() {
    DrawStartRows();
    model.ResetEntries();
    showSelectedColour();
}

function Option1_Click(index) {
    ClearUserCells();
    showMessage(M.colourAllRest);
    model.LoadVariant(index);
    DrawGivenCells();
    model.PrepareEntries();
}

function Command1_Click(index) {
    if (index === 0) {
        ClearUserCells();
        showMessage('');
    } else {
        model.CountMismatches();
        showMessage(model.Verdict() === 0 ? M.rightSequence : M.wrongSequence);
        // Where the columns scroll, the verdict may stand above the screen's top.
        messageBox.scrollIntoView({block: 'nearest', inline: 'nearest'});
    }
}

function Command2_Click(index) {
    model.SelectColour(index);
    showSelectedColour();
    say(colourName(index) + M.separator + M.chosenColour);
}

function Picture1_Click(index) {
    PaintCell(index);
    model.RecordEntry(index);
}

// ---- Painting ----

function drawDot(cell, colourIndex) {
    cellColours[cell] = colourIndex;
    const dot = Picture1[cell].firstChild;
    dot.hidden = false;
    dot.style.background = cssColour(facts.palette[colourIndex].value);
    dot.replaceChildren();
    if (symbolsShown) dot.appendChild(dotSymbol(colourIndex));
    describeCell(cell);
}

// Each symbol is drawn once: a dot gets a copy of its colour's, a swatch its own again.
const dotSymbols = [];
const dotSymbol = (colourIndex) => (dotSymbols[colourIndex] ??=
    symbolSvg(facts.palette[colourIndex].symbol, facts.symbolOnDot, inkOn(facts.palette[colourIndex].value),
        '--dot-symbol-scale')).cloneNode(true);
const swatchSymbols = [];
const swatchSymbol = (colourIndex) => (swatchSymbols[colourIndex] ??=
    symbolSvg(facts.palette[colourIndex].symbol, facts.symbolOnSwatch, inkOn(facts.palette[colourIndex].value),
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
    const dot = Picture1[cell].firstChild;
    dot.hidden = true;
    dot.replaceChildren();
    describeCell(cell);
}

function DrawStartRows() {
    for (let row = 0; row < facts.rowCount; ++row) {
        for (let column = 0; column < facts.givenColumnCount; ++column) {
            drawDot(row * facts.columnCount + column, column);
        }
        for (let column = facts.givenColumnCount; column < facts.columnCount; ++column) {
            describeCell(row * facts.columnCount + column);
        }
        describeRow(row);
    }
}

function DrawGivenCells() {
    for (let row = 0; row < facts.rowCount; ++row) {
        for (let column = 0; column < facts.givenColumnCount; ++column) {
            drawDot(row * facts.columnCount + column, model.PatternAt(row, column));
        }
        describeRow(row);
    }
}

// The dot shows the colour that the cell's entry will record.
function PaintCell(index) {
    drawDot(index, model.SelectedColourIndex());
    say(colourName(model.SelectedColourIndex()));
}

function ClearUserCells() {
    model.ClearUserCells();
    for (let row = 0; row < facts.rowCount; ++row) {
        for (let column = facts.givenColumnCount; column < facts.columnCount; ++column) {
            clearCell(row * facts.columnCount + column);
        }
    }
    showSelectedColour();
}

// F2 and the toggle: the symbols change, and a screen reader hears which way.
function toggleSymbols() {
    setSymbolsShown(!symbolsShown);
    say(symbolsShown ? SymbolsShownText : SymbolsHiddenText);
}

function setSymbolsShown(shown) {
    symbolsShown = shown;
    symbolsToggle.setAttribute('aria-pressed', String(shown));
    for (let i = 0; i < Command2.length; ++i) {
        const swatch = Command2[i].querySelector('.swatch');
        if (shown) swatch.replaceChildren(swatchSymbol(i));
        else swatch.replaceChildren();
    }
    for (let cell = 0; cell < Picture1.length; ++cell) {
        const dot = Picture1[cell].firstChild;
        dot.replaceChildren();
        if (shown && cellColours[cell] !== null) dot.appendChild(dotSymbol(cellColours[cell]));
    }
}

// ---- What the pupil is shown ----

function showMessage(text) {
    messageBox.value = text;
    if (text) say(text);
    else sayNothing();
}

function showSelectedColour() {
    const selected = model.SelectedColourIndex();
    for (let i = 0; i < Command2.length; ++i) {
        const chosen = i === selected;
        Command2[i].setAttribute('aria-pressed', String(chosen));
        describeSwatch(i, chosen);
    }
}
