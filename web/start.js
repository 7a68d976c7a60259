// Starts Lantern in the page: checks that the browser can draw the game, sizes the canvas,
// shows the download's progress, loads the game module, lets its audio start on the first
// gesture and keeps the game playable offline through the service worker.
'use strict';

(function () {
  // The game's play area is a 9:16 portrait rectangle.
  const PLAY_ASPECT = 9 / 16;
  // Browsers grant audio only to these gestures (a touchstart alone does not count).
  const GESTURES = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const statusFill = document.getElementById('status-fill');

  function hasWebGL2() {
    try {
      const probe = document.createElement('canvas');
      const gl = probe.getContext('webgl2');
      if (!gl) {
        return false;
      }
      // Hand the probe's context back at once: browsers allow only a few at a time.
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) {
        lose.loseContext();
      }
      return true;
    } catch (error) {
      return false;
    }
  }

  function showNoWebGL() {
    status.hidden = true;
    canvas.hidden = true;
    document.getElementById('no-webgl').hidden = false;
    console.warn('Lantern: this browser has no WebGL 2, so the game cannot start.');
  }

  // Fills a portrait viewport; anything wider gets the largest 9:16 rectangle, centred by the
  // body's layout. Only the CSS size is set: the game sizes its drawing buffer from it.
  function fitCanvas() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    if (width / height <= PLAY_ASPECT) {
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
    } else {
      canvas.style.width = Math.floor(height * PLAY_ASPECT) + 'px';
      canvas.style.height = height + 'px';
    }
  }

  function watchViewport() {
    fitCanvas();
    window.addEventListener('resize', fitCanvas);
    window.addEventListener('orientationchange', fitCanvas);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', fitCanvas);
    }
    // No long-press menu over the game.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The download's progress, in bytes of the two large files. Their sizes are written into
  // the page when the build is packaged; without them the line counts megabytes.
  const download = {
    expected: expectedBytes(),
    wasm: 0,
    data: 0,
    show() {
      if (failed) {
        return;
      }
      const loaded = this.wasm + this.data;
      if (this.expected > 0) {
        const percent = Math.min(99, Math.floor((100 * loaded) / this.expected));
        statusText.textContent = 'Downloading Lantern… ' + percent + ' %';
        statusFill.style.width = percent + '%';
      } else {
        statusText.textContent = 'Downloading Lantern… ' + (loaded / 1048576).toFixed(1) + ' MB';
      }
    },
  };

  function expectedBytes() {
    const meta = document.querySelector('meta[name="lantern-download-bytes"]');
    const bytes = meta ? parseInt(meta.content, 10) : NaN;
    return Number.isFinite(bytes) ? bytes : 0;
  }

  let failed = false;

  function showFailure(text) {
    if (failed) {
      return;
    }
    failed = true;
    status.hidden = false;
    status.classList.add('failed');
    statusText.textContent = text + ' Reload the page to try again.';
  }

  // Emscripten reports the data file's download as "Downloading data... (loaded/total)".
  function onStatus(text) {
    if (failed || !text) {
      return;
    }
    const counts = /\((\d+)\/(\d+)\)/.exec(text);
    if (counts) {
      download.data = parseInt(counts[1], 10);
      download.show();
    }
  }

  // Compiles the wasm while it streams in, counting its bytes for the progress line.
  function instantiateWasm(imports, receiveInstance) {
    fetch('lantern.wasm', { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) {
          throw new Error('lantern.wasm: ' + response.status + ' ' + response.statusText);
        }
        return countedWasm(response);
      })
      .then((response) => WebAssembly.instantiateStreaming(response, imports))
      .then((result) => receiveInstance(result.instance, result.module))
      .catch((error) => {
        console.error('Lantern could not load its program:', error);
        showFailure('The game could not be downloaded (' + error.message + ').');
      });
    return {};
  }

  function countedWasm(response) {
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        download.wasm += value.byteLength;
        download.show();
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    return new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  }

  // The game's log goes to the console; its error lines are console errors.
  function printError(line) {
    if (line.includes('[error]')) {
      console.error(line);
    } else if (line.includes('[info]')) {
      console.info(line);
    } else {
      console.warn(line);
    }
  }

  // A developer may hand the game a few of its own options in the address, each as an "arg"
  // (?arg=--match&arg=seek&arg=--bench-frames&arg=600); the game refuses every other option.
  function gameOptions() {
    return new URLSearchParams(window.location.search).getAll('arg');
  }

  function moduleArguments() {
    return {
      arguments: gameOptions(),
      canvas: canvas,
      locateFile: (path) => path,
      print: (line) => console.log(line),
      printErr: printError,
      setStatus: onStatus,
      monitorRunDependencies: () => download.show(),
      instantiateWasm: instantiateWasm,
      onAbort: (what) => showFailure('The game stopped with an error (' + what + ').'),
      // The game ends its program only when it cannot start (its lines on the console say why).
      onExit: (status) => showFailure('The game could not start (exit status ' + status + ').'),
      onRuntimeInitialized: () => requestAnimationFrame(showCanvas),
    };
  }

  let running = false;

  // Until the game runs, an error anywhere (the data file's loader reports a failed download
  // only by throwing) means it will not start: say so instead of leaving the line as it was.
  function reportStartErrors() {
    window.addEventListener('error', (event) => {
      if (!running) {
        showFailure('The game could not start (' + String(event.message).replace(/^Uncaught /, '') + ').');
      }
    });
    window.addEventListener('unhandledrejection', (event) => {
      if (!running) {
        showFailure('The game could not start (' + event.reason + ').');
      }
    });
  }

  function showCanvas() {
    if (failed) {
      return;
    }
    running = true;
    status.hidden = true;
    canvas.classList.add('running');
    canvas.focus({ preventScroll: true });
  }

  function startGame() {
    download.show();
    const script = document.createElement('script');
    script.src = 'lantern.js';
    script.onerror = () => showFailure('The game could not be downloaded (lantern.js).');
    script.onload = () => {
      if (typeof window.createLantern !== 'function') {
        showFailure('The game could not start (lantern.js has no createLantern).');
        return;
      }
      window
        .createLantern(moduleArguments())
        .then((module) => {
          window.lantern = module;
        })
        .catch((error) => showFailure('The game could not start (' + error + ').'));
    };
    document.body.appendChild(script);
  }

  // Audio contexts the page has seen: the game's sound opens one (SDL keeps it at
  // Module.SDL2.audioContext, and makes a new one when it reopens the device).
  const audioContexts = new Set();

  function trackAudioContexts() {
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Original = window[name];
      if (typeof Original !== 'function') {
        continue;
      }
      window[name] = class extends Original {
        constructor(...options) {
          super(...options);
          audioContexts.add(this);
        }
      };
    }
  }

  function resumeAudio() {
    if (document.hidden) {
      return;
    }
    const game = window.lantern;
    if (game && game.SDL2 && game.SDL2.audioContext) {
      audioContexts.add(game.SDL2.audioContext);
    }
    for (const context of audioContexts) {
      if (context.state === 'closed') {
        audioContexts.delete(context);
      } else if (context.state === 'suspended') {
        context.resume().catch(() => {});
      }
    }
  }

  function resumeAudioOnGestures() {
    for (const gesture of GESTURES) {
      window.addEventListener(gesture, resumeAudio, { capture: true, passive: true });
    }
  }

  // Offline play. A page runs wholly from the version that served it: a new version waits
  // until no page of the old one is open, and takes over at the next start of a page that is
  // alone, before that page loads anything of the game.
  const PAGES_CHANNEL = 'lantern-pages';
  // Set across the one reload that a take-over makes, so that a hand-over that never comes
  // cannot reload the page again and again.
  const TOOK_OVER = 'lantern-took-over';

  function canUseServiceWorker() {
    return (
      'serviceWorker' in navigator &&
      window.isSecureContext &&
      (location.protocol === 'http:' || location.protocol === 'https:')
    );
  }

  function delay(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  }

  // A page that runs the game says so to any page that starts later.
  function answerOtherPages() {
    if (typeof BroadcastChannel !== 'function') {
      return;
    }
    const channel = new BroadcastChannel(PAGES_CHANNEL);
    channel.onmessage = (event) => {
      if (event.data === 'who') {
        channel.postMessage('here');
      }
    };
  }

  function otherPageOpen() {
    if (typeof BroadcastChannel !== 'function') {
      return Promise.resolve(false);
    }
    return new Promise((resolve) => {
      const channel = new BroadcastChannel(PAGES_CHANNEL);
      const finish = (open) => {
        clearTimeout(timer);
        channel.close();
        resolve(open);
      };
      const timer = setTimeout(() => finish(false), 250);
      channel.onmessage = (event) => event.data === 'here' && finish(true);
      channel.postMessage('who');
    });
  }

  async function takeWaitingVersion() {
    if (!canUseServiceWorker() || !navigator.serviceWorker.controller) {
      return;
    }
    if (sessionStorage.getItem(TOOK_OVER) !== null) {
      sessionStorage.removeItem(TOOK_OVER);
      return;
    }
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.waiting) {
      return;
    }
    if (await otherPageOpen()) {
      console.info('Lantern: a new version is ready; it starts once no other page of the game is open.');
      return;
    }
    // Asked right after a navigation, Chromium may hold the hand-over back until the page
    // navigates again; an update check of our own first, which waits for the one that came
    // with the navigation, lets it through at once.
    await Promise.race([registration.update().catch(() => {}), delay(3000)]);
    if (!registration.waiting) {
      return;
    }
    // Listening before asking: the change of worker may arrive before the answer does.
    const changed = new Promise((resolve) =>
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }),
    );
    const answer = await ask(registration.waiting, { type: 'take-over' });
    if (answer !== 'taking-over') {
      console.info('Lantern: a new version is ready; it starts once no other page of the game is open.');
      return;
    }
    // A reload lets the hand-over finish even if it has not yet: the new version answers it.
    await Promise.race([changed, delay(10000)]);
    sessionStorage.setItem(TOOK_OVER, '1');
    location.reload();
    // The reload replaces this page; nothing more of it runs.
    await new Promise(() => {});
  }

  function ask(worker, message) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      const timer = setTimeout(() => resolve(null), 2000);
      channel.port1.onmessage = (event) => {
        clearTimeout(timer);
        resolve(event.data);
      };
      worker.postMessage(message, [channel.port2]);
    });
  }

  function registerServiceWorker() {
    if (!canUseServiceWorker()) {
      console.info('Lantern: no service worker here (it needs http(s) from a secure context), so no offline play.');
      return;
    }
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('Lantern: offline play is unavailable:', error);
    });
  }

  async function main() {
    if (!hasWebGL2()) {
      showNoWebGL();
      return;
    }
    reportStartErrors();
    watchViewport();
    trackAudioContexts();
    resumeAudioOnGestures();
    try {
      await takeWaitingVersion();
    } catch (error) {
      console.warn('Lantern: the waiting version could not take over:', error);
    }
    answerOtherPages();
    registerServiceWorker();
    startGame();
  }

  main();
})();
