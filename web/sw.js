// Plays offline after the first visit: every file of the page is cached when the worker installs,
// answered from the cache first, and a new build (a new VERSION, written by scripts/build-web.sh)
// replaces the old cache.
const VERSION = '@VERSION@';
const CACHE = 'vextor-' + VERSION;
const FILES = ['./', 'index.html', 'vextor.js', 'vextor.wasm', 'vextor.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('vextor-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself with any query (?seed=…) is the one cached page.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? 'index.html' : event.request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key).then((hit) => hit || fetch(event.request))));
});
