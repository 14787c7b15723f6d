// SPDX-License-Identifier: MIT
// Keeps the page's files so that it opens and calculates without a network. The build fills in
// the list of files and a version made from their contents: a new build is a new cache, taken
// whole on install, and the old one goes once the new worker is in charge.
const version = '@VERSION@';
const files = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== version).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The files are the build's, so the kept copy is the right one; the network is asked only for
// what was never kept.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(version)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request)));
});
