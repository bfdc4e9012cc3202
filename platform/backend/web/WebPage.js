// The page's side of the web host, run before the game's code starts:
// - the saved-data folder /save, kept in the browser's IndexedDB: read in
//   before main() runs, and written back after every file the game puts there
//   (the game writes a file whole to a temporary name and renames it over the
//   old one; each rename into /save starts a sync, and one sync stores every
//   changed file in one IndexedDB transaction, so a file is stored whole or
//   not at all);
// - the sound's context, which browsers keep silent until the first touch,
//   click or key, and which is suspended while the tab is hidden;
// - full-screen on the first tap, where the browser allows it;
// - the WebGL context, made early, and kept through a loss: a lost context
//   is let come back (the game holds still meanwhile and makes its GL objects
//   again once it is back, see WebWindow);
// - the time the page was last shown, so a hidden stretch never counts as
//   game time;
// - the replay the address names (?replay=URL), fetched before main() runs
//   into /tmp/quillfen-address.qfr, or why it could not be.
(function () {
  var SAVE = '/save';
  var page = (Module.quillfenPage = { shownAt: 0 });
  var save = (Module.quillfenSave = {
    folder: SAVE,
    persistent: false,
    restored: [],
    syncs: 0,
    failures: 0,
    error: '',
    inFlight: false,
    pending: false,
    waiting: [],
  });

  function under(path) {
    return typeof path === 'string' && path.indexOf(SAVE + '/') === 0;
  }

  function settle() {
    if (save.inFlight || save.pending) return;
    var waiting = save.waiting;
    save.waiting = [];
    waiting.forEach(function (resolve) { resolve(save.error === ''); });
  }

  function sync() {
    if (!save.persistent) return;
    if (save.inFlight) {
      save.pending = true;
      return;
    }
    save.inFlight = true;
    save.pending = false;
    FS.syncfs(false, function (error) {
      save.inFlight = false;
      if (error) {
        save.failures++;
        save.error = String(error);
        console.warn('Quillfen: saved data could not be stored (' + save.error + ')');
      } else {
        save.syncs++;
        save.error = '';
      }
      if (save.pending) sync();
      else settle();
    });
  }

  var scheduled = false;
  function scheduleSync() {
    save.pending = true;
    if (scheduled) return;
    // Every file a frame writes goes in one sync, after the frame.
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      save.pending = false;
      sync();
    }, 0);
  }

  // Resolves (true when stored) once nothing written is left unsynced.
  save.whenStored = function () {
    return new Promise(function (resolve) {
      save.waiting.push(resolve);
      settle();
    });
  };

  function listFiles(folder, into) {
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) listFiles(path, into);
      else into.push(path);
    });
    return into;
  }

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(SAVE);
    try {
      FS.mount(IDBFS, {}, SAVE);
    } catch (error) {
      console.warn('Quillfen: saved data lasts only until the page closes (' + error + ')');
      return;
    }
    addRunDependency('quillfen-save');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Quillfen: saved data lasts only until the page closes (' + error + ')');
      } else {
        save.persistent = true;
        save.restored = listFiles(SAVE, []);
      }
      removeRunDependency('quillfen-save');
    });
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (under(to)) scheduleSync();
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (under(path)) scheduleSync();
      return result;
    };
  });

  // The game reads no more of a replay than the largest one can be and one
  // byte, to tell a file that is too large (ReplayFile::MAX_FILE_BYTES + 1):
  // nor does the page fetch more of one.
  var REPLAY_BYTES_READ = (32 << 20) + (1 << 16) + 1;
  function readAtMost(response, limit) {
    if (!response.body || !response.body.getReader) {
      return response.arrayBuffer().then(function (bytes) { return new Uint8Array(bytes.slice(0, limit)); });
    }
    var reader = response.body.getReader();
    var chunks = [];
    var total = 0;
    function next() {
      return reader.read().then(function (part) {
        if (!part.done) {
          chunks.push(part.value);
          total += part.value.length;
          if (total < limit) return next();
          reader.cancel();
        }
        var bytes = new Uint8Array(Math.min(total, limit));
        var at = 0;
        chunks.forEach(function (chunk) {
          var take = Math.min(chunk.length, bytes.length - at);
          bytes.set(chunk.subarray(0, take), at);
          at += take;
        });
        return bytes;
      });
    }
    return next();
  }

  var addressReplay = null;
  try {
    addressReplay = new URLSearchParams(location.search).get('replay');
  } catch (ignored) { addressReplay = null; }
  if (addressReplay) {
    var fetched = (Module.quillfenAddressReplay = { url: addressReplay, error: '' });
    Module.preRun.push(function () {
      addRunDependency('quillfen-address-replay');
      Promise.resolve().then(function () {
        return fetch(new URL(addressReplay, location.href).href);
      }).then(function (response) {
        if (!response.ok) throw new Error('the address answered ' + response.status);
        return readAtMost(response, REPLAY_BYTES_READ);
      }).then(function (bytes) {
        FS.writeFile('/tmp/quillfen-address.qfr', bytes);
      }).catch(function (error) {
        fetched.error = String((error && error.message) || error);
      }).then(function () { removeRunDependency('quillfen-address-replay'); });
    });
  }

  // Made here rather than by SDL so that it runs at the mixer's own rate.
  var Context = typeof AudioContext !== 'undefined' ? AudioContext
              : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
  var context = null;
  if (Context) {
    try {
      context = new Context({ latencyHint: 'interactive', sampleRate: 48000 });
    } catch (error) {
      try { context = new Context(); } catch (ignored) { context = null; }
    }
  }
  if (context) {
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = context;
  }
  var unlocked = false;
  var tappedOnce = false;
  function firstGesture(event) {
    if (context && !unlocked && !document.hidden) {
      context.resume().then(function () { unlocked = context.state === 'running'; }, function () {});
    }
    var touch = event.type === 'touchend' || (event.pointerType && event.pointerType === 'touch');
    if (touch && !tappedOnce) {
      tappedOnce = true;
      var root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
      }
    }
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstGesture, true);
  });

  // SDL cancels every touch it is given, but a browser hands out some touches
  // it will not let be cancelled: the first one after the page goes full-screen,
  // while the browser still settles the new viewport. Cancelling those does
  // nothing but draw a complaint, so they go to the game with a cancel that is
  // left out; the canvas's touch-action keeps the browser from panning anyway.
  function leaveUncancelable(event) {
    if (!event.cancelable) event.preventDefault = function () {};
  }
  ['touchstart', 'touchmove', 'touchend'].forEach(function (type) {
    window.addEventListener(type, leaveUncancelable, { capture: true, passive: true });
  });

  // A browser's first WebGL context is slow to make (its GPU side starts up):
  // it is made here, while the game's code still downloads and compiles, with
  // the settings the game's window asks for, which then finds it made.
  Module.preInit = [].concat(Module.preInit || [], function () {
    var canvas = Module.canvas;
    if (canvas && canvas.getContext) {
      canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false, antialias: false });
    }
  });

  // The GPU side can drop the context (a driver reset, a phone short of
  // memory). Without preventDefault the browser never gives it back.
  page.contextLost = false;
  page.contextLosses = 0;
  page.contextRestoresPending = 0;
  if (Module.canvas) {
    Module.canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();
      page.contextLost = true;
      page.contextLosses++;
      console.info('Quillfen: the GPU context was lost; the game holds until it is back');
    });
    Module.canvas.addEventListener('webglcontextrestored', function () {
      page.contextLost = false;
      page.contextRestoresPending++;
      page.contextRestoredAt = performance.now();
    });
  }

  page.shownAt = performance.now();
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      if (context && context.state === 'running') context.suspend();
      if (save.pending || save.inFlight) sync();
    } else {
      page.shownAt = performance.now();
      if (context && unlocked) context.resume();
    }
  });
  window.addEventListener('pagehide', function () { if (save.pending) sync(); });
})();
