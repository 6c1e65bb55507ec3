// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: it keeps the site's own files, as one build made them, so that
// the exercise opens and plays with no network once it has been opened once. The build
// writes in the digest of those files: a new build is a new worker with a new cache, and
// the old cache goes once the new one is whole, so that a page never gets files of two builds.
'use strict';
const Files = @FILES@;
// One cache for each copy of the site on a server, each named by its build.
const Prefix = 'colour-sequence ' + self.registration.scope + ' ';
const Build = Prefix + '@BUILD@';

self.addEventListener('install', (event) => {
    // Past the browser's own cache: a file it kept from the build before must not be taken
    // for this build's.
    event.waitUntil(caches.open(Build)
        .then((cache) => cache.addAll(Files.map((name) => new Request(name, {cache: 'no-cache'}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(
        names.filter((name) => name.startsWith(Prefix) && name !== Build).map((name) => caches.delete(name)))));
});

// The site's own files from the cache, whatever the query (?symbols); anything else, and
// the folders below this one, from the network as if there were no worker.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET') return;
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
    const name = url.pathname.slice(scope.pathname.length) || 'index.html';
    if (!Files.includes(name)) return;
    event.respondWith(caches.open(Build)
        .then((cache) => cache.match(name))
        .then((response) => response || fetch(request)));
});
