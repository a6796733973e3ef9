// The web page's budgets, measured and printed: the whole download compressed (gzip and
// brotli, every file of build-web/site/; at most 2 MB, the one budget that fails the
// run, as it does not depend on the machine), the first board on the screen in headless
// chromium (a fresh profile each time: no cache, no service worker; median of three),
// and new level-1 games in WebAssembly against the same games natively
// (build-web/keza_budget_native, made by scripts/test_web.sh).
import {readdir, readFile, stat} from 'node:fs/promises';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import zlib from 'node:zlib';
import {serveSite, launchBrowser, kSite} from './harness.mjs';

const kSizeBudget = 2 * 1024 * 1024;
const kFirstBoardBudget = 1000;
const kSpeedRatioBudget = 3;
const kBuild = path.dirname(kSite);

async function files(folder) {
  const found = [];
  for (const entry of await readdir(folder, {withFileTypes: true})) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) found.push(...await files(full)); else found.push(full);
  }
  return found;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let raw = 0;
let gzip = 0;
let brotli = 0;
for (const file of await files(kSite)) {
  const bytes = await readFile(file);
  raw += bytes.length;
  gzip += zlib.gzipSync(bytes, {level: 9}).length;
  brotli += zlib.brotliCompressSync(bytes).length;
}
const wasm = (await stat(path.join(kSite, 'keza.wasm'))).size;

const site = await serveSite(kBuild);
const chromium = await launchBrowser();
const firstBoards = [];
let ratio = null;
let wasmGame = null;
let nativeGame = null;
try {
  for (let run = 0; run < 3; run++) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(site.url + 'site/');
    await page.waitForFunction(() => window.keza && window.keza.firstFrameAt, {timeout: 20000});
    firstBoards.push(await page.evaluate(() => window.keza.firstFrameAt));
    await context.close();
  }

  const page = await chromium.browser.newPage();
  const printed = new Promise((resolve) => {
    page.on('workercreated', (worker) => worker.on('console', (message) => {
      const match = /^ms_per_game ([0-9.]+)/.exec(message.text());
      if (match) resolve(Number(match[1]));
    }));
  });
  await page.goto(site.url + 'site/font/README.md');
  await page.evaluate(() => { window.budget = new Worker('/keza_budget.js'); });
  wasmGame = await printed;
  const native = execFileSync(path.join(kBuild, 'keza_budget_native'), {encoding: 'utf8'});
  nativeGame = Number(/ms_per_game ([0-9.]+)/.exec(native)[1]);
  ratio = wasmGame / nativeGame;
} finally {
  await chromium.close();
  site.server.close();
}

const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
const verdict = (ok) => (ok ? 'within budget' : 'OVER BUDGET');
console.log(`download: ${kib(raw)} raw (keza.wasm ${kib(wasm)}), ${kib(gzip)} gzip, ${kib(brotli)} brotli: ` +
            verdict(gzip <= kSizeBudget));
console.log(`first board: ${firstBoards.map((ms) => ms.toFixed(0)).join(', ')} ms, median ` +
            `${median(firstBoards).toFixed(0)} ms: ${verdict(median(firstBoards) < kFirstBoardBudget)}`);
console.log(`new level-1 game: ${wasmGame.toFixed(2)} ms in WebAssembly, ${nativeGame.toFixed(2)} ms native, ` +
            `${ratio.toFixed(2)}x: ${verdict(ratio <= kSpeedRatioBudget)}`);
if (gzip > kSizeBudget) process.exit(1);
