// The service worker: the game plays with the server gone, and a new build replaces the old
// one whole, at the next start of a page that is alone, never mixing the two.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gameState, launchPhone, openPage, shows, waitFor } from './lib/browser.mjs';
import { loadToHome, tapUntil, waitForHome } from './lib/game.mjs';
import { BUILD, Server } from './lib/server.mjs';

function workerState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const source = async (name) => (await fetch(name)).text();
    return {
      active: registration?.active?.state ?? null,
      waiting: registration?.waiting?.state ?? null,
      installing: registration?.installing?.state ?? null,
      controlled: navigator.serviceWorker.controller !== null,
      caches: (await caches.keys()).sort(),
      page: await source('start.js'),
    };
  });
}

async function waitForWorker(page, what, condition, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await workerState(page).catch(() => null);
    if (state !== null && condition(state)) {
      return state;
    }
    await page.waitForTimeout(200);
  }
  throw new Error(`waited ${seconds} s for ${what}; last: ${JSON.stringify({ ...state, page: undefined })}`);
}

// Puts a new build in the served folder, as packaging would: the changed files, and the
// worker with its new version and file list. `misList` lists a file under a hash it does not
// have, as when the server's files change under an install.
function publishBuild(folder, { version, changes = {}, misList = null }) {
  const workerFile = path.join(folder, 'sw.js');
  const script = fs.readFileSync(workerFile, 'utf8');
  const listed = /const BUILD = (\{[\s\S]*?\n\});/.exec(script);
  const build = JSON.parse(listed[1]);
  for (const [name, content] of Object.entries(changes)) {
    fs.writeFileSync(path.join(folder, name), content);
    fs.rmSync(path.join(folder, name + '.gz'), { force: true });
    fs.rmSync(path.join(folder, name + '.br'), { force: true });
    build.files[name] = crypto.createHash('sha256').update(content).digest('hex');
  }
  if (misList !== null) {
    build.files[misList] = '0'.repeat(64);
  }
  build.version = version;
  fs.writeFileSync(workerFile, script.replace(listed[1], JSON.stringify(build, null, 2)));
  fs.rmSync(workerFile + '.gz', { force: true });
  fs.rmSync(workerFile + '.br', { force: true });
}

describe('offline play', () => {
  const server = new Server();
  let browser;
  let page;

  before(async () => {
    await server.start();
    browser = await launchPhone();
    page = await openPage(browser);
  });

  after(async () => {
    await browser?.close();
    await server.stop();
  });

  test('after the first visit the game starts and plays with the server stopped', async () => {
    await loadToHome(page, server.origin + '/');
    await waitForWorker(page, 'the worker to keep the game', (state) => state.active === 'activated');
    await server.stop();

    await page.reload();
    await waitForHome(page);
    await tapUntil(page, 'Home', 'SeekButton', 'the boost offer', (state) => shows(state, 'Boost'));
    await tapUntil(page, 'Boost', 'NoThanksButton', 'the match', (state) => shows(state, 'Gameplay') && state.matchTime !== null);
    const start = await gameState(page);
    await page.waitForTimeout(2000);
    const later = await gameState(page);
    assert.ok(later.matchTime < start.matchTime, 'the match clock runs');
    assert.deepEqual(page.consoleErrors, []);
  });
});

describe('a new build', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-builds-'));
  const server = new Server(folder);
  const marker = '\n// the second build\n';
  let browser;
  let page;
  let first;

  before(async () => {
    fs.cpSync(BUILD, folder, { recursive: true });
    await server.start();
    browser = await launchPhone();
    page = await openPage(browser);
    await loadToHome(page, server.origin + '/');
    first = await waitForWorker(page, 'the first build kept', (state) => state.active === 'activated');
  });

  after(async () => {
    await browser?.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('waits while a page of the old one runs, which keeps getting the old files', async () => {
    publishBuild(folder, { version: 'second0000000000', changes: { 'start.js': first.page + marker } });
    await page.reload();
    await waitForHome(page);
    const waiting = await waitForWorker(page, 'the second build installed', (state) => state.waiting === 'installed');
    assert.equal(waiting.page, first.page, 'the running page is answered from its own build');
    assert.deepEqual(waiting.caches, [...first.caches, 'lantern-second0000000000'].sort());
  });

  test('does not take over while another page of the old one is open', async () => {
    const second = await browser.newPage();
    await second.goto(server.origin + '/');
    await page.reload();
    await waitForHome(page);
    const state = await workerState(page);
    await second.close();
    assert.equal(state.page, first.page, 'both pages run the first build');
    assert.equal(state.waiting, 'installed');
  });

  test('takes over at the next start of a lone page, which then runs wholly from it', async () => {
    await page.reload();
    const state = await waitForWorker(page, 'the second build active', (s) => s.waiting === null && s.page.endsWith(marker));
    assert.deepEqual(state.caches, ['lantern-second0000000000'], 'the old build\'s cache is gone');
    await waitForHome(page);
    assert.deepEqual(page.consoleErrors, []);
  });

  test('never installs when a file on the server is not the one its list names', async () => {
    publishBuild(folder, { version: 'third00000000000', misList: 'lantern.data' });
    const outcome = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing;
      if (worker === null) {
        return 'no update found';
      }
      return new Promise((resolve) => {
        const settled = () => ['installed', 'redundant'].includes(worker.state) && resolve(worker.state);
        worker.addEventListener('statechange', settled);
        settled();
      });
    });
    assert.equal(outcome, 'redundant');
    await page.reload();
    await waitForHome(page);
    const state = await workerState(page);
    assert.equal(state.waiting, null);
    assert.deepEqual(state.caches, ['lantern-second0000000000']);
    assert.ok(state.page.endsWith(marker), 'the second build still runs');
  });
});
