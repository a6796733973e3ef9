// The web page in Debian's chromium, headless, as a phone (390x844 at 3 display pixels
// a CSS pixel, so the device is 480x640 at zoom 2) served by a plain static server on
// 127.0.0.1: the board comes; a tapped open cell takes a typed digit; the on-screen
// soft key opens the menu and Red recolours the board; a saved game opens again after a
// reload (the files are in IndexedDB); About opens the manual in a new tab; a file with
// one open cell played to "Good job!"; and the page starts again with the network cut
// once its service worker has it. Screenshots go to build-web/screenshots/.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdir} from 'node:fs/promises';
import path from 'node:path';
import {serveSite, launchBrowser, screenPixels, pixel, tap, settle, kSite} from './harness.mjs';

const kShots = path.resolve(kSite, '../screenshots');
const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The board on the 480x640 screen: cell (1, 1) at the window's top (52) plus its own
// top (34) and left (6), cells 52 pixels a side (the layout's figures at scale 2).
const kBoard = {left: 6, top: 86, cell: 52};
const kOneOpenCell = '534678912\n672195348\n198342567\n859761423\n426803791\n713924856\n961537284\n287419635\n345286179\n';
const kVk = {down: 'ArrowDown', right: 'ArrowRight', enter: 'Enter'};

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

const isOpen = (mask) => !mask.includes('#');

async function frames() { return page.evaluate(() => window.keza.frames); }

async function press(key, times = 1) {
  for (let i = 0; i < times; i++) {
    const before = await frames();
    await page.keyboard.press(key);
    await settle(page, before);
  }
}

async function openPage() {
  const before = Date.now();
  await page.goto(site.url);
  await page.waitForFunction(() => window.keza && window.keza.frames > 0 && !window.keza.busy, {timeout: 20000});
  await settle(page, 0).catch(() => {});
  return Date.now() - before;
}

async function storedCount() { return page.evaluate(() => window.keza.stored); }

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

test('the board comes, on the phone profile at a whole zoom', async () => {
  await openPage();
  const state = await page.evaluate(() => ({profile: window.keza.profile, zoom: window.keza.zoom,
                                            width: document.getElementById('screen').getBoundingClientRect().width}));
  assert.deepEqual([state.profile.width, state.profile.height], [480, 640]);
  assert.equal(state.zoom, 2);
  assert.equal(state.width * 3, 480 * 2, 'two display pixels for each of the screen');
  const shot = await screenPixels(page);
  const ink = boardInk(shot);
  assert.ok(ink.some(isOpen) && !ink.every(isOpen), 'some cells hold clues, some are open');
  await page.screenshot({path: path.join(kShots, 'phone-390x844.png')});
});

test('a tapped open cell takes a typed digit', async () => {
  const shot = await screenPixels(page);
  const ink = boardInk(shot);
  const index = ink.findIndex(isOpen);
  const x = index % 9 + 1;
  const y = Math.floor(index / 9) + 1;
  const box = cellBox(x, y);
  let before = await frames();
  await tap(page, (box.left + box.right) >> 1, (box.top + box.bottom) >> 1);
  await settle(page, before);
  const tapped = await screenPixels(page);
  // The cursor's frame moved there: the cell's edge is no longer the board's colour.
  assert.notDeepEqual(pixel(tapped, box.left + 2, (box.top + box.bottom) >> 1), pixel(shot, box.left + 2, (box.top + box.bottom) >> 1));
  await press('7');
  const typed = await screenPixels(page);
  assert.ok(!isOpen(cellInk(typed, x, y)), `a digit in cell ${x},${y}`);
  // Nothing else on the board changed.
  const others = boardInk(typed).filter((mask, i) => i !== index);
  assert.deepEqual(others, ink.filter((mask, i) => i !== index));
});

