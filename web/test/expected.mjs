// SPDX-License-Identifier: GPL-3.0-or-later
// What the pupil should see, written down apart from the program: for the page's tests
// (run.mjs) and tools/compare-page.mjs, which plays the page as they do.

export const ColourNames = ['червен', 'жълт', 'зелен', 'синьозелен', 'син', 'лилав', 'черен'];
export const Variants = ['Вариант I', 'Вариант II', 'Вариант III', 'Вариант IV', 'Вариант V'];
// [variant][row] -> the six colour indices; columns 5 and 6 are the right continuation.
export const Patterns = [
    [[1, 0, 1, 0, 1, 0], [4, 3, 4, 3, 4, 3], [5, 2, 5, 2, 5, 2]],
    [[1, 0, 1, 0, 1, 0], [4, 5, 4, 5, 4, 5], [3, 2, 3, 2, 3, 2]],
    [[0, 1, 1, 0, 1, 1], [4, 5, 5, 4, 5, 5], [3, 2, 2, 3, 2, 2]],
    [[0, 0, 1, 1, 0, 0], [4, 4, 5, 5, 4, 4], [3, 3, 2, 2, 3, 3]],
    [[0, 2, 1, 0, 2, 1], [4, 0, 5, 4, 0, 5], [5, 0, 1, 5, 0, 1]],
];
// A cell's accessible name: its row, its place and what it shows.
export const cellName = (row, column, colour) =>
    `Ред ${row + 1}, кръг ${column + 1}, ${colour === null ? 'празен' : ColourNames[colour]}` +
    (column < 4 ? ', даден' : '');
