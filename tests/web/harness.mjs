// What the web page's browser test and budget run share: a static server for
// build-web/site/ on 127.0.0.1 (a port of its own, stopped by the caller), Debian's
// chromium started headless through puppeteer-core with a profile folder of its own,
// and a look at the page's canvas.
import {createServer} from 'node:http';
import {readFile, mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSite = path.resolve(here, '../../build-web/site');
const kTypes = {
  '.html': 'text/html; charset=utf-8', '.htm': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8', '.md': 'text/plain; charset=utf-8',
};

// Serves the site as a plain static host would: files only, no special headers.
export async function serveSite(root = kSite) {
  const server = createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

export async function launchBrowser() {
  const profile = await mkdtemp(path.join(tmpdir(), 'keza-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args,
                                          protocolTimeout: 60000});
  const close = async () => {
    await browser.close();
    await rm(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

// The canvas's pixels in device-screen coordinates: [r, g, b] at (x, y).
export async function screenPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return {width: canvas.width, height: canvas.height, data: Array.from(data)};
  });
}

export function pixel(shot, x, y) {
  const at = (y * shot.width + x) * 4;
  return [shot.data[at], shot.data[at + 1], shot.data[at + 2]];
}

// Page coordinates of a device-screen point (the middle of its pixel).
export async function pagePoint(page, x, y) {
  return page.evaluate((sx, sy) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {x: box.left + (sx + 0.5) * box.width / canvas.width, y: box.top + (sy + 0.5) * box.height / canvas.height};
  }, x, y);
}

export async function tap(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

// Waits until the program has shown more frames than before, waits for input again,
// and no frame has come for a while (the last one may follow its wait).
export async function settle(page, framesBefore, timeout = 15000) {
  await page.waitForFunction(
      (before) => window.keza && window.keza.frames > before && !window.keza.busy &&
                  performance.now() - window.keza.lastFrameAt > 150,
      {timeout, polling: 25}, framesBefore);
}
