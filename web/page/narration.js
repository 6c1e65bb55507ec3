// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: what the pupil and a screen reader are told.

const announcer = document.getElementById('announcer');
let lastSaid = '';
function say(text) {
    // The same words twice in a row are still news.
    const words = text === lastSaid ? text + '\u00a0' : text;
    announcer.textContent = words;
    lastSaid = words;
}

// Nothing is said, and a screen reader reading the page finds no old words where the
// message box is empty.
function sayNothing() {
    announcer.textContent = '';
    lastSaid = '';
}

// The page's own words for its symbols' toggle, which the desktop's window does not have.
const SymbolsShownText = 'Означенията на цветовете са показани';
const SymbolsHiddenText = 'Означенията на цветовете са скрити';

// The palette button's description: its key, and whether it is the chosen colour.
function describeSwatch(i, chosen) {
    document.getElementById('colour-' + i).textContent = chosen ? M.chosenColour + M.separator + keyOf(i) : keyOf(i);
}

const colourNameShownIn = (cell) => (cellColours[cell] === null ? M.emptyCell : colourName(cellColours[cell]));

function describeCell(cell) {
    const row = Math.floor(cell / facts.columnCount);
    const column = cell % facts.columnCount;
    let name = fill(M.cellName, row + 1, column + 1, colourNameShownIn(cell));
    if (column < facts.givenColumnCount) name += M.separator + M.givenCell;
    if (cells[cell].getAttribute('aria-label') !== name) cells[cell].setAttribute('aria-label', name);
}

function describeRow(row) {
    const given = [];
    for (let column = 0; column < facts.givenColumnCount; ++column) {
        given.push(colourNameShownIn(row * facts.columnCount + column));
    }
    rowDescriptions[row].textContent = given.join(M.separator);
}
