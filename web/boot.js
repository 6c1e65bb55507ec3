// SPDX-License-Identifier: GPL-3.0-or-later
// The page's first script, in its head, before anything else runs: where a script of the
// page cannot be loaded (a file missing on the server) or cannot run at all (a browser too
// old for it), it says so in place of an empty page. Written for old browsers too.
(function () {
    var root = document.documentElement;
    function show(reason, file) {
        var box = document.getElementById('unavailable');
        if (!box) {
            document.addEventListener('DOMContentLoaded', function () { show(reason, file); });
            return;
        }
        if (!box.hidden || /\bready\b/.test(root.className)) return;
        var paragraph = box.querySelector('[data-reason="' + reason + '"]');
        var names = paragraph.querySelectorAll('.file');
        for (var i = 0; i < names.length; ++i) names[i].textContent = file;
        paragraph.hidden = false;
        box.hidden = false;
    }
    // Capturing: a script that fails to load tells no one else.
    window.addEventListener('error', function (event) {
        if (/\bready\b/.test(root.className)) return;
        var target = event.target;
        if (target && target.tagName === 'SCRIPT') show('missing', target.getAttribute('src'));
        else if (target === window) show('browser');
    }, true);
})();
