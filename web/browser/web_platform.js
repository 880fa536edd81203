// The page's half of the browser's side of the seam: the canvas, the key
// queue and the waits. The C++ half (web_platform.cpp) calls these.
//
// Keys: the game names the keys it takes (by KeyboardEvent.key, from its one
// table, web/browser/browser_keys.cpp) when it opens the page, and a press
// of one of them is handed on by that name. Every key the game takes is kept
// from the page (no scrolling on the arrows or the space bar, no browser
// action on F1..F10, Backspace or Tab); F5, F12 and the browser's Ctrl, Alt
// and Meta shortcuts stay the browser's, and F11 and Alt+Enter are left to
// the page (page.js), whose full-screen keys they are. The page's own
// controls press keys by the same names (Module.pressKey), and the keys the
// page took before the game opened (Module.earlyKeys) are the first read.
//
// The page learns what the game waits for (Module.onInputMode: 'keys',
// 'menu' or 'text'), when a pad arrives (Module.onPadArrived) and is used
// (Module.onPadUsed) and when the game has left (Module.onLeaveGraphics).
// Pads are listened for only while the page wants them (Module.padsWanted
// before the game opens, Module.listenForPads(on) after); the pads are
// looked at only once one has announced itself.

mergeInto(LibraryManager.library, {
  $VorpelSeam: {
    keys: [],        // the names of the keys pressed, not yet read
    names: null,     // the names of the game's keys, a Set
    wake: null,      // ends the current wait early, when one is under way
    canvas: null,
    context: null,
    picture: null,   // the ImageData put on every show
    left: false,

    // The game's name for a key event, or null when the key is the browser's.
    nameOf: function(event) {
      if (event.metaKey) return null;
      var altGraph = event.getModifierState && event.getModifierState('AltGraph');
      // Ctrl+Alt is how some systems report AltGr: a typed character.
      var typed = event.key.length === 1 && (altGraph || (event.ctrlKey === event.altKey));
      if (!typed && (event.ctrlKey || event.altKey)) return null;
      return VorpelSeam.names.has(event.key) ? event.key : null;
    },

    onKeyDown: function(event) {
      if (VorpelSeam.left || event.defaultPrevented) return;
      var name = VorpelSeam.nameOf(event);
      if (name === null) return;
      event.preventDefault();
      VorpelSeam.press(name);
    },

    press: function(name) {
      if (VorpelSeam.left || !VorpelSeam.names.has(name)) return;
      VorpelSeam.keys.push(name);
      if (VorpelSeam.wake) VorpelSeam.wake();
    },

    // Hiding the page ends the wait under way: the game then holds still at
    // once, where it is, rather than after a throttled timer.
    onVisibility: function() {
      if (document.hidden && VorpelSeam.wake) VorpelSeam.wake();
      if (!document.hidden && VorpelSeam.shown) VorpelSeam.shown();
    },
    shown: null,      // ends the hold, while the page is hidden

    padsSeen: false,  // a pad has announced itself: the pads are read from then on

    // While the page listens for pads, the browser polls them hundreds of
    // times a second, which costs it more than the whole game waiting at
    // its menu: the page says when to listen (controls.js).
    onPadArrived: function() {
      VorpelSeam.padsShown = true;
      VorpelSeam.padsSeen = true;
      if (VorpelSeam.wake) VorpelSeam.wake();  // a long wait for a key now reads the pad every tick
      if (Module['onPadArrived']) Module['onPadArrived']();
    },
    padsShown: false,  // the browser has shown this page a pad: it announces it no more

    listenForPads: function(on) {
      window.removeEventListener('gamepadconnected', VorpelSeam.onPadArrived);
      if (on) window.addEventListener('gamepadconnected', VorpelSeam.onPadArrived);
      VorpelSeam.padsSeen = on && VorpelSeam.padsShown;
    },
  },

  vorpel_web_open__deps: ['$VorpelSeam'],
  vorpel_web_open: function(keyNames) {
    // Opened afresh each time the program runs (the level editor runs it
    // once per test-play).
    VorpelSeam.keys = [];
    VorpelSeam.left = false;
    VorpelSeam.names = new Set(UTF8ToString(keyNames).split('\n').filter(function(name) { return name !== ''; }));
    var canvas = document.getElementById('screen');
    canvas.width = 320;
    canvas.height = 200;
    VorpelSeam.canvas = canvas;
    // A low-latency canvas goes to the screen without waiting for the page's
    // compositing: half the CPU in play, and a picture changes only 18 times
    // a second, so it never tears visibly.
    VorpelSeam.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    VorpelSeam.picture = VorpelSeam.context.createImageData(320, 200);
    window.removeEventListener('keydown', VorpelSeam.onKeyDown);
    window.addEventListener('keydown', VorpelSeam.onKeyDown);
    document.addEventListener('visibilitychange', VorpelSeam.onVisibility);
    VorpelSeam.listenForPads(!!Module['padsWanted']);
    Module['listenForPads'] = VorpelSeam.listenForPads;
    Module['pressKey'] = VorpelSeam.press;
    // Brings the game to its next waiting point at once, where it does what
    // the page has left for it.
    Module['wakeGame'] = function() {
      if (VorpelSeam.wake) VorpelSeam.wake();
    };
    var early = Module['earlyKeys'] || [];
    Module['earlyKeys'] = null;
    early.forEach(VorpelSeam.press);
  },

  vorpel_web_show__deps: ['$VorpelSeam'],
  vorpel_web_show: function(rgba) {
    VorpelSeam.picture.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    VorpelSeam.context.putImageData(VorpelSeam.picture, 0, 0);
    if (Module['onPicture']) Module['onPicture']();
  },

  // Writes the name of the next key pressed, and returns its length in
  // bytes; -1 when no key is waiting.
  vorpel_web_next_key__deps: ['$VorpelSeam'],
  vorpel_web_next_key: function(name, size) {
    if (!VorpelSeam.keys.length) return -1;
    return stringToUTF8(VorpelSeam.keys.shift(), name, size);
  },

  // Gives control back to the browser for this many milliseconds, or until
  // a key arrives, or (until_refresh) until the next animation frame.
  vorpel_web_wait__deps: ['$VorpelSeam', '$Asyncify'],
  vorpel_web_wait: function(milliseconds, until_refresh) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (VorpelSeam.keys.length) {
        wakeUp();
        return;
      }
      var timer = 0, frame = 0;
      VorpelSeam.wake = function() {
        VorpelSeam.wake = null;
        clearTimeout(timer);
        if (frame) cancelAnimationFrame(frame);
        wakeUp();
      };
      timer = setTimeout(VorpelSeam.wake, milliseconds);
      if (until_refresh) frame = requestAnimationFrame(VorpelSeam.wake);
    });
  },

  vorpel_web_pads_seen__deps: ['$VorpelSeam'],
  vorpel_web_pads_seen: function() {
    return VorpelSeam.padsSeen ? 1 : 0;
  },

  vorpel_web_hidden: function() {
    return document.hidden ? 1 : 0;
  },

  // Waits until the page is shown again.
  vorpel_web_hold__deps: ['$VorpelSeam', '$Asyncify'],
  vorpel_web_hold: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!document.hidden) {
        wakeUp();
        return;
      }
      VorpelSeam.shown = function() {
        VorpelSeam.shown = null;
        wakeUp();
      };
    });
  },

  // Writes, for each pad connected (at most maxPads), its index, the bits of
  // its buttons pressed (by their index in the standard layout) and its left
  // stick's x and y (-32767..32767); returns how many pads it wrote. Nothing
  // is asked of the browser until a pad has announced itself.
  vorpel_web_pads__deps: ['$VorpelSeam'],
  vorpel_web_pads: function(state, maxPads) {
    if (!VorpelSeam.padsSeen || !navigator.getGamepads) return 0;
    var count = 0, used = false;
    var pads = navigator.getGamepads();
    for (var i = 0; i < pads.length && count < maxPads; ++i) {
      var pad = pads[i];
      if (!pad || !pad.connected) continue;
      var buttons = 0;
      for (var b = 0; b < pad.buttons.length && b < 17; ++b)
        if (pad.buttons[b].pressed) buttons |= 1 << b;
      var x = Math.round(Math.max(-1, Math.min(1, pad.axes[0] || 0)) * 32767);
      var y = Math.round(Math.max(-1, Math.min(1, pad.axes[1] || 0)) * 32767);
      var at = (state >> 2) + 4 * count;
      HEAP32[at] = pad.index;
      HEAP32[at + 1] = buttons;
      HEAP32[at + 2] = x;
      HEAP32[at + 3] = y;
      if (buttons || Math.abs(x) > 16384 || Math.abs(y) > 16384) used = true;
      ++count;
    }
    if (used && Module['onPadUsed']) Module['onPadUsed']();
    return count;
  },

  vorpel_web_input_mode: function(mode) {
    if (Module['onInputMode']) Module['onInputMode'](['keys', 'menu', 'text'][mode] || 'keys');
  },

  vorpel_web_leave__deps: ['$VorpelSeam'],
  vorpel_web_leave: function() {
    VorpelSeam.left = true;
    window.removeEventListener('keydown', VorpelSeam.onKeyDown);
    if (Module['onLeaveGraphics']) Module['onLeaveGraphics']();
  },
});
