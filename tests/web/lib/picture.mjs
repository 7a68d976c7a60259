// Screenshots of the game, saved for a person to look at and checked for having been drawn:
// a blank, black or one-colour canvas is the usual face of a renderer that failed.
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { SHOTS } from './browser.mjs';

// Colours are counted in 4-bit steps per channel, so that shading noise does not count.
function histogram(png) {
  const counts = new Map();
  for (let i = 0; i < png.data.length; i += 4) {
    const key = ((png.data[i] >> 4) << 8) | ((png.data[i + 1] >> 4) << 4) | (png.data[i + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return counts;
}

export function drawnPicture(bytes) {
  const png = PNG.sync.read(bytes);
  const counts = histogram(png);
  const pixels = png.width * png.height;
  const largest = Math.max(...counts.values());
  return { colours: counts.size, largestShare: largest / pixels, width: png.width, height: png.height };
}

// Saves the canvas as build/web-test/shots/NAME.png and throws unless it shows a drawn
// picture: several colours, none covering nearly all of it.
export async function shot(page, name) {
  fs.mkdirSync(SHOTS, { recursive: true });
  const file = path.join(SHOTS, `${name}.png`);
  const bytes = await page.locator('#canvas').screenshot({ path: file });
  const picture = drawnPicture(bytes);
  if (picture.colours < 8 || picture.largestShare > 0.97) {
    throw new Error(`${file} looks undrawn: ${picture.colours} colours, one covers ${(100 * picture.largestShare).toFixed(1)} %`);
  }
  return picture;
}
