// The page around the game: the loading line, full screen, level files
// dropped on the page, the notes and the help line, and the word when the
// game has ended. The game itself (vorpel.js) draws on the canvas and reads
// the keys; controls.js adds the touch controls, app.js what makes the page
// an app (offline play, the kept hall of fame).
'use strict';

(function () {
  const GAME_FOLDER = '/play';
  const LONGEST_TYPED_NAME = 40;  // what the FILE NAME: prompt takes
  const NOTE_SECONDS = 6;         // how long a note stays before it fades

  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const note = document.getElementById('note');
  const bar = document.getElementById('bar');
  let lastError = '';
  let pictures = 0;
  let noteTimer = 0;

  // A note in the bar, out of the picture's way; it fades after a while.
  function say(text) {
    note.textContent = text;
    note.classList.remove('faded');
    bar.classList.toggle('news', text !== '');
    clearTimeout(noteTimer);
    if (text !== '') {
      noteTimer = setTimeout(() => {
        note.classList.add('faded');
        bar.classList.remove('news');
      }, NOTE_SECONDS * 1000);
    }
  }

  function ended(text) {
    document.body.classList.add('ended');
    document.getElementById('ended-text').textContent = text;
    document.getElementById('ended').hidden = false;
    status.hidden = true;
    document.getElementById('again').focus();
  }

  // The game's files could not be had: a clear line, never a blank page.
  window.vorpelLoadFailed = (what) => {
    ended('Vorpel could not be loaded (' + what + '): check the connection and start again.');
  };

  // Until the page has the keyboard, the keys go elsewhere: say so (a touch
  // player needs no keyboard).
  function askForFocus() {
    if (pictures > 0 && !document.hasFocus() && document.getElementById('ended').hidden &&
        !document.body.classList.contains('touch')) {
      status.textContent = 'Click the picture to play.';
      status.hidden = false;
    }
  }
  window.addEventListener('focus', () => {
    if (pictures > 0) status.hidden = true;
  });
  window.addEventListener('blur', askForFocus);

  // The keys pressed before the game has opened are kept for it; the seam
  // takes them (and keeps those that are the game's) when it opens.
  const earlyKeys = [];
  function keepEarlyKey(event) {
    if (window.Module.earlyKeys === null) {
      window.removeEventListener('keydown', keepEarlyKey);
      return;
    }
    if (!event.ctrlKey && !event.altKey && !event.metaKey && event.key !== 'F11') earlyKeys.push(event.key);
  }
  window.addEventListener('keydown', keepEarlyKey);

  window.Module = {
    earlyKeys,
    print: (line) => console.log(line),
    printErr: (line) => {
      console.warn(line);
      if (!line.startsWith('vorpel: ')) return;
      lastError = line.slice(8);
      if (lastError.startsWith('the browser keeps no files')) {
        say('This browser keeps no files for the page: the hall of fame will not be kept ' +
            '(save it as a file to keep it).');
        document.body.classList.add('unkept');
      }
    },
    // Emscripten's loading news: "Downloading data... (loaded/total)".
    setStatus: (text) => {
      if (pictures > 0 || !text) return;
      const got = /\((\d+)\/(\d+)\)/.exec(text);
      status.textContent = got ? 'Loading Vorpel… ' + Math.round(got[1] / 1024) + ' of ' +
                                     Math.round(got[2] / 1024) + ' KiB'
                               : 'Loading Vorpel…';
    },
    onPicture: () => {
      if (pictures++ === 0) {
        window.vorpelFirstPicture = performance.now();
        status.hidden = true;
        canvas.focus();
        askForFocus();
      }
    },
    onGameEnded: (code) => {
      if (code === 0) ended('Vorpel has ended.');
      else ended('Vorpel has stopped' + (lastError ? ': ' + lastError : '.'));
    },
    onAbort: (what) => {
      if (pictures === 0 && !lastError) window.vorpelLoadFailed(String(what));
      else ended('Vorpel has stopped: ' + (lastError || what));
    },
  };
  window.vorpelSay = say;

  document.getElementById('again').addEventListener('click', () => location.reload());

  // Full screen: F11, Alt+Enter or a double-click on the picture (with a
  // mouse; a touch player has a button, as a double tap is two taps).
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  window.vorpelToggleFullScreen = toggleFullScreen;
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey && !event.ctrlKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
    }
  });
  let lastPointer = 'mouse';
  window.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
  canvas.addEventListener('dblclick', () => {
    if (lastPointer === 'mouse') toggleFullScreen();
  });
  canvas.addEventListener('mousedown', () => canvas.focus());

  // The largest file the game reads (runtime/file_io.h), and its words for
  // one that is larger.
  function tooLarge(file) {
    const hall = window.Module.hallOfFame;
    if (!hall) return '';  // still loading: the file is refused for that
    const largest = hall.largest;
    if (file.size <= largest) return '';
    return 'it holds more than ' + (largest >> 20) + ' MiB (' + file.size + ' bytes); no file of the game is that large';
  }
  window.vorpelTooLarge = tooLarge;

  // A level file of the player's: put in the game folder under its own
  // name, where the game finds it when that name is typed at FILE NAME:.
  // What is in it is the game's to judge, with its own messages.
  async function placeLevel(file) {
    const name = file.name;
    if (name === '' || name === '.' || name === '..' || name.includes('/') || name.length > 255) {
      say('"' + name + '" cannot be a file name in the game.');
      return;
    }
    const large = tooLarge(file);
    if (large) {
      say('cannot read ' + name + ': ' + large);
      return;
    }
    const FS = window.Module.FS;
    if (!FS) {
      say('The game is still loading: drop the file again in a moment.');
      return;
    }
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      try {
        FS.mkdir(GAME_FOLDER);
      } catch (e) {
        // There already.
      }
      FS.writeFile(GAME_FOLDER + '/' + name, bytes);
    } catch (e) {
      say(name + ' could not be read: ' + e);
      return;
    }
    const typeable = /^[ -~]+$/.test(name) && name.length <= LONGEST_TYPED_NAME;
    say(typeable ? name + ' is in the game folder: choose 2 and type its name.'
                 : name + ' is in the game folder, but its name cannot be typed at FILE NAME: (at most ' +
                       LONGEST_TYPED_NAME + ' plain characters): rename the file.');
    canvas.focus();
  }

  const picker = document.getElementById('level-file');
  async function placeLevels(files) {
    for (const file of Array.from(files)) await placeLevel(file);
  }
  picker.addEventListener('change', async () => {
    await placeLevels(picker.files);
    picker.value = '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer) placeLevels(event.dataTransfer.files);
  });
})();
