// The whole game in a phone's browser, played by touch: start-up, a match from the home
// screen to the next level's home, the shop and the settings, and what a reload and a
// browser restart keep.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { drag, emulatePageHiding, gameState, launchPhone, openPage, setPageHidden, shows, tap, waitFor, waitForButton } from './lib/browser.mjs';
import { loadToHome, tapUntil, waitForHome, waitForResult } from './lib/game.mjs';
import { shot } from './lib/picture.mjs';
import { REPOSITORY, Server } from './lib/server.mjs';

// A finger circling the lower half of the screen, where the floating joystick takes it.
function circle(centreX, centreY, radius, steps) {
  const points = [[centreX, centreY]];
  for (let i = 0; i <= steps; ++i) {
    const angle = (2 * Math.PI * i) / steps;
    points.push([centreX + radius * Math.cos(angle), centreY + radius * Math.sin(angle)]);
  }
  return points;
}

// The hider skin that the shop sells for the fewest coins, from the game's own catalogue.
function cheapestHiderSkin() {
  const catalogue = JSON.parse(fs.readFileSync(path.join(REPOSITORY, 'content', 'SkinDatabase.json'), 'utf8'));
  const forCoins = catalogue.HiderSkin.filter((skin) => skin.SkinUnlockType === 'Coin' && skin.Price > 0);
  return forCoins.reduce((cheapest, skin) => (skin.Price < cheapest.Price ? skin : cheapest));
}

// The saved progress as the game keeps it in the page's storage: one item, one JSON document.
const STORE_ITEM = 'lantern.preferences';

function storedValues(page) {
  return page.evaluate((item) => JSON.parse(window.localStorage.getItem(item)).values, STORE_ITEM);
}

