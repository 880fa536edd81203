// The touch controls: swipes and taps on the picture, the buttons beside it
// (each presses the key its data-key names), the phone's own keyboard at the
// game's prompts, and the screen kept awake while a game is played. They
// show at a touch and hide at the first key or pad button, so a keyboard
// player sees the page as it always was.
'use strict';

(function () {
  const DEAD_ZONE = 12;         // CSS pixels a finger slides before it steers
  const TAP_MS = 500;           // a touch longer than this is no tap
  const AWAKE_MS = 60 * 1000;   // the screen stays awake this long after the player's last move

  const body = document.body;
  const stage = document.getElementById('stage');
  const typing = document.getElementById('typing');
  const Module = window.Module;
  let mode = 'keys';  // what the game waits for: 'keys', 'menu' or 'text'

  function press(name) {
    if (Module.pressKey) Module.pressKey(name);
    else if (Module.earlyKeys) Module.earlyKeys.push(name);
    keepAwake();
  }

  // ---- showing and hiding

  function touching(on) {
    if (body.classList.contains('touch') === on) return;
    body.classList.toggle('touch', on);
    showHelp();
  }
  touching(matchMedia('(pointer: coarse)').matches);
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') touching(true);
  }, true);
  window.addEventListener('keydown', (event) => {
    if (event.isTrusted && event.target !== typing) touching(false);
  }, true);
  Module.onPadUsed = () => {
    touching(false);
    keepAwake();
  };

  // ---- pads

  // The browser polls pads without pause while the page listens for them,
  // which costs it more than the whole game waiting at its menu. So the page
  // listens for the first half minute after it is opened or shown again
  // (when a player with a pad picks it up), and always once the player has
  // turned "Gamepad" on or a pad has played here: that is kept for later
  // visits.
  const PAD_LOOK_MS = 30 * 1000;
  const padsButton = document.getElementById('pads');
  let padsWanted = false;
  let looking = false, lookTimer = 0;
  try {
    padsWanted = localStorage.getItem('vorpel-pads') === 'on';
  } catch (e) {
    // A browser that keeps nothing: asked for again at each visit.
  }
  function listenForPads() {
    const on = padsWanted || looking;
    padsButton.setAttribute('aria-pressed', String(padsWanted));
    padsButton.textContent = padsWanted ? 'Gamepad: on' : 'Gamepad';
    Module.padsWanted = on;
    if (Module.listenForPads) Module.listenForPads(on);
  }
  function lookForPads() {
    if (document.visibilityState !== 'visible') return;
    looking = true;
    clearTimeout(lookTimer);
    lookTimer = setTimeout(() => {
      looking = false;
      listenForPads();
    }, PAD_LOOK_MS);
    listenForPads();
  }
  function wantPads(on) {
    padsWanted = on;
    if (!on) {
      looking = false;
      clearTimeout(lookTimer);
    }
    listenForPads();
    try {
      localStorage.setItem('vorpel-pads', on ? 'on' : 'off');
    } catch (e) {
      // Not kept: the choice lasts as long as the page.
    }
  }
  lookForPads();
  document.addEventListener('visibilitychange', lookForPads);
  window.addEventListener('focus', lookForPads);
  padsButton.addEventListener('click', () => {
    wantPads(!padsWanted);
    window.vorpelSay(padsWanted ? 'Press any button on the gamepad: the game listens for it now, and at every visit.'
                                : 'The game no longer listens for a gamepad.');
  });
  Module.onPadArrived = () => {
    if (!padsWanted) wantPads(true);
    window.vorpelSay('A gamepad plays: Start is 1, A is Enter, B is Esc, Back is F8 (leaves a game).');
  };

  function showHelp() {
    document.getElementById('help').textContent = body.classList.contains('touch')
      ? 'Swipe on the picture to steer, tap it to go on; the buttons are the menu\'s choices, OK (Enter), Esc and Menu (F8).'
      : 'Keys: 1 to 5 choose, the arrows steer, Enter answers, Esc gives up, F8 leaves a game, F11 full screen. ' +
        'A gamepad plays when a button is pressed in the first half minute, or once "Gamepad" below is on.';
  }
  showHelp();

  // ---- what the game waits for

  let sent = '';  // what the game has been given of the text typed at a prompt
  Module.onInputMode = (next) => {
    mode = next;
    body.dataset.input = next;
    if (next === 'text') {
      typing.value = '';
      sent = '';
      if (body.classList.contains('touch')) typing.focus();
    } else if (document.activeElement === typing) {
      typing.blur();
      document.getElementById('screen').focus();
    }
    if (next === 'menu') sleepAgain();
  };

  // The field mirrors the game's entry: what changed in it is sent as the
  // keys that make the same change, whatever the phone's keyboard sends.
  typing.addEventListener('input', () => {
    const text = typing.value.replace(/[^ -~]/g, '');
    if (text !== typing.value) typing.value = text;
    let same = 0;
    while (same < text.length && same < sent.length && text[same] === sent[same]) ++same;
    for (let i = same; i < sent.length; ++i) press('Backspace');
    for (const c of text.slice(same)) press(c);
    sent = text;
  });
  // The field's keys are the field's alone, but for those that end the prompt.
  typing.addEventListener('keydown', (event) => {
    event.stopPropagation();
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      press(event.key);
    }
  });

  // ---- the buttons

  for (const button of document.querySelectorAll('.controls button[data-key]')) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();  // no focus, no mouse events after it
      event.stopPropagation();
      button.classList.add('held');
      press(button.dataset.key);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave'])
      button.addEventListener(end, () => button.classList.remove('held'));
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  const full = document.getElementById('full');
  full.hidden = !document.fullscreenEnabled;
  full.addEventListener('click', () => window.vorpelToggleFullScreen());

  document.getElementById('more').addEventListener('click', () => body.classList.toggle('more'));
  document.getElementById('bar').addEventListener('click', (event) => {
    if (event.target.closest('.tool') === null) body.classList.remove('more');
  });

  try {
    if (localStorage.getItem('vorpel-dpad') === 'off') body.classList.add('no-dpad');
  } catch (e) {
    // A browser that keeps nothing: the d-pad shows.
  }
  document.getElementById('dpad-switch').addEventListener('click', () => {
    const off = body.classList.toggle('no-dpad');
    try {
      localStorage.setItem('vorpel-dpad', off ? 'off' : 'on');
    } catch (e) {
      // Not kept: the choice lasts as long as the page.
    }
  });

  // ---- swipes and taps on the picture

  let finger = null;  // { id, x, y, t, dir, moved }: the finger that steers
  stage.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' || finger || event.target.closest('.controls')) return;
    event.preventDefault();
    finger = { id: event.pointerId, x: event.clientX, y: event.clientY, t: event.timeStamp, dir: null, moved: false };
    try {
      stage.setPointerCapture(event.pointerId);
    } catch (e) {
      // Gone already.
    }
  });
  stage.addEventListener('pointermove', (event) => {
    if (!finger || event.pointerId !== finger.id) return;
    const dx = event.clientX - finger.x, dy = event.clientY - finger.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < DEAD_ZONE) return;
    const dir = Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
                                            : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
    finger.moved = true;
    // Measured on from here: sliding on without lifting turns again.
    finger.x = event.clientX;
    finger.y = event.clientY;
    if (dir !== finger.dir) {
      finger.dir = dir;
      press(dir);
    }
  });
  function lift(event, cancelled) {
    if (!finger || event.pointerId !== finger.id) return;
    const tap = !cancelled && !finger.moved && event.timeStamp - finger.t < TAP_MS;
    finger = null;
    if (!tap) return;
    if (mode === 'text') typing.focus();  // the phone's keyboard, where it was closed
    else press('Enter');                  // any key, where the game waits for one
  }
  stage.addEventListener('pointerup', (event) => lift(event, false));
  stage.addEventListener('pointercancel', (event) => lift(event, true));
  document.addEventListener('contextmenu', (event) => {
    if (event.target !== typing) event.preventDefault();
  });

  // ---- the screen stays awake while a game is played

  let lock = null, awakeTimer = 0;
  function keepAwake() {
    clearTimeout(awakeTimer);
    awakeTimer = setTimeout(sleepAgain, AWAKE_MS);
    if (lock || mode === 'menu' || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    lock = 'asking';
    navigator.wakeLock.request('screen').then((l) => {
      lock = l;
      l.addEventListener('release', () => {
        if (lock === l) lock = null;
      });
    }, () => {
      lock = null;
    });
  }
  function sleepAgain() {
    clearTimeout(awakeTimer);
    if (lock && lock !== 'asking') lock.release().catch(() => {});
    lock = null;
  }
  window.addEventListener('keydown', keepAwake);
})();
