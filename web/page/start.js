// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the start, once the model is there; and what the page says when the
// exercise cannot start.

// ?symbols in the address: whether the symbols show from the start. The name and its value
// in any case; a value the page does not know leaves them off, and says so on the console.
const SymbolsOn = ['', '1', 'true', 'yes', 'on'];
const SymbolsOff = ['0', 'false', 'no', 'off'];
function symbolsAsked(search) {
    const entry = [...new URLSearchParams(search)].find(([name]) => name.toLowerCase() === 'symbols');
    if (!entry) return false;
    const value = entry[1].toLowerCase();
    if (SymbolsOn.includes(value)) return true;
    if (!SymbolsOff.includes(value)) {
        console.info(`?symbols=${entry[1]}: not one of ${[...SymbolsOn.slice(1), ...SymbolsOff].join(', ')} ` +
            '(or nothing, for on); the symbols start hidden');
    }
    return false;
}

let texts = null;
async function start() {
    texts = JSON.parse(document.getElementById('texts').textContent);
    document.title = facts.captionTitle;
    build();
    const module = await createExercise();
    model = boundary(module);
    load();
    setSymbolsShown(symbolsAsked(window.location.search));
    for (const radio of variants) radio.disabled = false;
    document.addEventListener('keydown', onKey);
    symbolsToggle.addEventListener('click', toggleSymbols);
    offerFullscreen();
    window.addEventListener('resize', place);
    coarsePointer.addEventListener('change', place);
    // Ready first: the page stops scrolling before the window takes the viewport's measure.
    document.documentElement.classList.add('ready');
    stage.hidden = false;
    place();
    window.exercise = Object.freeze({model});
    messageBox.focus({preventScroll: true});
    performance.mark('exercise-ready');
    keepForOffline();
    (window.requestIdleCallback ?? setTimeout)(drawSymbolsAhead);
}

// The site keeps its files for use with no network, where the browser runs a service
// worker for it (https, or localhost). Its page names its manifest in a meta element, made a
// link here only where the page is served: from a folder chromium would refuse to read it.
// The single file names no manifest and needs none.
function keepForOffline() {
    const named = document.querySelector('meta[name="site-manifest"]');
    if (!named || !/^https?:$/.test(window.location.protocol)) return;
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = named.content;
    document.head.append(link);
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.info('offline use: ' + error.message));
}

// Why the exercise could not start, as one of the paragraphs of index.html's #unavailable.
// A browser older than the policy's 'wasm-unsafe-eval' refuses to compile any module (and
// one older still takes the compiling for eval); otherwise the page's own parts are not what
// the build made (a copy cut short or altered). The browser reports the refusal in a task
// of its own, which may come after the failed compile's.
let wasmRefused = false;
document.addEventListener('securitypolicyviolation', (event) => {
    if (event.blockedURI === 'wasm-eval' || event.blockedURI === 'eval') wasmRefused = true;
});
async function whyNotStarted() {
    await new Promise((resolve) => setTimeout(resolve, 100));
    return wasmRefused ? 'browser' : 'damaged';
}

// The head's script shows why (web/boot.js): the first reason found is the one shown.
const showUnavailable = (reason) => window.exerciseUnavailable(reason);

// The head's script takes a page whose script never got this far for a damaged one.
document.documentElement.classList.add('starting');
if (typeof WebAssembly !== 'object') {
    showUnavailable('webassembly');
} else {
    start().catch(async (error) => {
        stage.hidden = true;
        showUnavailable(await whyNotStarted());
        // The browser's console keeps the detail.
        console.error(error);
    });
}
