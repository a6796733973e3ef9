// What the web page's browser test and budget run share: the project's own server
// (scripts/serve_web.py, with the compressed files beside each one) for build-web/site/
// on 127.0.0.1 (a port of its own, stopped by the caller), Debian's chromium started
// headless through puppeteer-core with a profile folder of its own, and a look at the
// page's canvas.
import {spawn} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSite = path.resolve(here, '../../build-web/site');
const kServer = path.resolve(here, '../../scripts/serve_web.py');

// Serves a folder as the README says to; cacheControl is every answer's Cache-Control.
export async function serveSite(root = kSite, {cacheControl = 'no-cache'} = {}) {
  const child = spawn('python3', [kServer, '--root', root, '--port', '0', '--quiet', '--cache-control', cacheControl],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  const lines = readline.createInterface({input: child.stdout});
  const url = await new Promise((resolve, reject) => {
    lines.once('line', resolve);
    child.once('exit', (code) => reject(new Error(`serve_web.py ended with ${code}`)));
  });
  lines.close();
  const server = {close: () => child.kill()};
  return {server, url};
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
