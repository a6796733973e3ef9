// The web page's budgets and figures, measured and printed: the whole download as the
// server sends it (every file of build-web/site/ raw, and the brotli and gzip copies the
// build writes beside them; at most 2 MB of gzip, the one budget that fails the run, as
// it does not depend on the machine), the first board on the screen in headless
// chromium cold (a fresh profile: no cache, no service worker), warm (the service
// worker's copy, no snapshot) and from a snapshot (medians of three), the cold start on
// a slow link with and without the compressed files, the snapshot's size and the time
// to take and to restore it, and new level-1 games in WebAssembly against the same
// games natively (build-web/keza_budget_native, made by scripts/test_web.sh).
import {readdir, readFile, stat} from 'node:fs/promises';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {serveSite, launchBrowser, kSite} from './harness.mjs';

const kSizeBudget = 2 * 1024 * 1024;
const kFirstBoardBudget = 1000;
const kSpeedRatioBudget = 3;
const kSnapshotBlockBudget = 50;  // milliseconds a snapshot may hold the program up
const kBuild = path.dirname(kSite);
const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// A slow phone link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips.
const kSlowLink = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8};
const kRuns = 3;

async function files(folder) {
  const found = [];
  for (const entry of await readdir(folder, {withFileTypes: true})) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) found.push(...await files(full)); else found.push(full);
  }
  return found;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sizeOf = async (file) => (await stat(file)).size;

let raw = 0;
let gzip = 0;
let brotli = 0;
for (const file of await files(kSite)) {
  if (file.endsWith('.br') || file.endsWith('.gz')) continue;
  raw += await sizeOf(file);
  gzip += await sizeOf(file + '.gz');
  brotli += await sizeOf(file + '.br');
}
const wasm = await sizeOf(path.join(kSite, 'keza.wasm'));

const site = await serveSite(kBuild);
const chromium = await launchBrowser();
const boards = {cold: [], warm: [], snapshot: []};
const snapshots = [];
const restores = [];
const slow = {};
let ratio = null;
let wasmGame = null;
let nativeGame = null;

async function firstBoard(page, resumed) {
  await page.waitForFunction(() => window.keza && window.keza.firstFrameAt, {timeout: 30000});
  const state = await page.evaluate(() => ({at: window.keza.firstFrameAt, resumed: window.keza.resumed,
                                            restoreMs: window.keza.restoreMs}));
  if (state.resumed !== resumed) throw new Error(`a start ${resumed ? 'from' : 'without'} a snapshot expected`);
  return state;
}

try {
  for (let run = 0; run < kRuns; run++) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kPhone);
    await page.goto(site.url + 'site/');
    boards.cold.push((await firstBoard(page, false)).at);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
    // Warm: the service worker's copy, and no snapshot to start from.
    await page.evaluate(() => new Promise((resolve) => { indexedDB.deleteDatabase('keza-snapshots').onsuccess = resolve; }));
    await page.reload();
    boards.warm.push((await firstBoard(page, false)).at);
    await page.waitForFunction(() => !window.keza.busy, {timeout: 10000});
    const since = Date.now();
    await page.keyboard.press('ArrowDown');
    snapshots.push(await (await page.waitForFunction((time) => window.keza.snapshots.find((shot) => shot.savedAt >= time),
                                                     {timeout: 10000, polling: 50}, since)).jsonValue());
    await page.reload();
    const resumed = await firstBoard(page, true);
    boards.snapshot.push(resumed.at);
    restores.push(resumed.restoreMs);
    await context.close();
  }

  // The cold start on a slow link, as the project's server sends it and uncompressed.
  for (const [name, headers] of [['compressed', {}], ['uncompressed', {'Accept-Encoding': 'identity'}]]) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(kPhone);
    await page.setExtraHTTPHeaders(headers);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kSlowLink);
    await page.goto(site.url + 'site/');
    slow[name] = (await firstBoard(page, false)).at;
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
const ms = (values) => values.map((value) => value.toFixed(0)).join(', ') + ` ms, median ${median(values).toFixed(0)} ms`;
const verdict = (ok) => (ok ? 'within budget' : 'OVER BUDGET');
const blocked = snapshots.map((shot) => shot.blockedMs);
console.log(`download: ${kib(raw)} raw (keza.wasm ${kib(wasm)}), ${kib(gzip)} gzip, ${kib(brotli)} brotli: ` +
            verdict(gzip <= kSizeBudget));
console.log(`first board cold: ${ms(boards.cold)}: ${verdict(median(boards.cold) < kFirstBoardBudget)}`);
console.log(`first board warm: ${ms(boards.warm)}`);
console.log(`first board from a snapshot: ${ms(boards.snapshot)}`);
console.log(`first board cold on a 1.6 Mbit/s link with 150 ms round trips: ${slow.compressed.toFixed(0)} ms ` +
            `compressed, ${slow.uncompressed.toFixed(0)} ms uncompressed`);
console.log(`snapshot: ${kib(snapshots[0].size)} of memory, ${kib(median(snapshots.map((shot) => shot.stored)))} ` +
            `stored; taking it held the program up ${ms(blocked)} (${verdict(median(blocked) <= kSnapshotBlockBudget)}) ` +
            `and was done in ${ms(snapshots.map((shot) => shot.totalMs))}; restoring it took ${ms(restores)}`);
console.log(`new level-1 game: ${wasmGame.toFixed(2)} ms in WebAssembly, ${nativeGame.toFixed(2)} ms native, ` +
            `${ratio.toFixed(2)}x: ${verdict(ratio <= kSpeedRatioBudget)}`);
if (gzip > kSizeBudget) process.exit(1);
