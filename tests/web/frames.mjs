// Frame figures of a whole match in headless Chromium (software WebGL) beside the desktop build
// under Mesa's software renderer, on the same level at the same size, in one run (not a test;
// run it after tools/web/build.sh and tools/build.sh default):
//   node tests/web/frames.mjs [--level L] [--role seek|hide] [--frames N] [--size WxH]
// Both sides play the match at once from the same seed on fixed frames and count a frame from
// the start of its step until its drawing has been carried out (the desktop by its buffer swap,
// the page by reading a pixel back); the first frames are not counted. Prints each side's
// median and p99, the ratio of the medians, and the page's time outside drawing.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { launchPhone, newProfile, openPage } from './lib/browser.mjs';
import { REPOSITORY, Server } from './lib/server.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const level = option('--level', '1');
const role = option('--role', 'seek');
const frames = option('--frames', '1200');
const [width, height] = option('--size', '540x960').split('x').map(Number);
const gameArguments = ['--match', role, '--level', level, '--bench-frames', frames];

function desktopFigures() {
  const lantern = path.join(REPOSITORY, 'build', 'default', 'app', 'lantern');
  const store = path.join(newProfile(), 'prefs.db');
  const output = execFileSync(
    'xvfb-run',
    ['-a', '-s', '-screen 0 1280x1024x24', lantern, ...gameArguments, '--store', store],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] },
  );
  const times = /frame time median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(output);
  const cpu = /cpu time outside drawing median ([\d.]+) ms/.exec(output);
  const calls = /draw calls (\d+)/.exec(output);
  return { medianMs: Number(times[1]), p99Ms: Number(times[2]), cpuOutsideDrawingMs: Number(cpu[1]), drawCalls: Number(calls[1]) };
}

async function pageFigures(server) {
  // The desktop's window size at one drawable pixel per CSS pixel, in place of a phone's shape.
  const context = await launchPhone({ options: { viewport: { width, height }, deviceScaleFactor: 1 } });
  try {
    const page = await openPage(context);
    const query = gameArguments.map((value) => 'arg=' + encodeURIComponent(value)).join('&');
    await page.goto(`${server.origin}/?${query}`);
    const text = await page.waitForFunction(
      () => {
        const game = window.lantern;
        const figures = game && typeof game.ccall === 'function' ? game.ccall('lantern_benchmark', 'string', [], []) : 'null';
        return figures !== 'null' ? figures : false;
      },
      null,
      { timeout: 600000, polling: 500 },
    );
    return JSON.parse(await text.jsonValue());
  } finally {
    await context.close();
  }
}

const server = new Server();
await server.start();
try {
  const desktop = desktopFigures();
  const web = await pageFigures(server);
  console.log(`level ${level}, ${role}, ${frames} frames at ${width}x${height}`);
  console.log(`desktop (Mesa): median ${desktop.medianMs.toFixed(2)} ms, p99 ${desktop.p99Ms.toFixed(2)} ms, ` +
    `outside drawing ${desktop.cpuOutsideDrawingMs.toFixed(3)} ms, ${desktop.drawCalls} draw calls`);
  console.log(`page (SwiftShader): median ${web.medianMs.toFixed(2)} ms, p99 ${web.p99Ms.toFixed(2)} ms, ` +
    `outside drawing ${web.cpuOutsideDrawingMs.toFixed(3)} ms, ${web.drawCalls} draw calls, heap ${web.heapMB.toFixed(1)} MB`);
  console.log(`page / desktop: median ${(web.medianMs / desktop.medianMs).toFixed(2)}x, p99 ${(web.p99Ms / desktop.p99Ms).toFixed(2)}x`);
} finally {
  await server.stop();
}
