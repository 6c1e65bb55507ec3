// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: full screen, for a tablet or a whiteboard, where the browser offers it
// to a page (Safari on an iPad under its older, prefixed names; an iPhone not at all).

const fullscreenToggle = document.getElementById('fullscreen');
const fullscreenOffered = () => Boolean(document.fullscreenEnabled || document.webkitFullscreenEnabled);
const inFullscreen = () => Boolean(document.fullscreenElement || document.webkitFullscreenElement);

function toggleFullscreen() {
    const root = document.documentElement;
    const done = inFullscreen()
        ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
        : (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    // Refused (not from a click or a key, or by the browser's settings): the page stays as it is.
    Promise.resolve(done).catch((error) => console.info('full screen: ' + error.message));
}

function showFullscreen() {
    fullscreenToggle.setAttribute('aria-pressed', String(inFullscreen()));
}

function offerFullscreen() {
    fullscreenToggle.hidden = !fullscreenOffered();
    if (fullscreenToggle.hidden) return;
    fullscreenToggle.addEventListener('click', toggleFullscreen);
    document.addEventListener('fullscreenchange', showFullscreen);
    document.addEventListener('webkitfullscreenchange', showFullscreen);
}
