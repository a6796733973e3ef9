// The web page in Debian's chromium, headless, as phones (390x844 at 3 display pixels a
// CSS pixel first) served by the project's server on 127.0.0.1. The game: the number
// pad shows and its menu item is gone from the first start (the host put the game's
// default settings beside it); a tapped cell takes a digit, a note from the pad, Red;
// all of it survives a reload and a closed page without Exit (a snapshot of the
// program), and the suspended time is not counted; a saved game opens after an Exit,
// and a settings file of the player's own is kept as it was; the number pad plays a
// file to "Good job!". The page: the screen that fits the phone and its turn, keys for
// fingers and the keyboard, the game's language, the live region, a compressed
// download, offline starts, updates behind HTTP caching, old snapshots dropped, each
// page start a different first puzzle.
// Screenshots go to build-web/screenshots/.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {cp, mkdir, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {serveSite, launchBrowser, screenPixels, pixel, tap, settle, kSite} from './harness.mjs';

const kShots = path.resolve(kSite, '../screenshots');
const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// Phones of the screenshots, each with the device's screen the page must choose.
const kPhones = [
  {name: '390x844', viewport: kPhone},
  {name: '412x915', viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true}},
  {name: '360x640', viewport: {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
];
// The board on the 480x800 screen: cells 52 pixels a side from x 6 (the layout's
// figures at scale 2); cell (1, 1) at the window's top (52) plus the board's own top, 34
// with the number pad shown under it, as the screen-shape rule has it on this screen
// from the first start (114, the board in the middle above the menu bar, without it).
const kBoard = {left: 6, top: 86, cell: 52};
// The number pad of the 480x800 screen: keys 96 pixels wide in rows of five from the
// screen's left, the first row's middle at y 656, where the pad's ground is dark (the
// screen's white without the pad).
const kPad = {keyWidth: 96, firstRowY: 656};
const kSettings = '/device/Program Files/Keza/keza.txt';
const kDefaultSettings = '0\n1\n0\n\n\n\n\n\n\n\n';
const kOneOpenCell = '534678912\n672195348\n198342567\n859761423\n426803791\n713924856\n961537284\n287419635\n345286179\n';
const kVk = {down: 'ArrowDown', right: 'ArrowRight', enter: 'Enter'};
const redCell = [kBoard.left + 3 * kBoard.cell + 20, kBoard.top + 3 * kBoard.cell + 4];  // inside cell (4, 4)

let site;
let chromium;
let page;
let worker = null;

function cellBox(x, y) {
  const left = kBoard.left + (x - 1) * kBoard.cell;
  const top = kBoard.top + (y - 1) * kBoard.cell;
  return {left, top, right: left + kBoard.cell, bottom: top + kBoard.cell};
}

// The inside of a cell (clear of the cursor's frame and the grid) as a mask of the
// pixels that differ from its middle's top left: the digit's shape, whatever the colours.
function cellInk(shot, x, y) {
  const box = cellBox(x, y);
  const inset = 8;
  const back = pixel(shot, box.left + inset, box.top + inset).join();
  let mask = '';
  for (let py = box.top + inset; py < box.bottom - inset; py++) {
    for (let px = box.left + inset; px < box.right - inset; px++) mask += pixel(shot, px, py).join() === back ? '.' : '#';
  }
  return mask;
}

function boardInk(shot) {
  const cells = [];
  for (let y = 1; y <= 9; y++) for (let x = 1; x <= 9; x++) cells.push(cellInk(shot, x, y));
  return cells;
}

// Every pixel of the board, colours and cursor included, as a digest.
function boardPixels(shot) {
  const digest = createHash('sha256');
  for (let y = kBoard.top; y < kBoard.top + 9 * kBoard.cell; y++) {
    const at = (y * shot.width + kBoard.left) * 4;
    digest.update(Uint8Array.from(shot.data.slice(at, at + 9 * kBoard.cell * 4)));
  }
  return digest.digest('hex');
}

const isOpen = (mask) => !mask.includes('#');
const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;
function padShown(shot) {
  for (let x = 0; x < shot.width; x++) if (isWhite(pixel(shot, x, kPad.firstRowY))) return false;
  return true;
}
const isRed = ([r, g, b]) => r > g && r > b;

async function frames(on = page) { return on.evaluate(() => window.keza.frames); }

async function press(key, times = 1, on = page) {
  for (let i = 0; i < times; i++) {
    const before = await frames(on);
    await on.keyboard.press(key);
    await settle(on, before);
  }
}

async function openPage(on = page, url = site.url) {
  await on.goto(url);
  await started(on);
}

async function started(on) {
  await on.waitForFunction(() => window.keza && window.keza.frames > 0 && !window.keza.busy, {timeout: 20000});
  await settle(on, 0).catch(() => {});
}

async function storedCount() { return page.evaluate(() => window.keza.stored); }
// Waits for a snapshot taken since that time (Date.now()) and kept.
async function snapshotSince(time, on = page) {
  // Polled by time: a hidden page has no animation frames.
  return (await on.waitForFunction((since) => window.keza.snapshots.find((shot) => shot.savedAt >= since),
                                   {timeout: 10000, polling: 50}, time)).jsonValue();
}

// Waits for a snapshot kept with every input the page has sent so far, whatever kept it
// (the rest after input, or the quarter-minute one, which may come first and take its place).
async function snapshotOfInputs(on = page) {
  const sent = await on.evaluate(() => window.keza.inputs);
  return (await on.waitForFunction((inputs) => window.keza.snapshots.find((shot) => shot.inputs >= inputs),
                                   {timeout: 10000, polling: 50}, sent)).jsonValue();
}

// Menu and then the item reached by that many Downs (separators are skipped).
async function chooseMenuItem(downs, submenuDowns = null) {
  const before = await frames();
  await page.tap('#right-soft');
  await settle(page, before);
  await press(kVk.down, downs);
  if (submenuDowns !== null) {
    await press(kVk.right);
    await press(kVk.down, submenuDowns);
  }
  await press(kVk.enter);
}

// Into the file dialog's name field, over the name it proposes; then OK.
async function typeName(name) {
  const field = await page.evaluate(() => document.getElementById('typing').dataset.dialog);
  assert.equal(field, 'open', 'a file dialog waits for a name');
  for (let i = 0; i < 40; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type(name);
  await press(kVk.enter);
}

async function tapCell(x, y, on = page) {
  const box = cellBox(x, y);
  const before = await frames(on);
  await tap(on, (box.left + box.right) >> 1, (box.top + box.bottom) >> 1);
  await settle(on, before);
}

// The number pad's key of a digit 1 to 5 (its first row).
async function tapPadKey(digit) {
  const before = await frames();
  await tap(page, (digit - 1) * kPad.keyWidth + kPad.keyWidth / 2, kPad.firstRowY);
  await settle(page, before);
}

// The text of a file of the device root as the worker holds it, or null when missing.
async function deviceFile(name, on = worker) {
  return on.evaluate((file) => (FS.analyzePath(file).exists ? FS.readFile(file, {encoding: 'utf8'}) : null), name);
}

// A page in a browser context of its own: no files, no snapshot, no service worker.
async function freshPage(viewport = kPhone, prepare = null) {
  const context = await chromium.browser.createBrowserContext();
  const fresh = await context.newPage();
  const workers = [];
  fresh.on('workercreated', (created) => workers.push(created));
  fresh.on('pageerror', (error) => console.log('page error:', error.message));
  if (prepare) await prepare(fresh);
  await fresh.setViewport(viewport);
  return {context, page: fresh, worker: () => workers.at(-1)};
}

before(async () => {
  await mkdir(kShots, {recursive: true});
  site = await serveSite();
  chromium = await launchBrowser();
  page = await chromium.browser.newPage();
  page.on('workercreated', (created) => { worker = created; });
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.setViewport(kPhone);
});

after(async () => {
  await chromium?.close();
  site?.server.close();
});

test('the board comes on the tall screen, across the phone, and the download is compressed', async () => {
  const encodings = {};
  const listen = (response) => { encodings[new URL(response.url()).pathname] = response.headers()['content-encoding']; };
  page.on('response', listen);
  await openPage();
  page.off('response', listen);
  const state = await page.evaluate(() => ({screen: window.keza.screen, scale: window.keza.scale,
                                            width: document.getElementById('screen').getBoundingClientRect().width,
                                            page: document.documentElement.clientWidth}));
  assert.deepEqual(state.screen, [480, 800]);
  const board = state.width * 468 / 480;  // the board's 9 cells of 52 on the 480-wide screen
  assert.ok(board >= 0.85 * state.page, `the board is ${board.toFixed(0)} of ${state.page} CSS pixels`);
  assert.equal(encodings['/keza.wasm'], 'br');
  assert.equal(encodings['/keza.js'], 'br');
  const shot = await screenPixels(page);
  const ink = boardInk(shot);
  assert.ok(ink.some(isOpen) && !ink.every(isOpen), 'some cells hold clues, some are open');
  // The first start: the host put the settings the game starts with beside it, and the
  // game read them, so the tall screen's rule shows the number pad.
  assert.equal(await deviceFile(kSettings), kDefaultSettings);
  assert.ok(padShown(shot), 'the number pad under the board');
  await page.screenshot({path: path.join(kShots, 'phone-390x844.png')});
});

test('the page is made for fingers and the keyboard, in the game\'s language', async () => {
  const look = await page.evaluate(() => {
    const size = (id) => document.getElementById(id).getBoundingClientRect().height;
    const style = (element) => getComputedStyle(element);
    return {
      lang: document.documentElement.lang,
      labels: [document.getElementById('left-soft').textContent, document.getElementById('right-soft').textContent],
      heights: [size('left-soft'), size('right-soft'), size('turn')],
      overscroll: [style(document.documentElement).overscrollBehaviorY, style(document.body).overscrollBehaviorY],
      touch: [style(document.body).touchAction, style(document.getElementById('screen')).touchAction],
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  assert.equal(look.lang, 'en');
  assert.deepEqual(look.labels, ['Note/C', 'Menu'], 'the device\'s own soft-key labels');
  assert.ok(look.heights.every((height) => height >= 48), `keys ${look.heights} CSS pixels high`);
  assert.deepEqual(look.overscroll, ['none', 'none']);
  assert.deepEqual(look.touch, ['pinch-zoom', 'none']);
  assert.doesNotMatch(look.viewport, /user-scalable|maximum-scale/, 'pinch zoom is allowed');

  // The first Tab stop is a key of the page, never the name field; Enter on the focused
  // right soft key opens the menu (and is not taken by the open menu too, which would
  // choose its first item), Escape closes it.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'left-soft');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'right-soft');
  const closed = await screenPixels(page);
  await press(kVk.enter);
  const opened = await screenPixels(page);
  assert.notDeepEqual(opened.data, closed.data, 'the menu is open');
  await press('Escape');
  assert.deepEqual(boardPixels(await screenPixels(page)), boardPixels(closed), 'the menu has closed');
  await press(' ');
  assert.notDeepEqual((await screenPixels(page)).data, closed.data, 'Space opens it too');
  await press('Escape');
  await page.evaluate(() => document.activeElement.blur());
});

let played = null;  // the cells played: {digit: [x, y], note: [x, y]}

test('a tapped open cell takes a digit, and another a note from the number pad', async () => {
  const shot = await screenPixels(page);
  const ink = boardInk(shot);
  const open = ink.map((mask, i) => (isOpen(mask) ? i : -1)).filter((i) => i >= 0);
  const [digit, note] = [open[0], open[1]].map((i) => [i % 9 + 1, Math.floor(i / 9) + 1]);
  await tapCell(...digit);
  const tapped = await screenPixels(page);
  // The cursor's frame moved there: the cell's edge is no longer the board's colour.
  const box = cellBox(...digit);
  assert.notDeepEqual(pixel(tapped, box.left + 2, (box.top + box.bottom) >> 1), pixel(shot, box.left + 2, (box.top + box.bottom) >> 1));
  await press('7');
  await tapCell(...note);
  await tapPadKey(3);
  const withDigit = cellInk(await screenPixels(page), ...note);
  let before = await frames();
  await page.tap('#left-soft');  // Note/C: the digit goes into the cell's notes
  await settle(page, before);
  const typed = await screenPixels(page);
  assert.ok(!isOpen(cellInk(typed, ...digit)), `a digit in cell ${digit}`);
  const noted = cellInk(typed, ...note);
  assert.ok(!isOpen(noted) && noted !== withDigit, `a note, not the digit, in cell ${note}`);
  // Nothing else on the board changed.
  const others = (cells) => cells.filter((mask, i) => i !== open[0] && i !== open[1]);
  assert.deepEqual(others(boardInk(typed)), others(ink));
  played = {digit, note};
});

test('the soft key opens the menu and Red recolours the board', async () => {
  const shot = await screenPixels(page);
  await chooseMenuItem(8, 1);  // Color, then Red
  const red = await screenPixels(page);
  assert.notDeepEqual(pixel(red, ...redCell), pixel(shot, ...redCell), 'the board has new colours');
  assert.ok(isRed(pixel(red, ...redCell)), `a red scheme's board: ${pixel(red, ...redCell)}`);
});

test('About, the tenth item of the menu from the first start on, opens the manual', async () => {
  const opened = chromium.browser.waitForTarget((target) => target.url().endsWith('/help/KezaEn.htm'), {timeout: 10000});
  const before = await frames();
  await page.tap('#right-soft');
  await settle(page, before);
  // About: the number-pad item above it is gone on this screen since the game read its
  // settings (with that item, Enter would show or hide the pad and open no tab).
  await press(kVk.down, 9);
  await page.keyboard.press(kVk.enter);
  const target = await opened;
  const manual = await target.page();
  await manual.waitForFunction(() => document.readyState === 'complete');
  assert.match(await manual.title(), /Keza/);
  await manual.close();
  await page.bringToFront();
  await settle(page, before);
});

test('the game survives a reload and a closed page, its clock without the time away', async () => {
  assert.ok(played, 'a game in progress');
  await press(kVk.down);  // input: a snapshot follows once it rests
  await snapshotOfInputs();
  const board = boardPixels(await screenPixels(page));
  await page.reload();
  await started(page);
  assert.equal(await page.evaluate(() => window.keza.resumed), true, 'started from the snapshot');
  assert.equal(boardPixels(await screenPixels(page)), board, 'digit, note, cursor and colours as they were');

  // Played on for two seconds, closed after one more move, and opened again in a new
  // tab three seconds later: the clock goes on from the snapshot, without the time away.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await press(kVk.right);
  const snapshot = await snapshotOfInputs();
  const movedBoard = boardPixels(await screenPixels(page));
  await page.close();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  page = await chromium.browser.newPage();
  page.on('workercreated', (created) => { worker = created; });
  await page.setViewport(kPhone);
  await openPage();
  const clock = await worker.evaluate(() => Module._keza_clock() >>> 0);
  assert.equal(await page.evaluate(() => window.keza.resumed), true);
  assert.equal(boardPixels(await screenPixels(page)), movedBoard);
  const moved = clock - snapshot.ticks;
  assert.ok(moved >= 0 && moved < 1500, `the clock moved ${moved} ms over the 3 s away`);
});

test('a hidden page\'s device is suspended: its clock stops', async () => {
  const before = await worker.evaluate(() => Module._keza_clock() >>> 0);
  const hidden = Date.now();
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  const snapshot = await snapshotSince(hidden);
  assert.equal(snapshot.reason, 'hidden');
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await page.bringToFront();
  await other.close();
  await new Promise((resolve) => setTimeout(resolve, 200));
  const shown = await worker.evaluate(() => Module._keza_clock() >>> 0);
  assert.ok(shown - before < 1500, `${shown - before} ms counted over 2 s hidden`);
});

test('a snapshot of another build is dropped and the game starts afresh', async () => {
  const board = boardInk(await screenPixels(page));
  const build = await page.evaluate(() => window.keza.build);
  // The snapshot as an older build would have left it.
  await page.evaluate((current) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('keza-snapshots');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction('snapshots', 'readwrite').objectStore('snapshots');
      store.get(current).onsuccess = (event) => {
        const record = event.target.result;
        record.build = '6.9/0123456789abcdef';
        store.put(record, record.build);
        store.delete(current).onsuccess = () => resolve();
      };
    };
  }), build);
  await page.close();
  page = await chromium.browser.newPage();
  page.on('workercreated', (created) => { worker = created; });
  await page.setViewport(kPhone);
  await openPage();
  const state = await page.evaluate(() => ({resumed: window.keza.resumed, dropped: window.keza.dropped}));
  assert.deepEqual(state, {resumed: false, dropped: 1});
  assert.notDeepEqual(boardInk(await screenPixels(page)), board, 'a new game');
  const keys = await page.evaluate(() => new Promise((resolve) => {
    indexedDB.open('keza-snapshots').onsuccess = (event) => {
      event.target.result.transaction('snapshots').objectStore('snapshots').getAllKeys().onsuccess =
          (got) => resolve(got.target.result);
    };
  }));
  assert.ok(!keys.includes('6.9/0123456789abcdef'), `kept: ${keys}`);
});

let savedInk = null;

test('after the game\'s Exit its settings stay, a saved game opens, a player\'s own settings file is kept', async () => {
  await chooseMenuItem(8, 1);  // Red again: the fresh game has the standard scheme
  savedInk = boardInk(await screenPixels(page));
  let stored = await storedCount();
  await chooseMenuItem(5);  // Save As
  await typeName('web');
  await page.waitForFunction((count) => window.keza.stored > count, {timeout: 10000}, stored);
  // The Exit returns through the whole program's stack, as it stood in the snapshot.
  await snapshotOfInputs();
  await page.reload();
  await started(page);
  assert.equal(await page.evaluate(() => window.keza.resumed), true);

  stored = await storedCount();
  const before = await frames();
  await page.tap('#right-soft');
  await settle(page, before);
  await press(kVk.down, 10);  // Version/Exit, the number-pad item gone
  await press(kVk.enter);
  await page.keyboard.press(kVk.enter);  // Yes
  await page.waitForFunction((count) => window.keza.ended === 0 && window.keza.stored > count, {timeout: 10000},
                             stored);
  assert.equal(await page.evaluate(() => document.getElementById('said').textContent), 'Keza has ended.',
               'the end is said in the live region');
  // The Exit wrote the pad as the screen-shape rule set it, keep-awake and Red.
  assert.equal(await deviceFile(kSettings), '1\n1\n1\n\n\n\n\n\n\n\n');

  // A settings file of the player's own, its name in other letters, is what the next
  // start finds: the host leaves it as it is and writes none beside it.
  const folder = path.posix.dirname(kSettings);
  const own = '1\n1\n1\nthe player\'s own\n';
  await worker.evaluate((settings, file, text) => {
    FS.unlink(settings);
    FS.writeFile(file, text);
    return new Promise((resolve, reject) => FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
  }, kSettings, `${folder}/KEZA.TXT`, own);
  await openPage();
  assert.equal(await page.evaluate(() => window.keza.resumed), false, 'an ended game starts afresh');
  const fresh = await screenPixels(page);
  assert.ok(isRed(pixel(fresh, ...redCell)), `the red scheme of the player's file: ${pixel(fresh, ...redCell)}`);
  assert.ok(padShown(fresh));
  assert.notDeepEqual(boardInk(fresh), savedInk, 'a new game');
  const names = await worker.evaluate((at) => FS.readdir(at).filter((name) => /^keza\.txt$/i.test(name)), folder);
  assert.deepEqual(names, ['KEZA.TXT']);
  assert.equal(await deviceFile(`${folder}/KEZA.TXT`), own);
  await page.screenshot({path: path.join(kShots, 'phone-pad.png')});

  await chooseMenuItem(3);  // Open
  await typeName('web');
  assert.deepEqual(boardInk(await screenPixels(page)), savedInk, 'the saved clues and the typed digit');
});

test('the number pad of the tall screen plays a file to Good job!', async () => {
  await worker.evaluate((text) => FS.writeFile('/device/My Documents/one.kez', text), kOneOpenCell);
  await chooseMenuItem(3);  // Open
  await typeName('one');
  // The pad's key 5 enters the missing digit.
  const before = await frames();
  await tap(page, 4 * kPad.keyWidth + kPad.keyWidth / 2, kPad.firstRowY);
  await page.waitForFunction(() => document.getElementById('said').textContent === 'Good job!', {timeout: 15000});
  await settle(page, before);
  await page.screenshot({path: path.join(kShots, 'phone-good-job.png')});
  await press(kVk.enter);
  assert.equal(await page.evaluate(() => document.getElementById('said').textContent), '');
});

test('the turn button turns to the landscape screen that shows largest, and back', async () => {
  const portrait = await page.evaluate(() => window.keza.scale);
  let before = await frames();
  await page.tap('#turn');
  await settle(page, before);
  const turned = await page.evaluate(() => ({screen: window.keza.screen, scale: window.keza.scale}));
  assert.deepEqual(turned.screen, [640, 480]);
  assert.ok(turned.scale > 1.5, `a landscape board larger than at zoom 1: ${turned.scale} display pixels a pixel`);
  await page.screenshot({path: path.join(kShots, 'phone-turned.png')});
  before = await frames();
  await page.tap('#turn');
  await settle(page, before);
  assert.deepEqual(await page.evaluate(() => [window.keza.screen, window.keza.scale]), [[480, 800], portrait]);
});

test('with the network cut, the page starts from its service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
  await page.setOfflineMode(true);
  try {
    await openPage();
    assert.ok(!boardInk(await screenPixels(page)).every(isOpen), 'a board offline (the game played to its end)');
  } finally {
    await page.setOfflineMode(false);
  }
});

test('every phone shows the number pad from the first start and keeps the game over a reload', async () => {
  for (const phone of kPhones) {
    const fresh = await freshPage(phone.viewport);
    try {
      await openPage(fresh.page);
      assert.deepEqual(await fresh.page.evaluate(() => window.keza.screen), [480, 800], phone.name);
      // The first start shows the number pad on every phone.
      const first = await screenPixels(fresh.page);
      assert.ok(padShown(first), phone.name);
      await fresh.page.screenshot({path: path.join(kShots, `phone-${phone.name}-first-start.png`)});
      const ink = boardInk(first);
      const open = ink.findIndex(isOpen);
      await tapCell(open % 9 + 1, Math.floor(open / 9) + 1, fresh.page);
      await press('4', 1, fresh.page);
      await snapshotOfInputs(fresh.page);
      const board = boardPixels(await screenPixels(fresh.page));
      await fresh.page.screenshot({path: path.join(kShots, `phone-${phone.name}-before-reload.png`)});
      await fresh.page.reload();
      await started(fresh.page);
      assert.equal(await fresh.page.evaluate(() => window.keza.resumed), true, phone.name);
      assert.deepEqual(boardPixels(await screenPixels(fresh.page)), board, phone.name);
      await fresh.page.screenshot({path: path.join(kShots, `phone-${phone.name}-after-reload.png`)});
    } finally {
      await fresh.context.close();
    }
  }
});

test('each page start deals its own first puzzle', async () => {
  const boards = [];
  for (let load = 1; load <= 4; load++) {
    const fresh = await freshPage();
    try {
      await openPage(fresh.page);
      boards.push(boardInk(await screenPixels(fresh.page)).join());
      await fresh.page.screenshot({path: path.join(kShots, `first-board-${load}.png`)});
    } finally {
      await fresh.context.close();
    }
  }
  assert.equal(new Set(boards).size, boards.length, 'four different first boards');
});

test('a Japanese browser gets the game in Japanese, the page too', async () => {
  const fresh = await freshPage(kPhone, (japanese) => japanese.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', {get: () => ['ja-JP', 'ja']});
  }));
  try {
    await openPage(fresh.page);
    const look = await fresh.page.evaluate(() => ({
      lang: document.documentElement.lang,
      labels: [document.getElementById('left-soft').textContent, document.getElementById('right-soft').textContent],
      turn: document.getElementById('turn').getAttribute('aria-label'),
    }));
    assert.deepEqual(look, {lang: 'ja', labels: ['メモ・C', 'メニュー'], turn: '画面を回す'});
  } finally {
    await fresh.context.close();
  }
});