test('the soft key opens the menu and Red recolours the board', async () => {
  const shot = await screenPixels(page);
  const middle = [kBoard.left + 3 * kBoard.cell + 20, kBoard.top + 3 * kBoard.cell + 4];  // inside cell (4, 4)
  await chooseMenuItem(8, 1);  // Color, then Red
  const red = await screenPixels(page);
  assert.notDeepEqual(pixel(red, ...middle), pixel(shot, ...middle), 'the board has new colours');
  const [r, g, b] = pixel(red, ...middle);
  assert.ok(r > g && r > b, `a red scheme's board: ${[r, g, b]}`);
});

let savedInk = null;

test('a saved game opens again after a reload', async () => {
  savedInk = boardInk(await screenPixels(page));
  const stored = await storedCount();
  await chooseMenuItem(5);  // Save As
  await typeName('web');
  await page.waitForFunction((count) => window.keza.stored > count, {timeout: 10000}, stored);
  await page.screenshot({path: path.join(kShots, 'phone-saved.png')});

  await openPage();
  const fresh = boardInk(await screenPixels(page));
  assert.notDeepEqual(fresh, savedInk, 'a new game after the reload');

  await chooseMenuItem(3);  // Open
  await typeName('web');
  const opened = boardInk(await screenPixels(page));
  assert.deepEqual(opened, savedInk, 'the saved clues and the typed digit');
});

test('the game\'s Exit keeps its settings in the browser\'s storage', async () => {
  await chooseMenuItem(8, 1);  // Color, then Red (the reload before lost it: see page.js)
  const stored = await storedCount();
  const before = await frames();
  await page.tap('#right-soft');
  await settle(page, before);
  await press(kVk.down, 11);  // Version/Exit
  await press(kVk.enter);
  await page.keyboard.press(kVk.enter);  // Yes
  await page.waitForFunction((count) => window.keza.ended === 0 && window.keza.stored > count, {timeout: 10000},
                             stored);
  await openPage();
  const [r, g, b] = pixel(await screenPixels(page), kBoard.left + 3 * kBoard.cell + 20, kBoard.top + 3 * kBoard.cell + 4);
  assert.ok(r > g && r > b, `the red scheme after the reload: ${[r, g, b]}`);
});

test('About opens the manual in a new tab', async () => {
  const opened = chromium.browser.waitForTarget((target) => target.url().endsWith('/help/KezaEn.htm'), {timeout: 10000});
  const before = await frames();
  await page.tap('#right-soft');
  await settle(page, before);
  await press(kVk.down, 10);  // About
  await page.keyboard.press(kVk.enter);
  const target = await opened;
  const manual = await target.page();
  await manual.waitForFunction(() => document.readyState === 'complete');
  assert.match(await manual.title(), /Keza/);
  await manual.close();
  await page.bringToFront();
  await settle(page, before);
});

test('a file with one open cell is played to Good job!', async () => {
  await worker.evaluate((text) => FS.writeFile('/device/My Documents/one.kez', text), kOneOpenCell);
  await chooseMenuItem(3);  // Open
  await typeName('one');
  await page.keyboard.press('5');
  await page.waitForFunction(() => document.getElementById('said').textContent === 'Good job!', {timeout: 15000});
  await page.screenshot({path: path.join(kShots, 'phone-good-job.png')});
  await press(kVk.enter);
  assert.equal(await page.evaluate(() => document.getElementById('said').textContent), '');
});

test('with the network cut, the page starts from its service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
  await page.setOfflineMode(true);
  try {
    await openPage();
    const ink = boardInk(await screenPixels(page));
    assert.ok(ink.some(isOpen) && !ink.every(isOpen), 'a board offline');
  } finally {
    await page.setOfflineMode(false);
  }
});

test('on a desktop browser the landscape profile fills the window', async () => {
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
  await openPage();
  const state = await page.evaluate(() => ({profile: window.keza.profile, zoom: window.keza.zoom}));
  // 320x240 shows larger (zoom 3) than 640x480 could (zoom 1).
  assert.deepEqual([state.profile.width, state.profile.height], [320, 240]);
  assert.equal(state.zoom, 3);
  await page.screenshot({path: path.join(kShots, 'desktop-1280x800.png')});
});
