// The page's service worker: it keeps the page, the program and the help pages in a
// cache of this version and answers from it first, so the game starts with no network.
// The build writes the version (the program's, then a hash of the files) in place of
// the mark below. A new version installs as soon as the browser finds it and takes over
// at once: the page that runs keeps its program and offers the new one, which the next
// start runs.
'use strict';

const kVersion = '@KEZA_VERSION@';
const kCache = 'keza-' + kVersion;
const kFiles = [
  './', 'index.html', 'page.js', 'keza.js', 'keza.wasm', 'manifest.webmanifest',
  'icons/keza-192.png', 'icons/keza-512.png', 'help/Keza.htm', 'help/KezaEn.htm',
];

// Every file comes from the server, past the browser's HTTP cache, which may still
// hold an older version's file for as long as the host's cache headers allow.
self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(kCache)
                      .then(function(cache) {
                        return cache.addAll(kFiles.map(function(file) { return new Request(file, {cache: 'reload'}); }));
                      })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.startsWith('keza-') && name !== kCache; })
                            .map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
