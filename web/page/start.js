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
    Form_Load();
    setSymbolsShown(symbolsAsked(window.location.search));
    for (const radio of Option1) radio.disabled = false;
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
}

// The site keeps its files for use with no network, where the browser runs a service
// worker for it (https, or localhost). The single file names no manifest and needs none.
function keepForOffline() {
    if (!document.querySelector('link[rel="manifest"]') || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.info('offline use: ' + error.message));
}

// Why the exercise could not start, as one of the paragraphs of index.html's #unavailable
// and, for a missing file, its name.
// A browser older than the policy's 'wasm-unsafe-eval' refuses to compile any module.
let wasmRefused = false;
document.addEventListener('securitypolicyviolation', (event) => {
    if (event.blockedURI === 'wasm-eval') wasmRefused = true;
});
async function whyNotStarted() {
    if (wasmRefused) return ['browser'];
    if (typeof createExercise !== 'function') return ['missing', 'exercise.js'];
    // Only the site fetches the model; the single file holds it.
    if (!document.querySelector('script[src="exercise.js"]')) return ['damaged'];
    // Chromium fetches nothing from a folder opened as file://; the single file beside works.
    if (window.location.protocol === 'file:') return ['folder'];
    const response = await fetch('exercise.wasm', {method: 'HEAD', cache: 'no-store'}).catch(() => null);
    if (response && response.status === 404) return ['missing', 'exercise.wasm'];
    return ['broken'];
}

// The first failure found is the one shown; index.html's own script may have found it first.
function showUnavailable(reason, file) {
    const box = document.getElementById('unavailable');
    if (!box.hidden) return;
    const paragraph = box.querySelector(`[data-reason="${reason}"]`);
    for (const name of paragraph.querySelectorAll('.file')) name.textContent = file;
    paragraph.hidden = false;
    box.hidden = false;
}

if (typeof WebAssembly !== 'object') {
    showUnavailable('webassembly');
} else {
    start().catch(async (error) => {
        stage.hidden = true;
        const [reason, file] = await whyNotStarted();
        showUnavailable(reason, file);
        // The browser's console keeps the detail for whoever looks after the server.
        console.error(error);
    });
}
