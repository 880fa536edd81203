// The page's service worker (written into the site as sw.js by
// offline_site.cmake): it keeps every file of one build in a cache named by
// that build, and serves the site from it, so that after the first visit the
// game starts without the network.
//
// Files of two builds are never mixed. A worker serves only its own cache,
// which holds only files whose bytes match its list (the server may already
// give a newer build while it fills it: it then gives up, and tries again at
// the next visit). A new build's worker waits until no page of the old one is
// open, and takes over at the next start, all its files at once; the page
// fetches sw.js itself around any cache (updateViaCache 'none').
'use strict';

const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'vorpel-' + BUILD;
const HASHES = new Map(FILES);

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const [name, hash] of FILES) {
        const response = await fetch(new Request(name, { cache: 'no-store' }));
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        if ((await sha256(await response.clone().arrayBuffer())) !== hash)
          throw new Error(`${name} is of another build than ${BUILD}`);
        await cache.put(name, response);
      }
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

// The caches of earlier builds go once this one serves.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('vorpel-') && name !== CACHE) await caches.delete(name);
  })());
});

// The name of a file of the site a request asks for, or null.
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return HASHES.has(name) ? name : null;
}

const UNREACHABLE = '<!DOCTYPE html><html lang="en"><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Vorpel</title>' +
  '<body style="background:#000;color:#fff;font:16px sans-serif;text-align:center;padding-top:40vh">' +
  'Vorpel could not be loaded: the network is out of reach, and the game is not kept on this device yet.';

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(name);
    if (kept) return kept;
    try {
      return await fetch(event.request);
    } catch (error) {
      if (event.request.mode === 'navigate')
        return new Response(UNREACHABLE, { status: 503, headers: { 'content-type': 'text/html; charset=utf-8' } });
      throw error;
    }
  })());
});
