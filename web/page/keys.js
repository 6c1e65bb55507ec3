// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the keys that work wherever the focus is, and the
// arrow keys among the open cells and along the palette.

function onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const digit = Number(event.key);
    if (event.key.length === 1 && digit >= 1 && digit <= paletteButtons.length) {
        event.preventDefault();
        if (!event.repeat) paletteButtonClicked(digit - 1);
        return;
    }
    if (event.key === 'F2') {
        event.preventDefault();
        if (!event.repeat) toggleSymbols();
        return;
    }
    // Where the browser leaves F11 to the page, it is the page's full screen, as the toggle's.
    if (event.key === 'F11' && fullscreenOffered()) {
        event.preventDefault();
        if (!event.repeat) toggleFullscreen();
        return;
    }
    const dx = event.key === 'ArrowLeft' ? -1 : event.key === 'ArrowRight' ? 1 : 0;
    const dy = event.key === 'ArrowUp' ? -1 : event.key === 'ArrowDown' ? 1 : 0;
    if (!dx && !dy) return;
    const cell = cells.indexOf(event.target);
    const swatch = paletteButtons.indexOf(event.target);
    let to = null;
    if (cell >= 0) {
        const row = Math.floor(cell / facts.columnCount) + dy;
        const column = (cell % facts.columnCount) + dx;
        if (row >= 0 && row < facts.rowCount && column >= facts.givenColumnCount && column < facts.columnCount) {
            to = cells[row * facts.columnCount + column];
        }
    } else if (swatch >= 0) {
        const next = swatch + dx;
        if (next >= 0 && next < paletteButtons.length) to = paletteButtons[next];
    } else {
        return;
    }
    event.preventDefault();
    if (to) to.focus();
}
