// Keeps one version of the page for playing with no network. Its files are
// named by their contents, so they are answered from the cache for good; the
// page itself is asked of the network first, so a new version is picked up on
// the next start, and from the cache when there is no network. A new version
// of this script caches its own files beside the old ones and takes over once
// no tab runs the old one; it then drops them.
var VERSION = /*page-version*/'';
var FILES = /*page-cached*/[];
var PAGE = 'index.html';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(VERSION).then(function (cache) { return cache.addAll(FILES); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== VERSION; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function isPage(request, url) {
  return request.mode === 'navigate' || url.pathname.endsWith('/') || url.pathname.endsWith('/' + PAGE);
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (isPage(request, url)) {
    event.respondWith(fetch(request).catch(function () {
      return caches.open(VERSION).then(function (cache) { return cache.match(PAGE); })
        .then(function (page) { return page || Response.error(); });
    }));
    return;
  }
  event.respondWith(caches.open(VERSION).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
  }));
});
