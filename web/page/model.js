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
const BoundaryCalls = {
    ResetEntries: 0, LoadVariant: 1, PrepareEntries: 0, RecordEntry: 1, SelectColour: 1,
    SelectedColourIndex: 0, ClearUserCells: 0, CountMismatches: 0, Verdict: 0, PatternAt: 2, EntryAt: 2,
};

function boundary(module) {
    const call = (exported, name, arity, values) => {
        if (values.length !== arity) {
            throw new RangeError(`${name}: takes ${arity} argument${arity === 1 ? '' : 's'}, given ${values.length}`);
        }
        for (const value of values) {
            // Past 32 bits the module would wrap the value round into range.
            if (!Number.isInteger(value) || value < -32768 || value > 32767) {
                throw new RangeError(`${name}: ${String(value)} is not a 16-bit whole number`);
            }
        }
        const result = module[exported](...values);
        if (result === -1) {
            const why = textAt(module, module.lastError());
            if (why) throw new RangeError(`${name}: ${why}`);
        }
        return result;
    };
    const api = {};
    for (const [name, arity] of Object.entries(BoundaryCalls)) {
        const exported = name[0].toLowerCase() + name.slice(1);
        api[name] = (...values) => call(exported, name, arity, values);
    }
    return Object.freeze(api);
}
