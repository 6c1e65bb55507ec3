// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the start, once the model is there.

let texts = null;
async function start() {
    texts = JSON.parse(document.getElementById('texts').textContent);
    document.title = facts.captionTitle;
    build();
    const module = await createExercise();
    model = boundary(module);
    Form_Load();
    setSymbolsShown(new URLSearchParams(window.location.search).has('symbols'));
    for (const radio of Option1) radio.disabled = false;
    document.addEventListener('keydown', onKey);
    symbolsToggle.addEventListener('click', () => setSymbolsShown(!symbolsShown));
    window.addEventListener('resize', place);
    coarsePointer.addEventListener('change', place);
    // Ready first: the message for browsers without scripts goes, and with it any
    // scroll bar it gave the page, before the window takes the viewport's measure.
    document.documentElement.classList.add('ready');
    stage.hidden = false;
    place();
    window.exercise = Object.freeze({model});
    messageBox.focus({preventScroll: true});
    performance.mark('exercise-ready');
}

if (typeof WebAssembly === 'object') {
    start().catch((error) => {
        stage.hidden = true;
        console.error(error);
    });
}
