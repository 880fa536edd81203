// The page as an app: the service worker that keeps the site for offline
// play (sw.js, written at build time), the request that the browser keep the
// player's files, and the hall of fame saved as a file and loaded back from
// one.
'use strict';

(function () {
  const Module = window.Module;
  const say = window.vorpelSay;

  // ---- offline play

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
        // A new build is kept while this one plays, and takes over at the
        // next start: say so once it is ready.
        const tell = (worker) => {
          if (!worker || !navigator.serviceWorker.controller) return;
          worker.addEventListener('statechange', () => {
            if (worker.state === 'installed')
              say('A new version of Vorpel is ready: it starts the next time the game is opened.');
          });
        };
        tell(registration.installing);
        registration.addEventListener('updatefound', () => tell(registration.installing));
        // Look for a new build at every start, not only when the browser would.
        if (navigator.onLine) registration.update().catch(() => {});
      }, (error) => console.warn('vorpel: the game cannot be kept for offline play: ' + error));
    });
  }

  // ---- keeping the player's files

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
  }

  // ---- the hall of fame as a file

  // Where the game keeps the hall of fame, once it has said so.
  function recordsPath() {
    return Module.hallOfFame ? Module.hallOfFame.path : '';
  }

  document.getElementById('save-hall').addEventListener('click', () => {
    const path = recordsPath();
    let bytes = null;
    try {
      bytes = path ? Module.FS.readFile(path) : null;
    } catch (e) {
      // No hall of fame written yet.
    }
    if (!bytes) {
      say(path ? 'The hall of fame is empty: there is nothing to save yet.' : 'The game is still loading.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = 'records.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say('The hall of fame is saved as records.txt.');
  });

  // A file saved before, taken only when the game's own reader finds the
  // hall of fame in it; otherwise nothing changes.
  const hallFile = document.getElementById('hall-file');
  hallFile.addEventListener('change', async () => {
    const file = hallFile.files[0];
    hallFile.value = '';
    if (!file) return;
    if (!recordsPath()) {
      say('The game is still loading: load the file again in a moment.');
      return;
    }
    const large = window.vorpelTooLarge(file);
    if (large) {
      say('cannot read ' + file.name + ': ' + large);
      return;
    }
    try {
      Module.FS.writeFile(Module.hallOfFame.offered, new Uint8Array(await file.arrayBuffer()));
    } catch (e) {
      say(file.name + ' could not be read: ' + e);
      return;
    }
    // The game takes it at its next waiting point, and says how it went.
    Module.onHallOfFameTaken = (problem) => {
      say(problem ? file.name + ': ' + problem + '.'
                  : 'The hall of fame is taken from ' + file.name + ': choose 3 to see it.');
    };
    Module.hallOfFame.waiting = true;
    if (Module.wakeGame) Module.wakeGame();
  });
})();
