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

// A file's name in the site, for an address in the worker's scope; the folder's own address is
// its index.html.
function nameOf(url) {
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    return url.pathname.slice(scope.pathname.length) || 'index.html';
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(Build);
        // The page from the address it was opened at ('./' or 'index.html', any query), which
        // the browser has just loaded: its own cache then answers, and index.html is not
        // fetched twice.
        const windows = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
        const opened = windows.map((client) => new URL(client.url)).find((url) => nameOf(url) === 'index.html');
        await Promise.all(Files.map(async (name) => {
            // Past the browser's own cache (a check, that costs a 304 where the file is the
            // same): a file it kept from the build before must not be taken for this build's.
            const response = await fetch(new Request(name === 'index.html' && opened ? opened.href : name, {cache: 'no-cache'}));
            if (!response.ok) throw new Error(`${name}: ${response.status}`);
            await cache.put(name, response);
        }));
        await self.skipWaiting();
    })());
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
    const name = nameOf(new URL(request.url));
    if (!Files.includes(name)) return;
    event.respondWith(caches.open(Build)
        .then((cache) => cache.match(name))
        .then((response) => response || fetch(request)));
});
