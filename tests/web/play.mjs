// Plays the browser build in headless Chromium as a phone player would: loads the page, steers by touch,
// answers the level-up popup with a tap, hides the page, leaves to the menu, reloads and finds the saves.
// Usage: node play.mjs PAGE_FOLDER SCREENSHOT.png
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageFolder, screenshotFile] = process.argv.slice(2);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
const WIDTH = 360, HEIGHT = 640, SCALE = 1.5; // a phone's viewport at 540x960 device pixels

function fail(message) {
  console.error('web test: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// A static host that gzips, as most do; counts what it sends.
let sentBytes = 0;
const gzipped = new Map();
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
  const file = path.join(pageFolder, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) { response.writeHead(404); response.end(); return; }
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
  const body = gzipped.get(file);
  sentBytes += body.length;
  response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-store' });
  response.end(body);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: process.env.GAME_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'],
});
const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: SCALE,
  hasTouch: true, isMobile: true });
const page = await context.newPage();
const problems = [];
page.on('console', (message) => {
  if (message.type() === 'error') problems.push(message.text());
  if (process.env.GAME_WEB_VERBOSE) console.log('page: ' + message.text());
});
page.on('pageerror', (error) => problems.push(String(error)));
const cdp = await context.newCDPSession(page);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function firstFrame(what) {
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.gameFirstFrameAt > 0, null,
    { timeout: 30000 }).catch(() => fail(`no first frame ${what}`));
  return page.evaluate(() => Module.gameFirstFrameAt);
}

// The page as the player sees it, and its pixels at a quarter of the size (decoded in the page).
const SAMPLE_WIDTH = 135, SAMPLE_HEIGHT = 240;
async function picture() {
  const png = await page.screenshot();
  const pixels = await page.evaluate(async ([data, width, height]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = width; canvas.height = height;
    const context2d = canvas.getContext('2d');
    context2d.drawImage(image, 0, 0, width, height);
    return Array.from(context2d.getImageData(0, 0, width, height).data);
  }, [png.toString('base64'), SAMPLE_WIDTH, SAMPLE_HEIGHT]);
  return { png, pixels, width: SAMPLE_WIDTH, height: SAMPLE_HEIGHT };
}

function colours(shot) {
  const seen = new Set();
  for (let i = 0; i < shot.pixels.length; i += 4) seen.add((shot.pixels[i] << 16) | (shot.pixels[i + 1] << 8) | shot.pixels[i + 2]);
  return seen.size;
}

// Mean difference per pixel in a box given in fractions of the screen.
function difference(a, b, box) {
  let sum = 0, count = 0;
  for (let y = Math.floor(box[1] * a.height); y < box[3] * a.height; y += 1) {
    for (let x = Math.floor(box[0] * a.width); x < box[2] * a.width; x += 1) {
      const i = (y * a.width + x) * 4;
      sum += Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) + Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
      count += 1;
    }
  }
  return sum / count;
}

function pixel(shot, fx, fy) {
  const i = (Math.floor(fy * shot.height) * shot.width + Math.floor(fx * shot.width)) * 4;
  return [shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2]];
}

async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}

async function drag(from, to, holdMs) {
  await touch('touchStart', [from]);
  for (let step = 1; step <= 10; step += 1) {
    await touch('touchMove', [[from[0] + (to[0] - from[0]) * step / 10, from[1] + (to[1] - from[1]) * step / 10]]);
    await sleep(30);
  }
  await sleep(holdMs);
  await touch('touchEnd', []);
}

async function tap(fx, fy) {
  await page.touchscreen.tap(fx * WIDTH, fy * HEIGHT);
}

async function saves() {
  return page.evaluate(() => {
    const files = {};
    for (const name of FS.readdir('/saves')) {
      if (name !== '.' && name !== '..' && FS.isFile(FS.stat('/saves/' + name).mode)) {
        files[name] = Array.from(FS.readFile('/saves/' + name)).join(',');
      }
    }
    return files;
  });
}

function bytesToText(bytes) {
  return bytes ? Buffer.from(bytes.split(',').map(Number)).toString('utf8') : '';
}

// The data folder read back from IndexedDB over the copy in memory (what a reload would find there).
async function readBackFromIndexedDb() {
  await page.waitForFunction(() => !Module.gameFlushPending(), null, { timeout: 10000 });
  const error = await page.evaluate(() => new Promise((resolve) => FS.syncfs(true, (e) => resolve(e ? String(e) : ''))));
  if (error) fail('reading IndexedDB failed: ' + error);
  return saves();
}

