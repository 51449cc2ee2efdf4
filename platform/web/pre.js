// Runs inside the game's module before main. The data folder (/data) is kept
// in the browser's IndexedDB: it is mounted and read back before main starts,
// so the game finds its save where it left it. A browser that keeps nothing
// (storage switched off) still plays, in memory, and says so once.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/data'];
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('rb-data-folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('[web] no saved data could be read from the browser: ' + err);
    removeRunDependency('rb-data-folder');
  });
});

// What the page and its browser test read back from the running game.
Module['game'] = {
  stats: function () { return JSON.parse(Module.ccall('rb_web_stats', 'string', [], [])); },
  summary: function () { return JSON.parse(Module.ccall('rb_web_summary', 'string', [], [])); },
  object: function (name) { return JSON.parse(Module.ccall('rb_web_object', 'string', ['string'], [name])); },
  audioState: function () {
    if (typeof AL === 'undefined' || !AL.contexts) return 'none';
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx) return c.audioCtx.state;
    }
    return 'none';
  },
  // Copies the data folder to the browser's storage now.
  sync: function () { Module.ccall('rb_sync_again', null, [], []); },
  // Copies of the data folder that reached the browser's storage.
  savedToBrowser: function () { return Module.rbDataSync ? Module.rbDataSync.done : 0; },
  syncing: function () { return !!(Module.rbDataSync && (Module.rbDataSync.busy || Module.rbDataSync.again)); },
};
