// The server and the packaged build as a browser receives them: types, compression, caching
// headers, what is refused, and the manifest with its icons.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { BUILD, REPOSITORY, Server } from './lib/server.mjs';

// A raw request: the path goes out exactly as written ('..' included) and nothing is decoded.
function get(server, requestPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port: server.port, path: requestPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
}

describe('the server', () => {
  const server = new Server();
  before(() => server.start());
  after(() => server.stop());

  test('answers each kind of file with its type, compressed when the browser accepts it', async () => {
    const cases = [
      ['/', 'text/html; charset=utf-8'],
      ['/index.html', 'text/html; charset=utf-8'],
      ['/start.js', 'text/javascript; charset=utf-8'],
      ['/lantern.js', 'text/javascript; charset=utf-8'],
      ['/lantern.wasm', 'application/wasm'],
      ['/lantern.data', 'application/octet-stream'],
      ['/lantern.css', 'text/css; charset=utf-8'],
      ['/manifest.webmanifest', 'application/manifest+json'],
      ['/sw.js', 'text/javascript; charset=utf-8'],
    ];
    for (const [file, type] of cases) {
      const plain = await get(server, file);
      const brotli = await get(server, file, { 'Accept-Encoding': 'gzip, deflate, br' });
      const gzip = await get(server, file, { 'Accept-Encoding': 'gzip;q=1, br;q=0' });
      for (const answer of [plain, brotli, gzip]) {
        assert.equal(answer.status, 200, file);
        assert.equal(answer.headers['content-type'], type, file);
        assert.equal(answer.headers['cache-control'], 'no-cache', file);
        assert.equal(answer.headers.vary, 'Accept-Encoding', file);
      }
      assert.equal(plain.headers['content-encoding'], undefined, file);
      assert.equal(brotli.headers['content-encoding'], 'br', file);
      assert.equal(gzip.headers['content-encoding'], 'gzip', file);
      assert.ok(brotli.body.length < plain.body.length && gzip.body.length < plain.body.length, file);
    }
  });

  test('answers a repeated request with 304 while the file is unchanged', async () => {
    const first = await get(server, '/lantern.wasm', { 'Accept-Encoding': 'br' });
    const again = await get(server, '/lantern.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    const otherCoding = await get(server, '/lantern.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(otherCoding.status, 200, 'an ETag names one coding of the file');
  });

  test('refuses paths out of the folder, folders and unknown files', async () => {
    for (const refused of ['/../README.md', '/%2e%2e/README.md', '/icons/..%2f..%2fREADME.md', '/icons/', '/icons', '/nothing.js', '/%00']) {
      const answer = await get(server, refused);
      assert.equal(answer.status, 404, refused);
      assert.ok(!answer.body.toString().includes('Lantern is a casual'), refused);
    }
  });

  test('listens on 127.0.0.1 only', async () => {
    // Another loopback address of this machine: a server on every interface would answer it.
    const refused = await new Promise((resolve) => {
      const socket = net.connect({ host: '127.0.0.2', port: server.port });
      socket.on('connect', () => {
        socket.destroy();
        resolve(false);
      });
      socket.on('error', () => resolve(true));
    });
    assert.ok(refused, 'a connection to 127.0.0.2 is refused');
  });
});

describe('the server on a folder with symbolic links', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-serve-'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<!DOCTYPE html><title>fixture</title>');
  fs.symlinkSync(path.join(REPOSITORY, 'README.md'), path.join(folder, 'out.txt'));
  fs.symlinkSync(path.join(folder, 'index.html'), path.join(folder, 'in.html'));
  fs.writeFileSync(path.join(folder, 'page.js'), 'let page;');
  fs.symlinkSync(path.join(REPOSITORY, 'README.md'), path.join(folder, 'page.js.gz'));
  const server = new Server(folder);
  before(() => server.start());
  after(async () => {
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('follows a link that stays inside and refuses one that leads out', async () => {
    assert.equal((await get(server, '/in.html')).status, 200);
    assert.equal((await get(server, '/out.txt')).status, 404);
    const compressed = await get(server, '/page.js', { 'Accept-Encoding': 'gzip' });
    assert.equal(compressed.body.toString(), 'let page;', 'a compressed copy that links out is not used');
  });
});

describe('the manifest', () => {
  const server = new Server();
  before(() => server.start());
  after(() => server.stop());

  test('makes the game installable: name, portrait, full screen, colours and icons that load', async () => {
    const manifest = JSON.parse((await get(server, '/manifest.webmanifest')).body);
    assert.equal(manifest.name, 'Lantern');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.start_url, './');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);

    const icons = manifest.icons.map((icon) => [icon.sizes, icon.purpose]);
    for (const wanted of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      assert.ok(icons.some(([sizes, purpose]) => sizes === wanted[0] && purpose === wanted[1]), `an icon ${wanted}`);
    }
    const page = (await get(server, '/')).body.toString();
    const appleIcon = /<link rel="apple-touch-icon" sizes="(\d+)x\d+" href="([^"]+)"/.exec(page);
    assert.ok(appleIcon, 'the page names an apple-touch-icon');
    const all = [...manifest.icons, { src: appleIcon[2], sizes: `${appleIcon[1]}x${appleIcon[1]}`, type: 'image/png' }];
    for (const icon of all) {
      const answer = await get(server, '/' + icon.src);
      assert.equal(answer.status, 200, icon.src);
      assert.equal(answer.headers['content-type'], icon.type, icon.src);
      const png = PNG.sync.read(answer.body);
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
  });

  test('the service worker lists every file of the build under the build\'s version', async () => {
    const script = (await get(server, '/sw.js')).body.toString();
    const build = JSON.parse(/const BUILD = (\{[\s\S]*?\n\});/.exec(script)[1]);
    assert.match(build.version, /^[0-9a-f]{16}$/);
    const served = fs
      .readdirSync(BUILD, { recursive: true })
      .map((name) => name.split(path.sep).join('/'))
      .filter((name) => fs.statSync(path.join(BUILD, name)).isFile() && !/\.(gz|br)$/.test(name) && name !== 'sw.js');
    assert.deepEqual(Object.keys(build.files).sort(), served.sort());
  });
});
