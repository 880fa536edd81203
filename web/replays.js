// The replays on the page: the list of the kept ones (the game keeps them
// in the player's folder, replays/, with an index the list is read from),
// each to watch, download or share as a link; a replay file dropped on the
// page, or a link whose fragment is "#replay=" and the replay's bytes in
// base64url, is watched. A replay file is compressed already, so a link
// carries its bytes as they are. Watching restarts the game with the replay
// handed to it ("--replay FILE"); when it ends, the menu comes.
'use strict';

(function () {
  const REPLAY_FOLDER = '/home/web_user/.local/share/vorpel/replays';
  const HANDED_OVER = '/play/watched.vreplay';
  const LARGEST_REPLAY = 2 << 20;  // the game refuses larger ones too
  const LINK_PREFIX = '#replay=';
  const Module = window.Module;

  // ---- the list's place on the page: among the page's tools, at the
  // bottom (on a phone with the other file buttons), never over the picture
  const style = document.createElement('style');
  style.textContent = `
    #replays { display: inline-block; vertical-align: bottom; max-width: min(46em, 90vw); max-height: 60vh;
               overflow: auto; text-align: left; }
    #replays summary { cursor: pointer; }
    #replays ol { margin: 0.3em 0; padding-left: 1.5em; }
    #replays button { margin-left: 0.3em; }
    #replay-note:empty { display: none; }`;
  document.head.append(style);
  const box = document.createElement('details');
  box.id = 'replays';
  box.className = 'tool';
  box.innerHTML = '<summary>Replays</summary><p id="replay-note" role="status"></p><ol id="replay-list"></ol>';
  const bar = document.getElementById('bar');
  (bar || document.body).insertBefore(box, bar ? document.getElementById('note') : null);
  const note = box.querySelector('#replay-note');
  const list = box.querySelector('#replay-list');
  const say = (text) => {
    note.textContent = text;
    if (bar) bar.classList.toggle('news', text !== '');
  };

  const { encode: toBase64url, decode: fromBase64url } = window.VorpelBase64url;
  const isReplay = (bytes) =>
    bytes.length >= 4 && bytes[0] === 0x56 && bytes[1] === 0x52 && bytes[2] === 0x50 && bytes[3] === 0x4c;  // VRPL

  // The page again, watching these bytes.
  function watch(bytes) {
    location.hash = LINK_PREFIX.slice(1) + toBase64url(bytes);
    location.reload();
  }
  function linkTo(bytes) {
    return location.origin + location.pathname + location.search + LINK_PREFIX + toBase64url(bytes);
  }

  // ---- a replay handed to the page by its link: given to the game at its start
  if (location.hash.startsWith(LINK_PREFIX)) {
    let bytes = null;
    try {
      bytes = fromBase64url(location.hash.slice(LINK_PREFIX.length));
    } catch (e) {
      say('The link holds no replay.');
    }
    // A reload after watching shows the game, not the replay again.
    history.replaceState(null, '', location.pathname + location.search);
    if (bytes && bytes.length > LARGEST_REPLAY) {
      say('The linked replay is too large.');
    } else if (bytes) {
      Module.arguments = ['--replay', HANDED_OVER];
      Module.preRun = [].concat(Module.preRun || [], () => {
        try {
          Module.FS.mkdir('/play');
        } catch (e) {
          // There already.
        }
        Module.FS.writeFile(HANDED_OVER, bytes);
      });
    }
  }

  // The game's word on a replay it cannot play goes on the page too.
  const printErr = Module.printErr;
  Module.printErr = (line) => {
    if (printErr) printErr(line);
    if (line.startsWith('vorpel: the replay')) say(line.slice(8));
  };

  // ---- the list, read from the index whenever it may have changed
  function keptReplays() {
    let text = '';
    try {
      text = Module.FS.readFile(REPLAY_FOLDER + '/index.txt', { encoding: 'utf8' });
    } catch (e) {
      return [];
    }
    const kept = [];
    for (const line of text.split(/\r?\n/)) {
      const f = line.split('\t');
      if (line.startsWith('#') || f.length !== 8 || !/^[^/]+$/.test(f[0])) continue;
      kept.push({ file: f[0], date: f[1], score: f[2], level: f[3], lives: f[4], frames: f[5], ended: f[6],
                  hall: f[7] });
    }
    return kept.reverse();  // the latest first
  }

  function bytesOf(file) {
    return Module.FS.readFile(REPLAY_FOLDER + '/' + file);
  }

  function button(text, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.addEventListener('click', () => {
      try {
        action();
      } catch (e) {
        say('That replay cannot be read: ' + e);
      }
    });
    return b;
  }

  function refresh() {
    if (!Module.FS) return;
    list.replaceChildren();
    for (const k of keptReplays()) {
      const item = document.createElement('li');
      item.dataset.file = k.file;
      const seconds = Math.round(Number(k.frames) / 18.2);
      const length = Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
      item.append(k.date + ' \u2014 score ' + k.score + ', level ' + k.level + ', ' + length +
                  (k.hall ? ' (hall of fame: ' + k.hall + ')' : '') + ' ');
      item.append(button('Watch', () => watch(bytesOf(k.file))));
      item.append(button('Download', () => {
        const a = document.createElement('a');
        a.href = URL.createObjectURL(new Blob([bytesOf(k.file)], { type: 'application/octet-stream' }));
        a.download = k.file;
        a.click();
        setTimeout(() => URL.revokeObjectURL(a.href), 1000);
      }));
      item.append(button('Share', () => {
        const link = linkTo(bytesOf(k.file));
        const shown = () => {
          say('');
          const field = document.createElement('input');
          field.readOnly = true;
          field.value = link;
          field.size = 40;
          note.append('The link: ', field);
          field.select();
        };
        if (navigator.clipboard) navigator.clipboard.writeText(link).then(() => say('The link is copied.'), shown);
        else shown();
      }));
      list.append(item);
    }
    if (!list.children.length) say(note.textContent || 'No game is kept yet: every game played is.');
    else if (note.textContent.startsWith('No game')) say('');
  }
  box.addEventListener('toggle', () => {
    if (box.open) refresh();
  });

  // A replay or the index is complete when the game renames it into the
  // folder: the list follows then, and at no other time.
  Module.preRun = [].concat(Module.preRun || [], () => {
    const FS = Module.FS;
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (to.startsWith(REPLAY_FOLDER + '/')) setTimeout(refresh, 0);
    };
  });

  // ---- a replay dropped on the page; any other file goes on to the level drop
  window.addEventListener('drop', async (event) => {
    const files = event.dataTransfer ? Array.from(event.dataTransfer.files) : [];
    const replay = files.find((f) => f.name.toLowerCase().endsWith('.vreplay'));
    if (!replay) return;
    event.preventDefault();
    event.stopPropagation();
    document.body.classList.remove('dropping');
    box.open = true;
    if (replay.size > LARGEST_REPLAY) {
      say(replay.name + ' is too large for a replay.');
      return;
    }
    const bytes = new Uint8Array(await replay.arrayBuffer());
    if (!isReplay(bytes)) {
      say(replay.name + ' is not a replay.');
      return;
    }
    watch(bytes);
  }, true);
})();
