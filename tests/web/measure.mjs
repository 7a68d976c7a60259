// Figures of the web build, measured in headless Chromium on the loopback address (not a test;
// run it after tools/web/build.sh):
//   node tests/web/measure.mjs [--runs N]
// - the download as served: the bytes that crossed the network for a first visit (compressed
//   as the server answered them), and per file;
// - cold load (a new profile, nothing cached) and warm load (the service worker answers) to an
//   interactive home screen: from the navigation's start to the first frame at which the home
//   screen's Seek button stands still, measured in the page; the medians, and what is left of
//   them beyond the screens' own motion (the loading bar's first half takes 1 s, the home screen
//   slides in for 0.5 s);
// - the wasm heap's peak over a whole loop (start-up, the shop, a match, the result, the next
//   home), read as the size of the module's memory (HEAP8.length), which only grows.
import { gameState, launchPhone, openPage, shows } from './lib/browser.mjs';
import { loadToHome, tapUntil, waitForHome, waitForResult } from './lib/game.mjs';
import { Server } from './lib/server.mjs';

const SCREENS_OWN_MOTION_MS = 1500;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Milliseconds from the navigation's start to the first frame with the home screen at rest.
function timeToInteractiveHome(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        let previous = null;
        const look = () => {
          const game = window.lantern;
          const state = game && typeof game.ccall === 'function' ? JSON.parse(game.ccall('lantern_state', 'string', [], [])) : null;
          const seek = state && state.shown.includes('Home') ? state.buttons.find((b) => b.screen === 'Home' && b.name === 'SeekButton') : null;
          if (seek && previous && state.frame !== previous.frame && seek.x === previous.seek.x && seek.y === previous.seek.y) {
            resolve(performance.now());
            return;
          }
          if (seek && (!previous || state.frame !== previous.frame)) {
            previous = { frame: state.frame, seek };
          }
          requestAnimationFrame(look);
        };
        look();
      }),
  );
}

async function coldLoad(server) {
  const browser = await launchPhone();
  const page = await openPage(browser);
  const cdp = await browser.newCDPSession(page);
  await cdp.send('Network.enable');
  const files = new Map();
  cdp.on('Network.responseReceived', (event) => files.set(event.requestId, { url: event.response.url, bytes: 0, encoding: event.response.headers['content-encoding'] || event.response.headers['Content-Encoding'] || '' }));
  cdp.on('Network.loadingFinished', (event) => {
    const file = files.get(event.requestId);
    if (file) {
      file.bytes = event.encodedDataLength;
    }
  });
  await page.goto(server.origin + '/', { waitUntil: 'commit' });
  const milliseconds = await timeToInteractiveHome(page);
  return { browser, page, milliseconds, files: [...files.values()] };
}

async function warmLoad(page, server) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.goto(server.origin + '/', { waitUntil: 'commit' });
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  if (!controlled) {
    throw new Error('the warm load was not answered by the service worker');
  }
  return timeToInteractiveHome(page);
}

async function heapPeak(page, server) {
  let peak = 0;
  const sample = async () => {
    const bytes = await page.evaluate(() => (window.lantern && window.lantern.HEAP8 ? window.lantern.HEAP8.length : 0)).catch(() => 0);
    peak = Math.max(peak, bytes);
  };
  const timer = setInterval(sample, 250);
  try {
    await loadToHome(page, server.origin + '/');
    await tapUntil(page, 'Home', 'SkinButton', 'the shop', (state) => shows(state, 'Skin'));
    await tapUntil(page, 'Skin', 'CloseButton', 'the shop closed', (state) => !shows(state, 'Skin'));
    await tapUntil(page, 'Home', 'SeekButton', 'the boost offer', (state) => shows(state, 'Boost'));
    await tapUntil(page, 'Boost', 'NoThanksButton', 'the match', (state) => shows(state, 'Gameplay') && state.matchTime !== null);
    const verdict = await waitForResult(page);
    await tapUntil(page, verdict, verdict === 'Win' ? 'NextButton' : 'ReplayButton', 'the next level', (state) => !shows(state, verdict));
    await waitForHome(page);
    await sample();
  } finally {
    clearInterval(timer);
  }
  return { peak, level: (await gameState(page)).level };
}

async function main() {
  const runsAt = process.argv.indexOf('--runs');
  const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;
  const server = await new Server().start();
  const cold = [];
  const warm = [];
  let download = null;
  try {
    for (let run = 0; run < runs; ++run) {
      const first = await coldLoad(server);
      cold.push(first.milliseconds);
      download = download ?? first.files;
      warm.push(await warmLoad(first.page, server));
      if (run === runs - 1) {
        const heap = await heapPeak(first.page, server);
        console.log(`wasm heap peak over a whole loop: ${(heap.peak / 1048576).toFixed(1)} MB (HEAP8.length)`);
      }
      await first.browser.close();
    }
  } finally {
    await server.stop();
  }
  const total = download.reduce((sum, file) => sum + file.bytes, 0);
  console.log(`download of a first visit as served: ${(total / 1048576).toFixed(2)} MB in ${download.length} files`);
  for (const file of download.sort((a, b) => b.bytes - a.bytes).slice(0, 6)) {
    console.log(`  ${new URL(file.url).pathname.padEnd(24)} ${String(file.bytes).padStart(9)} bytes ${file.encoding}`);
  }
  const report = (name, values) => {
    const middle = median(values);
    console.log(`${name} load to an interactive home: median ${middle.toFixed(0)} ms over ${values.length} runs ` + `(${values.map((v) => v.toFixed(0)).join(', ')}), ${(middle - SCREENS_OWN_MOTION_MS).toFixed(0)} ms beyond the screens' own motion`);
  };
  report('cold', cold);
  report('warm', warm);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
