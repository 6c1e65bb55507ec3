// SPDX-License-Identifier: GPL-3.0-or-later
// The page's first script, in its head, before anything else runs: where the page's script
// cannot run at all (a browser too old for it), or never comes to run (the file cut short or
// altered, so that the policy refuses it), it says so in place of an empty page; and it shows
// the reason the page's script finds. Written for old browsers too.
(function () {
    var root = document.documentElement;
    function show(reason) {
        var box = document.getElementById('unavailable');
        if (!box) {
            document.addEventListener('DOMContentLoaded', function () { show(reason); });
            return;
        }
        if (!box.hidden || /\bready\b/.test(root.className)) return;
        box.querySelector('[data-reason="' + reason + '"]').hidden = false;
        box.hidden = false;
    }
    // The page's script says through this why it could not start.
    window.exerciseUnavailable = show;
    window.addEventListener('error', function (event) {
        if (event.target === window && !/\bready\b/.test(root.className)) show('browser');
    });
    // Once the whole page is in, its script has run at least its first line.
    window.addEventListener('load', function () {
        if (!/\b(starting|ready)\b/.test(root.className)) show('damaged');
    });
})();
