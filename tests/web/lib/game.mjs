// The game's own steps as a player takes them: the screens and buttons are the content's
// (content/UI/*.json), their places are what the game reports in its state.
import { shows, tap, waitFor, waitForButton } from './browser.mjs';

export async function loadToHome(page, url, seconds = 90) {
  await page.goto(url);
  return waitForHome(page, seconds);
}

// The home screen, shown, at rest and taking taps.
export async function waitForHome(page, seconds = 90) {
  await waitForButton(page, 'Home', 'SeekButton', seconds);
  return waitFor(page, 'the home screen', (state) => shows(state, 'Home') && !state.paused && state.advert === null, seconds);
}

// Taps a button again while the change it makes has not come: a popup ignores its buttons
// while it animates in, which the state does not tell. An advert in front is closed first.
export async function tapUntil(page, screen, name, what, condition, tries = 6) {
  for (let attempt = 1; attempt <= tries; ++attempt) {
    if ((await waitFor(page, 'the game', () => true)).advert !== null) {
      await closeAdvert(page);
      await waitFor(page, 'the advert closed', (s) => s.advert === null);
    }
    await tap(page, screen, name);
    try {
      return await waitFor(page, what, condition, 3);
    } catch (error) {
      if (attempt === tries) {
        throw error;
      }
    }
  }
  return null;
}

// Closes the full-screen advert in front (the test network's stand-in) by its close button.
export async function closeAdvert(page) {
  await tap(page, 'Advert', 'Close');
}

// Waits for the match to end, closing the advert that may come before the result screen;
// returns 'Win' or 'Lose'.
export async function waitForResult(page, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const state = await waitFor(page, 'the end of the match', (s) => s.advert !== null || shows(s, 'Win') || shows(s, 'Lose'), seconds);
    if (state.advert !== null) {
      await closeAdvert(page);
      await waitFor(page, 'the advert closed', (s) => s.advert === null);
      continue;
    }
    return shows(state, 'Win') ? 'Win' : 'Lose';
  }
  throw new Error(`no result screen within ${seconds} s`);
}