try {
  // 1. The first start: straight into level 1.
  const firstFrameMs = await firstFrame('on the first load');
  const transferred = sentBytes;
  await sleep(2500);
  const before = await picture();
  if (colours(before) < 16) fail('the canvas shows (almost) a single colour');

  // 2. Steer by touch on the lower screen and see the world move around the player.
  await drag([WIDTH * 0.5, HEIGHT * 0.75], [WIDTH * 0.5 + 70, HEIGHT * 0.75 - 40], 1500);
  const after = await picture();
  const moved = difference(before, after, [0.3, 0.35, 0.7, 0.65]);
  if (moved < 4) fail(`steering changed nothing where the player stands (difference ${moved.toFixed(1)})`);

  // 3. Fight, walking small circles over the orbs, until the level-up popup shows; tap its first PICK.
  // A cleared wave's START WAVE is tapped on the way.
  const green = ([r, g, b]) => g > 170 && r < 110 && b < 140 && g - r > 90;
  let picked = false;
  let lastFight = null; // the picture: the fight just before the popup
  for (let round = 0; round < 90 && !picked; round += 1) {
    const shot = await picture();

    if (green(pixel(shot, 0.757, 0.24))) { // the first PICK button, left of its text
      if (lastFight) fs.writeFileSync(screenshotFile, lastFight.png);
      await tap(0.82, 0.24);
      await sleep(800);
      picked = !green(pixel(await picture(), 0.757, 0.24));
    } else if (green(pixel(shot, 0.27, 0.62))) { // START WAVE, left of its text
      await tap(0.5, 0.63);
      await sleep(800);
    } else {
      lastFight = shot;
      const angle = round * 1.3;
      // Low on the screen, below the popups' buttons, so a popup opening mid-drag is not answered by it.
      await drag([WIDTH * 0.5, HEIGHT * 0.87], [WIDTH * 0.5 + 50 * Math.cos(angle), HEIGHT * 0.87 + 20 * Math.sin(angle)], 400);
    }
  }
  if (!picked) fail('no level-up popup answered within the fight');

  // 4. The page going to the background opens the pause popup (and saves).
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false }).catch(() => {});
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(400);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(800);
  const paused = await picture();
  const [pr, pg, pb] = pixel(paused, 0.27, 0.703); // the green RESUME button at the panel's foot, left of its text
  if (!green([pr, pg, pb])) fail('hiding the page did not open the pause popup');

  // 5. Leave to the menu; the saves reach IndexedDB.
  await tap(0.5, 0.5625); // LEAVE LEVEL, inside the panel above RESUME
  await sleep(2500);
  // Every file of the data folder is in IndexedDB as it is in memory: each save was sent at once.
  const saved = await saves();
  if (Object.keys(saved).filter((name) => name.endsWith('.store')).length === 0) fail('no save files were written');
  const stored = await readBackFromIndexedDb();
  for (const [name, bytes] of Object.entries(saved)) {
    if (stored[name] !== bytes) fail(`${name} is not in IndexedDB as the game last wrote it`);
  }
  for (const name of Object.keys(stored)) {
    if (!(name in saved)) fail(`${name} came from IndexedDB but the game did not write it`);
  }
  const levelStarts = (text) => (text.match(/level_started/g) || []).length;
  const startsBefore = levelStarts(bytesToText(saved['analytics.jsonl']));
  if (startsBefore === 0) fail('the analytics of the level were not saved');

  // 6. Reload: the saves come back from IndexedDB, so the game opens the menu instead of starting level 1
  // again as a first start would.
  await firstFrame('after the reload');
  await sleep(3000);
  const restored = await saves();
  for (const name of Object.keys(stored).filter((file) => file.endsWith('.store'))) {
    if (!(name in restored)) fail(`${name} did not come back from IndexedDB`);
  }
  if (levelStarts(bytesToText(restored['analytics.jsonl'])) !== startsBefore) {
    fail('after the reload the game started a level as on a first start: the saves were not read back');
  }

  // 7. Frame cost: the page's own loop, then the typical fight measured inside the page.
  const work = await page.evaluate(() => Module.gameFrameWork.slice(-240));
  work.sort((a, b) => a - b);
  const fps = await page.evaluate(async () => {
    const start = performance.now(); let frames = 0;
    await new Promise((resolve) => { const tick = () => { frames += 1; if (performance.now() - start < 2000) requestAnimationFrame(tick); else resolve(); }; requestAnimationFrame(tick); });
    return frames / ((performance.now() - start) / 1000);
  });
  if (problems.length > 0) fail('errors in the page console:\n  ' + problems.join('\n  '));

  const stressLines = [];
  const stressPage = await context.newPage();
  stressPage.on('console', (message) => stressLines.push(message.text()));
  await stressPage.goto(address + '?args=' + encodeURIComponent('--headless --stress --frames 300'));
  await stressPage.waitForFunction(() => typeof Module !== 'undefined' && Module.gameMainReturned, null, { timeout: 240000 })
    .catch(() => {});
  const typical = stressLines.join('\n').split('typical fight:')[1] || '';
  const median = /median ([\d.]+) ms/.exec(typical);
  if (!median) fail('the typical fight printed no figures in the page:\n' + stressLines.join('\n'));

  console.log(`web: first frame after ${(firstFrameMs / 1000).toFixed(2)} s, ${(transferred / 1e6).toFixed(2)} MB transferred (gzip)`);
  console.log(`web: menu and level at ${fps.toFixed(1)} frames/s, wasm work per frame median ${work[Math.floor(work.length / 2)].toFixed(2)} ms`);
  console.log(`web: typical fight (300 enemies, 20 companions, 100 projectiles) simulation per frame median ${median[1]} ms in the page`);
  if (Number(median[1]) >= 4) fail('the typical fight costs 4 ms or more per frame in the page');
  if (firstFrameMs > 3000) console.log('web: note: the first frame came after more than 3 s');
  if (transferred > 10e6) fail('the page transfers more than 10 MB');
} finally {
  await browser.close();
  server.close();
}
