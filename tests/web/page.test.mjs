// The page around the game: the canvas's size in every shape of window, and the page that a
// browser without WebGL 2 gets instead of a blank canvas.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PHONE, SHOTS, launchPhone, openPage } from './lib/browser.mjs';
import { Server } from './lib/server.mjs';

describe('the page', () => {
  const server = new Server();
  before(() => server.start());
  after(() => server.stop());

  test('fills a portrait window and letterboxes any other to the largest 9:16 rectangle', async () => {
    const browser = await launchPhone();
    try {
      const page = await openPage(browser);
      await page.goto(server.origin + '/');
      // viewport, then the canvas's CSS rectangle: left, top, width, height
      const cases = [
        [[390, 844], [0, 0, 390, 844]], // a phone in portrait, taller than 9:16
        [[360, 640], [0, 0, 360, 640]], // exactly 9:16
        [[844, 390], [313, 0, 219, 390]], // the same phone on its side
        [[1280, 720], [438, 0, 405, 720]], // a desktop window
        [[768, 1024], [96, 0, 576, 1024]], // a tablet in portrait, wider than 9:16
      ];
      for (const [[width, height], expected] of cases) {
        await page.setViewportSize({ width, height });
        // The page refits on the resize event, which comes a moment after the new size.
        await page
          .waitForFunction((box) => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return Math.round(r.width) === box[2] && Math.round(r.height) === box[3];
          }, expected, { timeout: 2000 })
          .catch(() => {});
        const layout = await page.evaluate(() => {
          const box = document.getElementById('canvas').getBoundingClientRect();
          const scroller = document.scrollingElement;
          return {
            box: [box.left, box.top, box.width, box.height].map(Math.round),
            scrolls: scroller.scrollHeight > window.innerHeight || scroller.scrollWidth > window.innerWidth,
            background: getComputedStyle(document.body).backgroundColor,
          };
        });
        assert.deepEqual(layout.box, expected, `${width}x${height}`);
        assert.equal(layout.scrolls, false, `${width}x${height} does not scroll`);
        assert.equal(layout.background, 'rgb(77, 153, 242)', 'the game\'s blue around the canvas');
      }
      const touch = await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).touchAction);
      assert.equal(touch, 'none', 'no browser gesture over the canvas');
    } finally {
      await browser.close();
    }
  });

  test('a game file that cannot be downloaded gets a clear line, not a stalled one', async () => {
    // No service worker: it would answer from its cache, past the refused downloads.
    const browser = await launchPhone({ options: { ...PHONE, serviceWorkers: 'block' } });
    try {
      for (const file of ['lantern.js', 'lantern.wasm', 'lantern.data']) {
        const page = await openPage(browser);
        await page.route('**/' + file, (route) => route.fulfill({ status: 404, body: 'gone' }));
        await page.goto(server.origin + '/');
        await page.waitForSelector('#status.failed', { state: 'visible', timeout: 20000 }).catch(() => assert.fail(`no failure line for ${file}`));
        assert.match(await page.textContent('#status'), /could not .*Reload the page to try again/, file);
        assert.equal(await page.evaluate(() => document.getElementById('canvas').classList.contains('running')), false, file);
        await page.unrouteAll();
      }
    } finally {
      await browser.close();
    }
  });

  test('a game that cannot start says so, instead of showing an empty canvas', async () => {
    const browser = await launchPhone();
    try {
      const page = await openPage(browser);
      // An option that only the desktop takes: the game refuses it and stops before its first frame.
      await page.goto(server.origin + '/?arg=--headless');
      await page.waitForSelector('#status.failed', { state: 'visible', timeout: 30000 }).catch(() => assert.fail('no failure line'));
      assert.match(await page.textContent('#status'), /could not start .*Reload the page to try again/);
      assert.equal(await page.evaluate(() => document.getElementById('canvas').classList.contains('running')), false);
      assert.ok(page.consoleErrors.some((line) => line.includes('a page takes only')), page.consoleErrors.join('\n'));
    } finally {
      await browser.close();
    }
  });

  test('a browser without WebGL 2 gets a page that says so, and the game is never fetched', async () => {
    const browser = await launchPhone({ extraFlags: ['--disable-webgl2'] });
    try {
      const page = await openPage(browser);
      const fetched = [];
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      await page.goto(server.origin + '/');
      await page.waitForSelector('#no-webgl', { state: 'visible' });
      const notice = await page.textContent('#no-webgl');
      assert.match(notice, /needs WebGL\s2/);
      assert.match(notice, /current browser/);
      assert.match(notice, /hardware acceleration/);
      assert.equal(await page.isVisible('#canvas'), false);
      assert.deepEqual(fetched.filter((name) => name.startsWith('/lantern.')), ['/lantern.css']);
      fs.mkdirSync(SHOTS, { recursive: true });
      await page.screenshot({ path: path.join(SHOTS, 'no-webgl2.png') });
      assert.deepEqual(page.consoleErrors, []);
    } finally {
      await browser.close();
    }
  });
});
