// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the model, model/ compiled to WebAssembly, across its
// boundary (web/exercise.cpp). Every judgement the page shows comes from there.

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
        const result = module['_' + exported](...values);
        if (result === -1) {
            const why = module.UTF8ToString(module._lastError());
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
