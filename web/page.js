// The page around the game: saves in IndexedDB, the sounds made while the loading screen shows, frame
// pacing by animation frames, the phone's habits (first tap unlocks sound, full screen, background).
(function () {
  var SAVES = '/saves';
  var loadingText = document.getElementById('loading-text');
  var loadingFill = document.getElementById('loading-fill');
  var notice = document.getElementById('notice');
  var canvas = Module.canvas;

  function showProgress(text, fraction) {
    loadingText.textContent = text;
    loadingFill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(function () { notice.style.display = 'none'; }, 8000);
  }

  // Download progress comes from the packed assets' loader; the rest of the bar is the sounds.
  Module.setStatus = function (text) {
    var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (match) showProgress('Loading…', 0.5 * Number(match[1]) / Number(match[2]));
  };

  // --- Saves: the data folder is a copy in memory of IndexedDB, read before the game starts. ---
  var savesWork = true;
  var flushing = false;
  var flushAgain = false;
  Module.gameFlushSaves = function () {
    if (!savesWork) return;
    if (flushing) { flushAgain = true; return; }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.warn('saving to IndexedDB failed: ' + error);
      if (flushAgain) { flushAgain = false; Module.gameFlushSaves(); }
    });
  };
  Module.gameFlushPending = function () { return flushing || flushAgain; };
  // The packed assets' loader has put its own step here already.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(SAVES);
    var refuse = function (why) {
      savesWork = false;
      console.warn('no saving in this browser: ' + why);
      showNotice('This browser keeps no saves here (private mode?): the game plays without saving.');
    };
    try {
      if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, SAVES);
    } catch (error) {
      refuse(error);
      return;
    }
    addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) refuse(error);
      removeRunDependency('saves');
    });
  });

  // --- Frames: the game's loop awaits the next animation frame; the page hiding wakes it at once. ---
  var wake = null;
  var resumedAt = 0;
  var workMs = [];
  Module.gameFrameWork = workMs; // wasm milliseconds of each frame, for the browser test
  function resume() {
    if (!wake) return;
    var go = wake;
    wake = null;
    resumedAt = performance.now();
    go();
  }
  Module.gameNextFrame = function () {
    if (resumedAt > 0) {
      workMs.push(performance.now() - resumedAt);
      if (workMs.length > 7200) workMs.splice(0, 3600);
    } else {
      document.getElementById('loading').style.display = 'none';
      Module.gameFirstFrameAt = performance.now();
    }
    return new Promise(function (resolve) {
      wake = resolve;
      if (document.hidden) setTimeout(resume, 250); else requestAnimationFrame(resume);
    });
  };
  // SDL hears the page hide first (it registered first) and queues the pause; the frame run now saves.
  document.addEventListener('visibilitychange', function () { if (document.hidden) resume(); });
  window.addEventListener('pagehide', function () {
    Module.gameFlushSaves();
  });

  // --- The phone's habits. ---
  var unlockSound = function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); });
  });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  var fullscreen = document.getElementById('fullscreen');
  fullscreen.addEventListener('click', function () {
    var root = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    }
    canvas.focus();
  });
  if (!document.documentElement.requestFullscreen) fullscreen.style.display = 'none';

  // --- Start: the sounds are made a step at a time, then the game's main runs. ---
  var SOUND_STEPS = ['Making the sounds…', 'Making the menu music…', 'Making the fight music…'];
  Module.onRuntimeInitialized = function () {
    var step = 0;
    var next = function () {
      if (step < SOUND_STEPS.length) {
        showProgress(SOUND_STEPS[step], 0.5 + 0.5 * step / SOUND_STEPS.length);
        // A timeout between steps lets the loading screen draw.
        setTimeout(function () {
          if (Module._game_web_make_sounds(step) !== 0) console.error('the sounds could not be made');
          step += 1;
          next();
        }, 0);
        return;
      }
      showProgress('Starting…', 1);
      setTimeout(function () {
        var query = new URLSearchParams(location.search);
        var args = ['--data-dir', SAVES];
        (query.get('args') || '').split(' ').forEach(function (arg) { if (arg) args.push(arg); });
        canvas.focus();
        Module.callMain(args);
        // A run without frames (--stress) has finished here; a game has reached its first frame.
        Module.gameMainReturned = true;
      }, 0);
    };
    next();
  };
})();
