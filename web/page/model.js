// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the model, model/ compiled to WebAssembly, across its
// boundary (web/exercise.cpp). Every judgement the page shows comes from there.

// The module is in the page itself, as base64 in #model: one file, no request more. It takes
// nothing from the page (no imports) and holds no heap; _initialize makes its one puzzle.
async function createExercise() {
    const bytes = Uint8Array.from(atob(document.getElementById('model').textContent), (c) => c.charCodeAt(0));
    const {instance} = await WebAssembly.instantiate(bytes);
    instance.exports._initialize();
    return instance.exports;
}

// The C string the module holds at `address`: its texts are ASCII.
function textAt(module, address) {
    const bytes = new Uint8Array(module.memory.buffer, address);
    return String.fromCharCode(...bytes.subarray(0, bytes.indexOf(0)));
}

// Each call and how many whole numbers it takes. A wrong count, a value that is no whole
// number, or one outside what the page uses (web/exercise.cpp checks the ranges) throws a
// RangeError here, naming the reason, before anything changes; the module goes on working.
// The pupil's actions return what they leave to be shown (shownBy below); the rest, a
// whole number.
const Actions = {start: 0, chooseVariant: 1, chooseColour: 1, colourCell: 1, check: 0, clear: 0};
const Questions = {selectedColourIndex: 0, patternAt: 2, entryAt: 2};

// What an action left in the module's shown(): {openCellsEmptied, selectionChanged,
// message (the message box's text, null where it keeps its own), drawn: [[cell, colour]...]}.
function shownBy(module) {
    const numbers = new Int32Array(module.memory.buffer, module.shown(), 4 + 2 * facts.rowCount * facts.givenColumnCount);
    const drawn = [];
    for (let i = 0; i < numbers[3]; ++i) drawn.push([numbers[4 + 2 * i], numbers[5 + 2 * i]]);
    return {openCellsEmptied: numbers[0] === 1, selectionChanged: numbers[1] === 1,
        message: facts.messageBoxTexts[numbers[2]], drawn};
}

function boundary(module) {
    const call = (name, arity, values) => {
        if (values.length !== arity) {
            throw new RangeError(`${name}: takes ${arity} argument${arity === 1 ? '' : 's'}, given ${values.length}`);
        }
        for (const value of values) {
            // Past 32 bits the module would wrap the value round into range.
            if (!Number.isInteger(value) || value < -32768 || value > 32767) {
                throw new RangeError(`${name}: ${String(value)} is not a 16-bit whole number`);
            }
        }
        const result = module[name](...values);
        if (result === -1) {
            const why = textAt(module, module.lastError());
            if (why) throw new RangeError(`${name}: ${why}`);
        }
        return result;
    };
    const api = {};
    for (const [name, arity] of Object.entries(Actions)) {
        api[name] = (...values) => {
            call(name, arity, values);
            return shownBy(module);
        };
    }
    for (const [name, arity] of Object.entries(Questions)) api[name] = (...values) => call(name, arity, values);
    return Object.freeze(api);
}
