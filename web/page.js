// The page around the game: the loading line, full screen, level files
// dropped on the page, and the word when the game has ended. The game itself
// (vorpel.js) draws on the canvas and reads the keys.
'use strict';

(function () {
  const GAME_FOLDER = '/play';
  const LONGEST_TYPED_NAME = 40;  // what the FILE NAME: prompt takes
  const LARGEST_LEVEL_FILE = 16 << 20;

  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const note = document.getElementById('note');
  const bar = document.getElementById('bar');
  let lastError = '';
  let pictures = 0;

  function say(text) {
    note.textContent = text;
    bar.classList.toggle('news', text !== '');
  }

  function ended(text) {
    document.body.classList.add('ended');
    document.getElementById('ended-text').textContent = text;
    document.getElementById('ended').hidden = false;
    status.hidden = true;
    document.getElementById('again').focus();
  }

  // Until the page has the keyboard, the keys go elsewhere: say so.
  function askForFocus() {
    if (pictures > 0 && !document.hasFocus() && document.getElementById('ended').hidden) {
      status.textContent = 'Click the picture to play.';
      status.hidden = false;
    }
  }
  window.addEventListener('focus', () => {
    if (pictures > 0) status.hidden = true;
  });
  window.addEventListener('blur', askForFocus);

  window.Module = {
    print: (line) => console.log(line),
    printErr: (line) => {
      console.warn(line);
      if (line.startsWith('vorpel: ')) lastError = line.slice(8);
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
    onAbort: (what) => ended('Vorpel has stopped: ' + (lastError || what)),
  };

  document.getElementById('again').addEventListener('click', () => location.reload());

  // Full screen: F11, Alt+Enter or a double-click on the picture.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey && !event.ctrlKey)) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
    }
  });
  canvas.addEventListener('dblclick', toggleFullScreen);
  canvas.addEventListener('mousedown', () => canvas.focus());

  // A level file of the player's: put in the game folder under its own
  // name, where the game finds it when that name is typed at FILE NAME:.
  // What is in it is the game's to judge, with its own messages.
  async function placeLevel(file) {
    const name = file.name;
    if (name === '' || name === '.' || name === '..' || name.includes('/') || name.length > 255) {
      say('"' + name + '" cannot be a file name in the game.');
      return;
    }
    if (file.size > LARGEST_LEVEL_FILE) {
      say(name + ' is too large for a level file.');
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
