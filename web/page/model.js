// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the model, model/ compiled to WebAssembly, across its
// boundary (web/exercise.cpp). Every judgement the page shows comes from there.

// A call out of range throws a RangeError here, naming the model's own reason; the
// module itself goes on working.
function boundary(module) {
    const call = (exported, name, ...values) => {
        for (const value of values) {
            if (!Number.isInteger(value) || value < -32768 || value > 32767) {
                throw new RangeError(`${name}: ${value} is not a 16-bit whole number`);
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
    for (const name of ['ResetEntries', 'LoadVariant', 'PrepareEntries', 'RecordEntry', 'SelectColour',
        'SelectedColourIndex', 'ClearUserCells', 'CountMismatches', 'Verdict', 'PatternAt', 'EntryAt']) {
        const exported = name[0].toLowerCase() + name.slice(1);
        api[name] = (...values) => call(exported, name, ...values);
    }
    return Object.freeze(api);
}
