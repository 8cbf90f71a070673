// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's files after the first visit, so that Perforon starts
// without a network. The build writes its own checksums into this file
// (web/serviceworker.cmake): each file's SHA-256, and the build's name from
// all of them. A new build served is a new worker, which the browser
// installs beside the running one; it fetches every file of its build,
// takes each only with its checksum, and keeps them in a cache of the
// build's own name. It takes over at the next start, when no page of the
// old build is open, and drops the old build's cache: a page runs one
// build whole, never a mix of two.

const build = '@PERFORON_BUILD@';
const files = @PERFORON_FILES@; // path: SHA-256
const cacheName = `perforon-${build}`;

const hex = buffer => [...new Uint8Array(buffer)].map(b => b.toString(16).padStart(2, '0')).join('');

// A file of this build, as the server sends it: from the browser's HTTP
// cache where that holds this build's bytes, else from the server.
async function fetchChecked(path) {
    for (const cache of ['default', 'reload']) {
        const response = await fetch(path, { cache });
        if (!response.ok)
            continue;
        const body = await response.clone().arrayBuffer();
        if (hex(await crypto.subtle.digest('SHA-256', body)) === files[path])
            return response;
    }
    throw new Error(`${path} is not the file of build ${build}`);
}

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const responses = await Promise.all(Object.keys(files).map(async path => [path, await fetchChecked(path)]));
        const cache = await caches.open(cacheName);
        await Promise.all(responses.map(([path, response]) => cache.put(path, response)));
    })());
});

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('perforon-') && name !== cacheName)
                await caches.delete(name);
        }
    })());
});

// The page's own files from this build's cache; the page itself for its
// folder's address. Anything else goes to the network as it would.
self.addEventListener('fetch', event => {
    const url = new URL(event.request.url);
    const scope = new URL(self.registration.scope);
    if (event.request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
        return;
    const path = url.pathname.slice(scope.pathname.length) || 'index.html';
    if (!(path in files))
        return;
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        return await cache.match(path) ?? fetch(event.request);
    })());
});
