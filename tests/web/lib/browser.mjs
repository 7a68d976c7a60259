// The system's Chromium, headless with software WebGL, in a phone's shape, and the few ways a
// test reads and touches the game: its state, its buttons by name, a finger dragged over it.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { REPOSITORY } from './server.mjs';

export const SHOTS = path.join(REPOSITORY, 'build', 'web-test', 'shots');

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const FLAGS = [
  '--headless=new',
  '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader',
  '--disable-gpu-sandbox',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
];

// A setting wins; otherwise the first Chromium on PATH.
export function chromiumPath() {
  if (process.env.LANTERN_CHROMIUM) {
    return process.env.LANTERN_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('No Chromium on PATH: install it (apt-get install chromium) or set LANTERN_CHROMIUM');
}

export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-web-profile-'));
}

// A browser on a profile folder of its own (new and empty unless one is given back, which is
// how a test restarts the browser). Chromium's sandbox cannot run as root, and only there is
// it turned off.
export async function launchPhone({ profile = newProfile(), extraFlags = [], options = PHONE } = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: [...FLAGS, ...extraFlags],
    ...options,
  });
  context.profile = profile;
  return context;
}

// The page of a context with its console gathered: errors are what the tests assert on.
export async function openPage(context) {
  const page = context.pages()[0] || (await context.newPage());
  page.consoleLines = [];
  page.consoleErrors = [];
  page.on('console', (message) => {
    const line = `${message.type()}: ${message.text()}`;
    page.consoleLines.push(line);
    if (message.type() === 'error') {
      page.consoleErrors.push(line);
    }
  });
  page.on('pageerror', (error) => page.consoleErrors.push(`pageerror: ${error.message}`));
  return page;
}

export async function gameState(page) {
  return page.evaluate(() => {
    const game = window.lantern;
    return game && typeof game.ccall === 'function' ? JSON.parse(game.ccall('lantern_state', 'string', [], [])) : null;
  });
}

// Polls the game's state until the condition holds; the error names what was awaited and the
// last state seen.
export async function waitFor(page, what, condition, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await gameState(page).catch(() => null);
    if (state !== null && condition(state)) {
      return state;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(state)}`);
}

export function shows(state, screen) {
  return state.shown.includes(screen);
}

export function findButton(state, screen, name) {
  return state.buttons.find((button) => button.screen === screen && button.name === name) || null;
}

async function canvasOrigin(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left, y: box.top };
  });
}

// The named button once it has come to rest: screens slide and scale in, and a button on the
// way is not where a finger would tap it. At rest is the same place in two different frames
// (a slow software renderer may show one frame to several looks), or any place while the game
// is suspended (an advert in front), when nothing moves and no frame passes.
export async function waitForButton(page, screen, name, seconds = 30) {
  let previous = null;
  const state = await waitFor(page, `${screen}/${name} at rest`, (s) => {
    const button = findButton(s, screen, name);
    if (button === null) {
      previous = null;
      return false;
    }
    if (s.paused) {
      return true;
    }
    if (previous === null || previous.frame === s.frame) {
      previous = previous ?? { frame: s.frame, button };
      return false;
    }
    const still = ['x', 'y', 'w', 'h'].every((key) => button[key] === previous.button[key]);
    previous = { frame: s.frame, button };
    return still;
  }, seconds);
  return findButton(state, screen, name);
}

// Taps the named button where the game says it is, as a finger does.
export async function tap(page, screen, name, seconds = 30) {
  const button = await waitForButton(page, screen, name, seconds);
  const origin = await canvasOrigin(page);
  await page.touchscreen.tap(origin.x + button.x + button.w / 2, origin.y + button.y + button.h / 2);
}

// A finger put down, moved along the points (CSS pixels of the canvas) and lifted, through
// the browser's own touch input.
export async function drag(page, points, stepMilliseconds = 50) {
  const cdp = await page.context().newCDPSession(page);
  const origin = await canvasOrigin(page);
  const at = ([x, y]) => [{ x: origin.x + x, y: origin.y + y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  for (const point of points.slice(1)) {
    await page.waitForTimeout(stepMilliseconds);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(point) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Hiding a page as a phone's browser does when the tab goes to the background: document.hidden
// and visibilityState read hidden, a visibilitychange event is sent, and no animation frame
// runs until the page is visible again, when the held frames run with the time that passed.
// Headless Chromium never hides a page by itself (a second tab or a minimised window leaves
// it visible), so the test sets these, which are all the game can see of it.
export async function emulatePageHiding(context) {
  await context.addInitScript(() => {
    let hidden = false;
    let held = [];
    const realFrame = window.requestAnimationFrame.bind(window);
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    window.requestAnimationFrame = (callback) => {
      if (!hidden) {
        return realFrame(callback);
      }
      held.push(callback);
      return 0;
    };
    window.__lanternSetHidden = (value) => {
      hidden = value;
      document.dispatchEvent(new Event('visibilitychange'));
      if (!hidden) {
        const resumed = held;
        held = [];
        resumed.forEach((callback) => realFrame(callback));
      }
    };
  });
}

export async function setPageHidden(page, hidden) {
  await page.evaluate((value) => window.__lanternSetHidden(value), hidden);
}
