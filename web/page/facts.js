// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the facts the build put in the page (facts/ through web/facts_json.cpp),
// and the words and colours made from them. The script is the files of web/page/, joined by
// scripts/web-build.py in the order it lists them (PagePart) into the page's one script,
// where they share one scope: the browser's front end of the exercise.

const facts = JSON.parse(document.getElementById('facts').textContent);
const M = facts.messages;
const TwipsPerPixel = facts.twipsPerPixel;
const unzoomedWidth = Math.round(facts.clientWidth / TwipsPerPixel);
const unzoomedHeight = Math.round(facts.clientHeight / TwipsPerPixel);

// ---- Words and colours ----

const fill = (format, ...values) =>
    values.reduce((text, value, i) => text.replace('%' + (i + 1), String(value)), format);
// 0x00BBGGRR; the desktop's scheme colours as the window's light scheme has them.
function cssColour(value) {
    if (value === facts.systemWindow) value = facts.lightWindow;
    if (value === facts.systemButtonFace) value = facts.lightButtonFace;
    const hex = (n) => n.toString(16).padStart(2, '0');
    return '#' + hex(value & 0xff) + hex((value >> 8) & 0xff) + hex((value >> 16) & 0xff);
}
// Black or white, whichever contrasts more with the colour: the ink of marks and symbols.
function inkOn(value) {
    const linear = (c) => (c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4));
    const l = 0.2126 * linear((value & 0xff) / 255) + 0.7152 * linear(((value >> 8) & 0xff) / 255) +
        0.0722 * linear(((value >> 16) & 0xff) / 255);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? '#000' : '#fff';
}
const colourName = (i) => facts.palette[i].name;
const keyOf = (i) => fill(M.keyOf, i + 1);