test('a deploy behind an HTTP cache reaches the page: offered, then running', async () => {
  const folder = await mkdtemp(path.join(tmpdir(), 'keza-deploy-'));
  const cached = await serveSite(folder, {cacheControl: 'max-age=600'});
  const fresh = await freshPage();
  try {
    await cp(kSite, folder, {recursive: true});
    await openPage(fresh.page, cached.url);
    await fresh.page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
    const first = await fresh.page.evaluate(() => window.keza.build);

    // The next version: a new program (its build), page and service worker.
    const next = first + '-next';
    const deploy = async (name, change) => {
      const file = path.join(folder, name);
      const text = change(await readFile(file, 'utf8'));
      await writeFile(file, text);
      await writeFile(file + '.gz', zlib.gzipSync(text));
      await writeFile(file + '.br', zlib.brotliCompressSync(text));
    };
    await deploy('keza.js', (text) => text.replace(first, next));
    await deploy('page.js', (text) => text + '\nwindow.kezaDeployed = 2;\n');
    await deploy('sw.js', (text) => text.replace(/const kVersion = '([^']*)'/, "const kVersion = '$1-next'"));

    // The player comes back: the old version runs and offers the new one.
    await fresh.page.reload();
    await started(fresh.page);
    await fresh.page.waitForFunction(() => window.keza.updateOffered, {timeout: 15000});
    const offer = await fresh.page.evaluate(() => ({build: window.keza.build, shown: !document.getElementById('update').hidden,
                                                    text: document.getElementById('update-text').textContent}));
    assert.deepEqual(offer, {build: first, shown: true, text: 'A new version of Keza is ready. It starts next time.'});
    await fresh.page.screenshot({path: path.join(kShots, 'update-offered.png')});
    const navigation = fresh.page.waitForNavigation();
    await fresh.page.tap('#update-now');
    await navigation;
    await started(fresh.page);
    const running = await fresh.page.evaluate(() => ({build: window.keza.build, page: window.kezaDeployed}));
    assert.deepEqual(running, {build: next, page: 2});
  } finally {
    await fresh.context.close();
    cached.server.close();
    await rm(folder, {recursive: true, force: true});
  }
});

test('on a desktop browser the landscape profile fills the window', async () => {
  const fresh = await freshPage({width: 1280, height: 800, deviceScaleFactor: 1});
  try {
    await openPage(fresh.page);
    const state = await fresh.page.evaluate(() => ({screen: window.keza.screen, scale: window.keza.scale}));
    // 320x240 shows larger (zoom 3) than 640x480 could (zoom 1).
    assert.deepEqual(state, {screen: [320, 240], scale: 3});
    await fresh.page.screenshot({path: path.join(kShots, 'desktop-1280x800.png')});
  } finally {
    await fresh.context.close();
  }
});