async function waitForStored(page, key, wanted, seconds = 5) {
  const end = Date.now() + seconds * 1000;
  let values = null;
  while (Date.now() < end) {
    values = await storedValues(page);
    if (values[key] === wanted) {
      return;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`${key} stays ${values?.[key]}, not ${wanted}`);
}

// A test that follows another starts from the home screen, whatever the other left behind.
async function reloadToHome(page) {
  await page.reload();
  return waitForHome(page);
}

describe('the game in a phone browser', () => {
  const server = new Server();
  let browser;
  let page;

  before(async () => {
    await server.start();
    browser = await launchPhone();
    await emulatePageHiding(browser);
    page = await openPage(browser);
  });

  after(async () => {
    await browser?.close();
    await server.stop();
  });

  test('starts with the loading bar, then the home screen, and logs no error', async () => {
    await page.goto(server.origin + '/');
    await waitFor(page, 'the loading screen', (state) => shows(state, 'Loading'));
    await shot(page, 'loading');
    await waitForHome(page);
    await shot(page, 'home');
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { css: [box.width, box.height], buffer: [element.width, element.height] };
    });
    assert.deepEqual(canvas.css, [390, 844], 'the canvas fills a portrait phone');
    assert.deepEqual(canvas.buffer, [1170, 2532], 'the game draws at the pixel ratio');
    assert.deepEqual(page.consoleErrors, []);
  });

  test('the first touch lets every suspended sound context play', async () => {
    const before = await page.evaluate(async () => {
      window.quietContext = new AudioContext();
      await window.quietContext.suspend();
      return [window.quietContext.state, Boolean(window.lantern.SDL2 && window.lantern.SDL2.audioContext)];
    });
    assert.deepEqual(before, ['suspended', true], 'a suspended context, and the game\'s own');
    const origin = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    // An empty spot of the home screen.
    await page.touchscreen.tap(origin.x + origin.width / 2, origin.y + origin.height * 0.4);
    await page.waitForFunction(() => window.quietContext.state === 'running' && window.lantern.SDL2.audioContext.state === 'running');
  });

  test('plays a whole loop by touch: seek, the boost offer, a steered match, the result, the next home', async () => {
    const before = await waitForHome(page);
    await tapUntil(page, 'Home', 'SeekButton', 'the boost offer', (state) => shows(state, 'Boost'));
    await shot(page, 'boost');
    await tapUntil(page, 'Boost', 'NoThanksButton', 'the match', (state) => shows(state, 'Gameplay') && state.matchTime !== null);
    await shot(page, 'match-start');

    // The seeker may move once the preparation countdown is over.
    await page.waitForTimeout(5500);
    await drag(page, circle(195, 640, 80, 60), 60);
    await shot(page, 'match');

    const verdict = await waitForResult(page);
    await shot(page, verdict === 'Win' ? 'win' : 'lose');
    const next = verdict === 'Win' ? 'NextButton' : 'ReplayButton';
    await tapUntil(page, verdict, next, 'the loading screen', (state) => shows(state, 'Loading') || shows(state, 'Home'));
    const home = await waitForHome(page);
    await shot(page, 'next-home');
    assert.equal(home.level, verdict === 'Win' ? before.level + 1 : before.level);
    assert.ok(home.coins >= before.coins, `coins ${before.coins} -> ${home.coins}`);
    assert.deepEqual(page.consoleErrors, []);
  });

  test('a hidden page stops the match clock and a visible one starts it again', async () => {
    await reloadToHome(page);
    await tapUntil(page, 'Home', 'HideButton', 'the boost offer', (state) => shows(state, 'Boost'));
    await tapUntil(page, 'Boost', 'NoThanksButton', 'the match', (state) => shows(state, 'Gameplay') && state.matchTime !== null);
    await page.waitForTimeout(1000);

    await setPageHidden(page, true);
    const hidden = await waitFor(page, 'the game to stop', (state) => state.paused);
    await page.waitForTimeout(3000);
    const stillHidden = await gameState(page);
    await setPageHidden(page, false);
    const shown = await waitFor(page, 'the game to go on', (state) => !state.paused);
    await waitFor(page, 'the game to run again', (state) => state.time > shown.time + 0.5, 15);

    // The game clock has the precision; the match clock counts whole seconds.
    assert.equal(stillHidden.time, hidden.time, 'no game time passes while hidden');
    assert.equal(stillHidden.matchTime, hidden.matchTime, 'the match clock stands while hidden');
    assert.ok(shown.time - hidden.time < 0.5, `the 3 s hidden do not count: ${hidden.time} -> ${shown.time}`);
    assert.deepEqual(page.consoleErrors, []);
  });

  test('opens the shop and the settings and closes them', async () => {
    await reloadToHome(page);
    await tapUntil(page, 'Home', 'SkinButton', 'the shop', (state) => shows(state, 'Skin'));
    await page.waitForTimeout(500);
    await shot(page, 'shop');
    await tapUntil(page, 'Skin', 'CloseButton', 'the shop closed', (state) => !shows(state, 'Skin'));

    await tapUntil(page, 'Home', 'SettingButton', 'the settings', (state) => shows(state, 'Setting'));
    await waitForButton(page, 'Setting', 'SoundButton');
    await shot(page, 'settings');
    // The sound switch turns off and on again, each change saved at once.
    for (const wanted of [0, 1]) {
      await tap(page, 'Setting', 'SoundButton');
      await waitForStored(page, 'IsSFXOn', wanted);
    }
    await tapUntil(page, 'Setting', 'CloseButton', 'the settings closed', (state) => !shows(state, 'Setting'));
    assert.deepEqual(page.consoleErrors, []);
  });

  test('a reload right after a purchase keeps it', async () => {
    const skin = cheapestHiderSkin();
    const coins = skin.Price + 25;
    // Coins for the purchase, written into the saved progress as the game itself stores them,
    // before the next load's game reads them (and once only: the flag lasts the tab's session).
    await page.context().addInitScript(
      ([item, coins]) => {
        if (window.sessionStorage.getItem('lantern-test-coins') !== null) {
          return;
        }
        window.sessionStorage.setItem('lantern-test-coins', 'written');
        const document = JSON.parse(window.localStorage.getItem(item));
        document.values.NumCoin = coins;
        window.localStorage.setItem(item, JSON.stringify(document));
      },
      [STORE_ITEM, coins],
    );
    assert.equal((await loadToHome(page, server.origin + '/')).coins, coins);

    await tapUntil(page, 'Home', 'SkinButton', 'the shop', (state) => shows(state, 'Skin'));
    // The shop opens on the hider page, its slots in the catalogue's shop order; once the first
    // is at rest, the shop has scaled in.
    await waitForButton(page, 'Skin', 'SkinSlot');
    const slots = (await gameState(page)).buttons.filter((b) => b.screen === 'Skin' && b.name === 'SkinSlot');
    const slot = slots[skin.ShopPos];
    const origin = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    await page.touchscreen.tap(origin.x + slot.x + slot.w / 2, origin.y + slot.y + slot.h / 2);
    await waitFor(page, 'the purchase', (state) => state.coins === coins - skin.Price, 10);
    await page.reload();

    const after = await waitForHome(page);
    const stored = await storedValues(page);
    assert.equal(after.coins, coins - skin.Price);
    assert.equal(stored.CurHiderSkin, skin.Id, 'the bought skin is the chosen one');
    assert.equal(JSON.parse(stored.CurUnlockHiderSkin).Data[skin.Id], 1, 'the bought skin is owned');
    assert.deepEqual(page.consoleErrors, []);
  });

  test('a reload and a browser restart keep coins and level', async () => {
    const before = await waitForHome(page);
    await page.reload();
    const reloaded = await waitForHome(page);
    assert.deepEqual([reloaded.coins, reloaded.level], [before.coins, before.level]);

    const profile = browser.profile;
    await browser.close();
    browser = await launchPhone({ profile });
    page = await openPage(browser);
    const restarted = await loadToHome(page, server.origin + '/');
    assert.deepEqual([restarted.coins, restarted.level], [before.coins, before.level]);
  });
});
