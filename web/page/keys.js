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
    const arrow = facts.arrowMoves.keys.indexOf(event.key);
    if (arrow < 0) return;
    // Where the key moves the focus from an open cell or a palette button (facts/arrowmoves.h).
    const cell = cells.indexOf(event.target);
    const swatch = paletteButtons.indexOf(event.target);
    const moves = cell >= 0 ? facts.arrowMoves.cells[cell] : swatch >= 0 ? facts.arrowMoves.palette[swatch] : null;
    if (!moves) return;
    const next = moves[arrow];
    const to = next < 0 ? null : cell >= 0 ? cells[next] : paletteButtons[next];
    event.preventDefault();
    if (to) to.focus();
}
