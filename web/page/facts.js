// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the facts the build put in the page (facts/ through web/facts_json.cpp),
// and the words and colours made from them. The script is the files of web/page/, joined by
// web/build.py in the order it lists them (PagePart) into the page's one script,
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
// Black or white, whichever contrasts more with a palette colour: the ink of its marks and
// symbols (facts/drawing.h decides).
const inkOf = (colourIndex) => facts.palette[colourIndex].ink;
const colourName = (i) => facts.palette[i].name;
const keyOf = (i) => fill(M.keyOf, i + 1);
