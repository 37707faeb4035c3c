// The page around the game: checks for WebGL, shows the download's progress, starts the
// sound at the player's first gesture, turns the browser's back into the game's back key.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const status = document.getElementById('loading-status');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The renderer speaks OpenGL ES 2.0, which is WebGL 1: without it nothing can be drawn.
  const probe = document.createElement('canvas');
  if (!window.WebAssembly) {
    fail('tavo-2 needs a browser with WebAssembly, which this one does not have.');
    return;
  }
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    fail('tavo-2 needs WebGL, which this browser does not offer (or has switched off). ' +
         'Turn on hardware acceleration, or try another browser.');
    return;
  }

  // Browsers hold sound until a gesture, and a touch that starts is not one: resume the
  // audio when a touch ends, a click lands or a key goes down.
  function resumeAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
      sdl.audioContext.resume();
    }
  }
  for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    window.addEventListener(type, resumeAudio, true);
  }

  // No scrolling, pinching or double-tap zoom, even where CSS alone is not heeded.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }

  // The browser's back button is the game's back key (Escape), and stays on the page.
  function sendBack() {
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27,
                                                    which: 27, bubbles: true}));
    }
  }
  history.pushState({game: true}, '');
  window.addEventListener('popstate', () => {
    history.pushState({game: true}, '');
    sendBack();
  });

  if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      const root = document.documentElement;
      (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', () => {
      fullscreen.hidden = !!document.fullscreenElement;
    });
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // emscripten reports "Downloading data... (loaded/total)" while the files arrive.
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (parts) fill.style.width = (100 * parts[1] / parts[2]).toFixed(1) + '%';
      status.textContent = text ? text.replace(/\s*\(.*\)/, '…') : '';
    },
    onRuntimeInitialized: () => {
      fill.style.width = '100%';
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: (what) => fail('tavo-2 stopped: ' + what),
    // The game's exit: the page stays, saying thanks, with a way back in.
    onGameExit: () => {
      canvas.hidden = true;
      fullscreen.hidden = true;
      message.textContent = 'Thanks for playing tavo-2! ';
      const again = document.createElement('a');
      again.href = location.pathname;
      again.textContent = 'Play again';
      message.appendChild(again);
      message.hidden = false;
      document.body.dataset.state = 'thanks';
      if (document.fullscreenElement) document.exitFullscreen();
    },
  };

  const script = document.createElement('script');
  script.src = 'tavo2.js';
  script.onerror = () => fail('The game files could not be loaded.');
  document.body.appendChild(script);
})();
