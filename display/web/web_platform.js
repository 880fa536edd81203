// The page's half of the browser's side of the seam: the canvas, the key
// queue and the waits. The C++ half (web_platform.cpp) calls these.
//
// Keys: a key press becomes the code the game reads, as the window makes
// them: a character (the one typed) below 256, an extended key as 256 plus
// its scan code. Every key the game takes is kept from the page (no
// scrolling on the arrows or the space bar, no browser action on F1..F10,
// Backspace or Tab); F5, F12 and the browser's Ctrl, Alt and Meta shortcuts
// stay the browser's, and F11 and Alt+Enter are left to the page (page.js),
// whose full-screen keys they are.

mergeInto(LibraryManager.library, {
  $VorpelSeam: {
    keys: [],
    wake: null,      // ends the current wait early, when one is under way
    canvas: null,
    context: null,
    picture: null,   // the ImageData put on every show
    left: false,

    // Scan codes of the extended keys, by KeyboardEvent.key. The keypad's
    // keys with NumLock off arrive as these names too.
    SCANS: {
      ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77,
      Home: 71, PageUp: 73, End: 79, PageDown: 81, Insert: 82, Delete: 83,
      F1: 59, F2: 60, F3: 61, F4: 62, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    },
    CHARACTERS: { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 },

    // The game's code for a key event, or -1 when the key is the browser's.
    codeOf: function(event) {
      if (event.metaKey) return -1;
      var altGraph = event.getModifierState && event.getModifierState('AltGraph');
      // Ctrl+Alt is how some systems report AltGr: a typed character.
      var typed = event.key.length === 1 && (altGraph || (event.ctrlKey === event.altKey));
      if (typed) {
        var c = event.key.charCodeAt(0);
        return c >= 32 && c < 127 ? c : -1;
      }
      if (event.ctrlKey || event.altKey) return -1;
      if (event.key in VorpelSeam.SCANS) return 256 + VorpelSeam.SCANS[event.key];
      if (event.key in VorpelSeam.CHARACTERS) return VorpelSeam.CHARACTERS[event.key];
      return -1;
    },

    onKeyDown: function(event) {
      if (VorpelSeam.left || event.defaultPrevented) return;
      var code = VorpelSeam.codeOf(event);
      if (code < 0) return;
      event.preventDefault();
      VorpelSeam.keys.push(code);
      if (VorpelSeam.wake) VorpelSeam.wake();
    },
  },

  vorpel_web_open__deps: ['$VorpelSeam'],
  vorpel_web_open: function() {
    var canvas = document.getElementById('screen');
    canvas.width = 320;
    canvas.height = 200;
    VorpelSeam.canvas = canvas;
    // A low-latency canvas goes to the screen without waiting for the page's
    // compositing: half the CPU in play, and a picture changes only 18 times
    // a second, so it never tears visibly.
    VorpelSeam.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    VorpelSeam.picture = VorpelSeam.context.createImageData(320, 200);
    window.addEventListener('keydown', VorpelSeam.onKeyDown);
  },

  vorpel_web_show__deps: ['$VorpelSeam'],
  vorpel_web_show: function(rgba) {
    VorpelSeam.picture.data.set(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
    VorpelSeam.context.putImageData(VorpelSeam.picture, 0, 0);
    if (Module['onPicture']) Module['onPicture']();
  },

  vorpel_web_next_key__deps: ['$VorpelSeam'],
  vorpel_web_next_key: function() {
    return VorpelSeam.keys.length ? VorpelSeam.keys.shift() : -1;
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

  vorpel_web_leave__deps: ['$VorpelSeam'],
  vorpel_web_leave: function() {
    VorpelSeam.left = true;
    window.removeEventListener('keydown', VorpelSeam.onKeyDown);
    if (Module['onLeaveGraphics']) Module['onLeaveGraphics']();
  },
});
