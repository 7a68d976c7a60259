// Keeps every file of one build of Lantern so that the game starts and plays with no network.
// The build's packaging writes its version and file list below; each version has a cache of
// its own, and a page is answered from one version's cache from its first file to its last.
'use strict';

const BUILD = { version: 'unpackaged', files: {} };

const CACHE_PREFIX = 'lantern-';
const CACHE_NAME = CACHE_PREFIX + BUILD.version;

// Fills this version's cache with every file of the build, or with none: a file that fails to
// download, or that is not the file the build lists (the server already holds a newer build),
// fails the install, and the version that runs now stays.
async function fillCache() {
  const names = Object.keys(BUILD.files);
  const downloads = await Promise.all(names.map(download));
  const cache = await caches.open(CACHE_NAME);
  try {
    await Promise.all(downloads.map(({ name, response }) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(CACHE_NAME);
    throw error;
  }
}

async function download(name) {
  // Past the HTTP cache, which may still hold a file of an older build.
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) {
    throw new Error(name + ': ' + response.status + ' ' + response.statusText);
  }
  const digest = await sha256(await response.clone().arrayBuffer());
  if (digest !== BUILD.files[name]) {
    throw new Error(name + ' on the server is not the file of build ' + BUILD.version);
  }
  return { name, response };
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function deleteOtherVersions() {
  const names = await caches.keys();
  const others = names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME);
  await Promise.all(others.map((name) => caches.delete(name)));
}

// The build's file that answers a request, or null for a request that is not the game's.
function gameFile(request) {
  if (request.method !== 'GET') {
    return null;
  }
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) {
    return null;
  }
  let name;
  try {
    name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  } catch (error) {
    return null;
  }
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) {
    return 'index.html';
  }
  return Object.prototype.hasOwnProperty.call(BUILD.files, name) ? name : null;
}

async function answer(name, request) {
  const cache = await caches.open(CACHE_NAME);
  const kept = await cache.match(name);
  return kept || fetch(request);
}

// A waiting version takes over only for a page that is alone: another open page runs the
// running version and may still be loading its files. The page asks its fellows first; this
// is the second look, which also sees pages that are frozen in the background.
async function takeOver(port, asker) {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  if (pages.some((page) => page.id !== asker)) {
    port.postMessage('others-open');
    return;
  }
  port.postMessage('taking-over');
  await self.skipWaiting();
}

self.addEventListener('install', (event) => {
  event.waitUntil(fillCache());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(deleteOtherVersions());
});

self.addEventListener('fetch', (event) => {
  const name = gameFile(event.request);
  if (name !== null) {
    event.respondWith(answer(name, event.request));
  }
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over' && event.ports.length > 0) {
    event.waitUntil(takeOver(event.ports[0], event.source ? event.source.id : null));
  }
});
