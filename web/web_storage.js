// The page's side of the front door: the player's folder kept in the
// browser's IndexedDB, the hall of fame as a file, and the word to the page
// when the game has ended.
//
// The game writes the player's files only by atomic replace (a new copy
// renamed over the old file), so a rename into the folder is the moment a
// file is complete: the folder is saved right then, and at no other time.

mergeInto(LibraryManager.library, {
  $VorpelStorage: {
    opened: false,  // the folder is mounted
    kept: false,    // IndexedDB answered: the folder outlives the page
    saving: false,  // a save is under way
    again: false,   // the folder changed again while it was being saved
  },

  // Mounts the folder on IndexedDB and loads what earlier visits kept there;
  // 0 when the browser keeps nothing for the page (the folder then lives as
  // long as the page).
  vorpel_storage_open__deps: ['$VorpelStorage', '$Asyncify', '$FS', '$IDBFS', '$PATH', 'vorpel_storage_save'],
  vorpel_storage_open: function(folderPointer) {
    var folder = UTF8ToString(folderPointer);
    return Asyncify.handleSleep(function(wakeUp) {
      // The editor's test-play runs the program again in the same page: the
      // folder is open already. (Inside the sleep: the call is made again
      // when the program wakes, and must then end the sleep.)
      if (VorpelStorage.opened) {
        wakeUp(VorpelStorage.kept ? 1 : 0);
        return;
      }
      VorpelStorage.opened = true;
      try {
        FS.mkdirTree(folder);
        // The level editor may have mounted it already, to put a level in it.
        if (!FS.isMountpoint(FS.lookupPath(folder).node)) FS.mount(IDBFS, {}, folder);
        var rename = FS.rename;
        FS.rename = function(from, to) {
          rename(from, to);
          if (PATH.normalize(to).startsWith(folder + '/')) setTimeout(_vorpel_storage_save, 0);
        };
        FS.syncfs(true, function(error) {
          VorpelStorage.kept = !error;
          wakeUp(error ? 0 : 1);
        });
      } catch (error) {
        wakeUp(0);
      }
    });
  },

  // Writes the folder to IndexedDB. Saves never overlap: a change during a
  // save is saved when it is done.
  vorpel_storage_save__deps: ['$VorpelStorage', '$FS'],
  vorpel_storage_save: function() {
    if (!VorpelStorage.kept) return;
    if (VorpelStorage.saving) {
      VorpelStorage.again = true;
      return;
    }
    VorpelStorage.saving = true;
    FS.syncfs(false, function saved(error) {
      if (error) err('vorpel: the hall of fame could not be kept in the browser: ' + error);
      if (VorpelStorage.again) {
        VorpelStorage.again = false;
        FS.syncfs(false, saved);
        return;
      }
      VorpelStorage.saving = false;
    });
  },

  // The hall of fame as a file (hall_of_fame_file.h, app.js): where the game
  // keeps it, where the page puts a file to be taken, the largest file the
  // game reads; whether the page has put one there; how it went.
  vorpel_page_hall_file: function(recordsPath, offeredPath, largest) {
    Module['hallOfFame'] = { path: UTF8ToString(recordsPath), offered: UTF8ToString(offeredPath), largest: largest };
  },

  vorpel_page_hall_offered: function() {
    var hall = Module['hallOfFame'];
    if (!hall || !hall.waiting) return 0;
    hall.waiting = false;
    return 1;
  },

  vorpel_page_hall_taken: function(problem) {
    if (Module['onHallOfFameTaken']) Module['onHallOfFameTaken'](UTF8ToString(problem));
  },

  vorpel_page_ended: function(status) {
    if (Module['onGameEnded']) Module['onGameEnded'](status);
  },
});
