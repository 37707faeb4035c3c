// The save folder lives in the browser's IndexedDB (IDBFS): read in before the game starts,
// written back after every save. A write that fails is logged; the next save writes
// everything that changed, so it is tried again then.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('saves: cannot read the saved progress (' + error + ')');
    removeRunDependency('saves');
  });
});

var savesSyncing = false;
var savesAgain = false;
Module['savesStored'] = 0;
Module['syncSaves'] = function () {
  // One copy at a time: the saves of one screen arrive together and go in one copy.
  if (savesSyncing) {
    savesAgain = true;
    return;
  }
  savesSyncing = true;
  FS.syncfs(false, function (error) {
    savesSyncing = false;
    if (error) {
      console.warn('saves: cannot store the progress in the browser (' + error +
                   '); it is tried again at the next save');
    } else {
      Module['savesStored']++;
    }
    if (savesAgain) {
      savesAgain = false;
      Module['syncSaves']();
    }
  });
};
