// SPDX-License-Identifier: GPL-3.0-or-later
// What the pupil should see, written down apart from the program: for the page's tests
// (run.mjs) and tools/compare-page.mjs, which plays the page as they do.
import {readFileSync} from 'node:fs';

export const ColourNames = ['червен', 'жълт', 'зелен', 'синьозелен', 'син', 'лилав', 'черен'];
export const Variants = ['Вариант I', 'Вариант II', 'Вариант III', 'Вариант IV', 'Вариант V'];
// [variant][row] -> the six colour indices; columns 5 and 6 are the right continuation. The
// tests' own table, which the desktop's tests read too: its numbers, past the comments.
export const Patterns = (() => {
    const numbers = readFileSync(new URL('../../tests/oracle/variants.txt', import.meta.url), 'utf8')
        .replace(/\/\/.*$/gm, '').split(/[\s,]+/).filter(Boolean).map(Number);
    const rows = Array.from({length: 15}, (_, i) => numbers.slice(6 * i, 6 * i + 6));
    return Array.from({length: 5}, (_, v) => rows.slice(3 * v, 3 * v + 3));
})();
// A cell's accessible name: its row, its place and what it shows.
export const cellName = (row, column, colour) =>
    `Ред ${row + 1}, кръг ${column + 1}, ${colour === null ? 'празен' : ColourNames[colour]}` +
    (column < 4 ? ', даден' : '');
