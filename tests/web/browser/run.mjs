// The browser build's tests: the page in headless Chromium, driven in real
// time over the DevTools protocol. Each check opens its own tab; a check is a
// named function of the shared context, so a new screen gets a new entry in
// CHECKS. Screenshots and the measurements land in the output folder.
//
//   node --experimental-websocket tests/web/browser/run.mjs <page folder> <output folder> [check names...]

import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { request as httpRequest } from 'node:http';
import { brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { Page, launchChromium, serve, sleep } from './Browser.mjs';
import { brightShare, decodePng } from './Png.mjs';

const [pageFolder, outputFolder, ...only] = process.argv.slice(2).map((a, i) => (i < 2 ? resolve(a) : a));
if (!pageFolder || !outputFolder) {
  console.error('usage: run.mjs <page folder> <output folder> [check names...]');
  process.exit(2);
}
mkdirSync(outputFolder, { recursive: true });

// A phone on its side, and upright.
const LANDSCAPE = { width: 915, height: 412, scale: 2, mobile: true };
const PORTRAIT = { width: 412, height: 915, scale: 2, mobile: true };
const PHONE = { width: 390, height: 844, scale: 3, mobile: true };

const measurements = {};
const FRAMES_TO_SETTLE = 30;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function noProblems(page) {
  const problems = page.problems();
  check(problems.length === 0, `the page reported problems:\n  ${problems.join('\n  ')}`);
}

async function openGame(context, query, viewport = LANDSCAPE) {
  const page = await Page.open(context.browser, viewport);
  await page.navigate(`${context.url}index.html${query}`);
  await page.waitFor(`Module.quillfenPage && Module.quillfenPage.frames >= ${FRAMES_TO_SETTLE}`, { what: 'the first frames' });
  return page;
}

const craft = (page) => page.eval('Module.quillfenPage.craft');
const screenIs = (name) => `Module.quillfenPage.screen === '${name}'`;

// The box of a button that can be pressed, in CSS pixels (top-left x, y), or null.
async function buttonBox(page, name) {
  const found = await page.eval(`Module.ccall('QuillfenFindButton', 'number', ['string'], ['${name}'])`);
  return found ? page.eval('Module.quillfenPage.button') : null;
}

async function waitForButton(page, name, what) {
  await page.waitFor(`Module.ccall('QuillfenFindButton', 'number', ['string'], ['${name}'])`, { what });
  return page.eval('Module.quillfenPage.button');
}

// Frames and game time, not the wall clock: a slow software renderer draws
// fewer frames and its game time falls behind, and what is waited for is the game's.
async function waitFrames(page, count, what = `${count} frames`) {
  const from = await page.eval('Module.quillfenPage.frames');
  await page.waitFor(`Module.quillfenPage.frames >= ${from + count}`, { what });
}

async function waitGameTime(page, seconds, what = `${seconds} s of game time`) {
  const from = await page.eval('Module.quillfenPage.gameTime');
  await page.waitFor(`Module.quillfenPage.gameTime >= ${from + seconds}`, { timeout: 20000 + seconds * 4000, what });
}

const middle = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

async function tap(page, at, id = 7) {
  await page.fingerDown(id, at.x, at.y);
  await waitFrames(page, 2);
  await page.fingerUp(id);
}

// The run's report as it stands now.
async function reportSoFar(page) {
  await page.eval(`Module.ccall('QuillfenTellReport', null, [], [])`);
  return page.eval('Module.quillfenPage.report');
}

// The statistics line and the one JSON report a run printed once it ended.
function endOfRun(page) {
  const stats = page.console.map((line) => line.text).find((text) => text.startsWith('frames='));
  const reports = page.console.map((line) => line.text.trim()).filter((text) => text.startsWith('{'));
  check(reports.length === 1, `the run printed ${reports.length} report lines`);
  return { stats, report: JSON.parse(reports[0]) };
}

// The share of a box of the page that glows in a screenshot.
function litShareOf(image, page, box) {
  return brightShare(image, 110, { x: box.x / page.width, y: box.y / page.height, w: box.width / page.width, h: box.height / page.height });
}

// Every file under the saved-data folder, path to bytes (as text).
const SAVED_FILES = `(() => { const FS = Module.FS, out = {}; const walk = (d) => FS.readdir(d).forEach((n) => {
    if (n === '.' || n === '..') return; const p = d + '/' + n;
    if (FS.isDir(FS.stat(p).mode)) walk(p); else out[p] = Array.from(FS.readFile(p)).join(','); });
  walk('/save'); return out; })()`;

// The craft once it has finished turning toward where it aims (it turns at its own pace).
async function craftFacingSettled(page) {
  let last = await craft(page);
  for (const started = Date.now(); Date.now() - started < 5000;) {
    const frames = await page.eval('Module.quillfenPage.frames');
    await page.waitFor(`Module.quillfenPage.frames >= ${frames + 3}`, { what: 'frames while the craft turns' });
    const now = await craft(page);
    if (Math.abs(turn(last.angle, now.angle)) < 0.5) return now;
    last = now;
  }
  return last;
}

// Degrees from a to b, in (-180, 180].
function turn(a, b) {
  let d = (b - a) % 360;
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

async function screenshotShowsTheArena(page, name) {
  const path = join(outputFolder, `${name}.png`);
  await page.screenshot(path);
  const image = decodePng(readFileSync(path));
  check(image.width === Math.round(page.width * page.scale) && image.height === Math.round(page.height * page.scale),
    `${name}.png is ${image.width}x${image.height}, not the page's device pixels`);
  // Neon on near black: some of the picture glows, most of it does not.
  const lit = brightShare(image, 110);
  check(lit > 0.002 && lit < 0.6, `${name}.png does not look like the arena (${(lit * 100).toFixed(2)}% bright)`);
  return image;
}

// Until the page has drawn another animation frame (loading or playing).
const waitForChange = (page) => page.eval('new Promise((done) => requestAnimationFrame(() => done(true)))').catch(() => false);

// One request as a browser would send it, the body as it came over the wire.
function rawGet(url, headers = {}) {
  const { hostname, port } = new URL(url);
  const path = url.slice(url.indexOf('/', url.indexOf('//') + 2));
  return new Promise((done, fail) => {
    const request = httpRequest({ hostname, port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', fail);
    request.end();
  });
}

function decoded(response) {
  const coding = response.headers['content-encoding'];
  return coding === 'br' ? brotliDecompressSync(response.body) : coding === 'gzip' ? gunzipSync(response.body) : response.body;
}

// The page's own files, as index.html names them: name -> { url, bytes }.
async function pageFiles(context) {
  const html = decoded(await rawGet(`${context.url}index.html`, { 'Accept-Encoding': 'br' })).toString('utf8');
  const files = /var PAGE_FILES = (\{.*?\});/.exec(html);
  check(files, 'index.html names none of its files');
  return JSON.parse(files[1]);
}

// The desktop's game (QUILLFEN_DESKTOP, set by scripts/web-test.sh), on a data folder of its own.
function desktop(args) {
  const binary = process.env.QUILLFEN_DESKTOP;
  check(binary, 'QUILLFEN_DESKTOP names no desktop build of the game');
  const data = mkdtempSync(join(tmpdir(), 'quillfen-desktop-'));
  try {
    return spawnSync(binary, [...args, '--data-dir', data], { encoding: 'utf8' });
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// Files served from another origin than the page's, as a replay shared by address would be.
async function serveFiles(files) {
  const server = createServer((request, response) => {
    const body = files[decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1))];
    response.writeHead(body ? 200 : 404, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/octet-stream' });
    response.end(body || '');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

const shownMessage = `(() => { const box = document.getElementById('message');
  return getComputedStyle(box).display !== 'none' && box.classList.contains('failed') && box.textContent; })()`;

const CHECKS = {
  // The server sends only the page's folder, compressed, with validators, and
  // keeps the files named by their contents for good.
  async 'serving'(context) {
    const files = await pageFiles(context);
    let wire = 0;
    const html = await rawGet(`${context.url}index.html`, { 'Accept-Encoding': 'gzip, deflate, br' });
    check(html.headers['content-encoding'] === 'br' && html.headers['cache-control'] === 'no-cache',
      `index.html went out as ${JSON.stringify(html.headers)}`);
    wire += html.body.length;
    for (const name of ['index.js', 'index.wasm', 'index.data', 'music.js', 'music.wasm']) {
      const file = files[name];
      check(file && new RegExp(`^${name.replace('.', '\\.[0-9a-f]{10}\\.')}$`).test(file.url), `${name} is served as ${file && file.url}`);
      const url = `${context.url}${file.url}`;
      const brotli = await rawGet(url, { 'Accept-Encoding': 'gzip, deflate, br' });
      check(brotli.status === 200 && brotli.headers['content-encoding'] === 'br', `${file.url} went out as ${brotli.status} ${JSON.stringify(brotli.headers)}`);
      check(/max-age=31536000/.test(brotli.headers['cache-control']) && /immutable/.test(brotli.headers['cache-control']),
        `${file.url} is kept as ${brotli.headers['cache-control']}`);
      check(decoded(brotli).length === file.bytes, `${file.url} unpacks to ${decoded(brotli).length} bytes, not ${file.bytes}`);
      if (name !== 'music.js' && name !== 'music.wasm') wire += brotli.body.length;
      measurements.wireBytes = { ...measurements.wireBytes, [name]: brotli.body.length };
      const gzip = await rawGet(url, { 'Accept-Encoding': 'gzip' });
      check(gzip.headers['content-encoding'] === 'gzip' && decoded(gzip).equals(decoded(brotli)), `${file.url} in gzip differs`);
      const plain = await rawGet(url);
      check(!plain.headers['content-encoding'] && plain.body.equals(decoded(brotli)), `${file.url} unencoded differs`);
      const again = await rawGet(url, { 'Accept-Encoding': 'br', 'If-None-Match': brotli.headers.etag });
      check(again.status === 304 && again.body.length === 0, `${file.url} with its ETag answered ${again.status}`);
      check(brotli.headers['last-modified'] && brotli.headers.vary === 'Accept-Encoding', `${file.url} has no Last-Modified or Vary`);
    }
    measurements.wireBytesToFirstFrame = wire;
    check(wire <= 600 * 1024, `the page is ${wire} bytes on the wire`);
    // What the build keeps for itself, and anything beside or above the page, is not served.
    for (const path of ['.cmake/CMakeCache.txt', 'cmake/CMakeCache.txt', '../web-build/cmake/CMakeCache.txt',
      '%2e%2e/web-build/linked/index.js', '..%2fweb-build%2flinked%2findex.js', 'index.html.br', `${files['index.wasm'].url}.gz`,
      'web-build/linked/index.wasm', 'index.wasm', '.part/index.html']) {
      const response = await rawGet(`${context.url}${path}`);
      check(response.status === 404, `/${path} answered ${response.status}`);
    }
  },

  // A phone on a slow connection (1.6 Mbit/s, 150 ms round trips) and nothing
  // cached: the first frame within 4 s, the bar counting up to every byte.
  async 'slow-connection'(context) {
    const page = await Page.open(context.browser, PHONE);
    await page.send('Network.enable');
    // Nothing kept: neither the browser's cache nor the page's service worker.
    await page.send('Network.clearBrowserCache');
    await page.send('Network.setBypassServiceWorker', { bypass: true });
    await page.send('Network.emulateNetworkConditions',
      { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    // Watched from the navigation on, not from the load event.
    await page.send('Page.navigate', { url: `${context.url}index.html?scene=MainMenu&seed=3` });
    let partway = null;
    const loaded = () => page.eval('typeof pageLoading === "object" && [pageLoading.loaded, pageLoading.total]').catch(() => null);
    for (let seen = await loaded(); !(await page.eval('Module.quillfenPage && Module.quillfenPage.frames >= 1').catch(() => false)); seen = await loaded()) {
      if (seen && seen[0] > 0 && seen[0] < seen[1]) partway = seen;
      check(!(await page.eval('Module.quillfenPage && Module.quillfenPage.failed').catch(() => false)), 'the page failed');
      check(!seen || (await page.eval('performance.now()')) < 30000, 'no first frame in 30 s');
      await waitForChange(page);
    }
    const state = await page.eval(`({ first: Module.quillfenPage.firstFrameAt, loaded: pageLoading.loaded, total: pageLoading.total,
      bar: document.querySelector('#bar > div').style.width })`);
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    measurements.firstFrameMsSlowConnection = Math.round(state.first);
    measurements.loadingBar = { partway, ...state };
    check(partway, 'the bar never showed a part of the download');
    check(state.total > 500000 && state.loaded === state.total && state.bar === '100%', `the bar ended at ${JSON.stringify(state)}`);
    check(state.first <= 4000, `the first frame came ${Math.round(state.first)} ms after the navigation`);
    noProblems(page);
    await page.close();
  },

  // The page reaches the game scene and draws it, with nothing thrown or aborted.
  async 'first-scene'(context) {
    const page = await openGame(context, '?scene=Game&seed=3');
    const state = await page.eval(`({
      firstFrameAt: Module.quillfenPage.firstFrameAt,
      canvas: [Module.canvas.width, Module.canvas.height],
      window: [innerWidth, innerHeight, devicePixelRatio],
      craft: Module.quillfenPage.craft,
      scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
    })`);
    measurements.firstFrameMsCold = Math.round(state.firstFrameAt);
    measurements.startupMsCold = await page.eval(`(() => { const s = Module.quillfenPage.startup, out = {};
      for (const k in s) out[k] = Math.round(s[k]); return out; })()`);
    check(state.craft, 'the game scene has no craft');
    check(state.canvas[0] === state.window[0] * state.window[2] && state.canvas[1] === state.window[1] * state.window[2],
      `the canvas is ${state.canvas} pixels for a ${state.window} window`);
    check(!state.scrollable, 'the page scrolls');
    await screenshotShowsTheArena(page, 'first-scene-landscape');
    noProblems(page);

    // The same tab again: what a returning player waits for.
    await page.reload();
    await page.waitFor('Module.quillfenPage && Module.quillfenPage.frames >= 1', { what: 'the first frame after a reload' });
    measurements.firstFrameMsWarm = Math.round(await page.eval('Module.quillfenPage.firstFrameAt'));
    noProblems(page);
    await page.close();
  },

  // The main menu shows; the first key starts the sound, Enter on the focused
  // start button loads the game.
  async 'main-menu'(context) {
    const page = await openGame(context, '?scene=MainMenu&seed=3');
    await waitGameTime(page, 1.5, 'the menu to fade in');
    await screenshotShowsTheArena(page, 'main-menu');
    check(!(await craft(page)), 'the main menu has a craft');
    check(await page.eval('Module.SDL2.audioContext.state') === 'suspended', 'the sound started before any key');
    await page.press('Enter', 'Enter', 13);
    await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, { timeout: 3000, what: 'the sound to start on the first key' });
    await page.waitFor('Module.quillfenPage.craft', { timeout: 20000, what: 'the start button to load the game' });
    noProblems(page);
    await page.close();
  },

  // A page cannot close itself: the menu offers no exit. Its buttons are a
  // fingertip tall.
  async 'menu-has-no-exit'(context) {
    const page = await openGame(context, '?scene=MainMenu&seed=3', PHONE);
    const start = await waitForButton(page, 'Start', 'the start button');
    // A fingertip's size on an upright phone.
    check(start.width >= 44 && start.height >= 44, `the start button is ${start.width.toFixed(1)}x${start.height.toFixed(1)} CSS px`);
    measurements.startButtonCssPx = [+start.width.toFixed(1), +start.height.toFixed(1)];
    check(!(await buttonBox(page, 'Exit')), 'the page\'s menu offers an exit');
    check(await buttonBox(page, 'Settings'), 'the menu offers no settings');
    noProblems(page);
    await page.close();
  },

  // Upright, and turned on its side while playing: the canvas follows at the device's pixels.
  async 'orientation'(context) {
    const page = await openGame(context, '?scene=Game&seed=3', PORTRAIT);
    await screenshotShowsTheArena(page, 'first-scene-portrait');
    await page.send('Emulation.setDeviceMetricsOverride', { ...LANDSCAPE, deviceScaleFactor: LANDSCAPE.scale });
    Object.assign(page, { width: LANDSCAPE.width, height: LANDSCAPE.height, scale: LANDSCAPE.scale });
    await page.waitFor(`Module.canvas.width === ${LANDSCAPE.width * LANDSCAPE.scale} && Module.canvas.height === ${LANDSCAPE.height * LANDSCAPE.scale}`,
      { timeout: 5000, what: 'the canvas to follow the turn' });
    const frames = await page.eval('Module.quillfenPage.frames');
    await page.waitFor(`Module.quillfenPage.frames > ${frames + 10}`, { what: 'frames after the turn' });
    await screenshotShowsTheArena(page, 'turned-to-landscape');
    noProblems(page);
    await page.close();
  },

  // The first touch starts the sound and asks for full-screen; a finger on the
  // right half aims the craft, one on the left half moves it, both at once.
  async 'touch-sticks'(context) {
    // One device pixel a CSS pixel: software rendering keeps up better, and each touch waits for a frame.
    const page = await openGame(context, '?scene=Game&seed=3&stats&report', { ...LANDSCAPE, scale: 1 });
    const w = page.width, h = page.height;
    const right = { x: w * 0.75, y: h * 0.5 }, left = { x: w * 0.2, y: h * 0.6 }, reach = 70;
    check(await page.eval('Module.SDL2.audioContext.state') === 'suspended', 'the sound started before any touch');
    const untouched = await craft(page);
    check((await reportSoFar(page)).shots_fired === 0, 'the craft fired before any touch');

    // The right stick swept from up to right, then down: a quarter turn, then half a turn.
    await page.drag(2, right, 0, -reach, 4);
    const aimedUp = await craftFacingSettled(page);
    for (let i = 1; i <= 4; ++i) {
      const a = (Math.PI / 2) * (i / 4);
      await page.fingerMove(2, right.x + reach * Math.sin(a), right.y - reach * Math.cos(a));
    }
    const aimedRight = await craftFacingSettled(page);
    const quarter = turn(aimedUp.angle, aimedRight.angle);
    check(Math.abs(Math.abs(quarter) - 90) < 5,
      `aiming up then right turned the craft by ${quarter.toFixed(1)} degrees (${aimedUp.angle.toFixed(1)} to ${aimedRight.angle.toFixed(1)})`);
    await page.fingerMove(2, right.x, right.y + reach);
    const aimedDown = await craftFacingSettled(page);
    const half = turn(aimedUp.angle, aimedDown.angle);
    check(Math.abs(Math.abs(half) - 180) < 5,
      `aiming up then down turned the craft by ${half.toFixed(1)} degrees (${aimedUp.angle.toFixed(1)} to ${aimedDown.angle.toFixed(1)})`);
    await page.fingerUp(2);
    await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, { timeout: 3000, what: 'the sound to start on the first touch' });
    check(await page.eval('!!document.fullscreenElement'), 'the first tap did not make the page full-screen');
    await waitGameTime(page, 1, 'shots after aiming');
    const shotsAiming = (await reportSoFar(page)).shots_fired;
    check(shotsAiming > 0, 'the right stick held out fired no shot');

    // The left stick pushed right: the craft goes right.
    const start = await craft(page);
    await page.drag(1, left, reach, 0, 4);
    const moved = await craft(page);
    check(moved.x - start.x > 0.3, `the left stick pushed right moved the craft from ${JSON.stringify(start)} to ${JSON.stringify(moved)}`);
    check(Math.abs(moved.y - start.y) < (moved.x - start.x) / 2, `the craft pushed right went off sideways: ${JSON.stringify(moved)}`);
    await page.fingerUp(1);
    await waitGameTime(page, 0.5, 'game time with the left stick alone');
    check((await reportSoFar(page)).shots_fired === shotsAiming, 'the left stick alone fired');

    // Both sticks at once, left pushed left and right up: it goes left, facing up (not
    // exactly: a moving craft leans its aim against its own motion).
    const before = await craft(page);
    await page.drag(1, left, -reach, 0, 4);
    await page.drag(2, right, 0, -reach, 4);
    const together = await craftFacingSettled(page);
    await screenshotShowsTheArena(page, 'touch-sticks');
    check(together.x < before.x - 0.3, `the craft did not move left while aiming (${JSON.stringify(before)} to ${JSON.stringify(together)})`);
    check(Math.abs(turn(0, together.angle)) < 30, `the craft aimed up faces ${together.angle.toFixed(1)} degrees`);

    // No finger down: nothing pushes the craft any more (it may glide a little
    // first, and a grunt may bump it: it has to come to rest within a few tries).
    await page.fingerUp(1);
    await page.fingerUp(2);
    await waitGameTime(page, 1.5, 'the craft to glide out');
    let rest1, rest2;
    for (let tries = 0; tries < 4; ++tries) {
      rest1 = await craft(page);
      await waitGameTime(page, 0.5, 'the craft at rest');
      rest2 = await craft(page);
      if (Math.hypot(rest2.x - rest1.x, rest2.y - rest1.y) < 0.05) break;
    }
    check(Math.hypot(rest2.x - rest1.x, rest2.y - rest1.y) < 0.05, `the craft keeps moving with no finger down (${JSON.stringify(rest1)} to ${JSON.stringify(rest2)})`);

    // The run's end: its report counts the shots of both times the right stick was held.
    await page.eval(`Module.ccall('QuillfenEndRun', null, [], [])`);
    await page.waitFor('Module.quillfenPage.ended', { timeout: 5000, what: 'the run to end' });
    const { stats, report } = endOfRun(page);
    check(stats, 'the run printed no statistics');
    measurements.touchReport = report;
    check(report.shots_fired > shotsAiming, `the report counts ${report.shots_fired} shots, ${shotsAiming} of them before both sticks`);
    check(Math.hypot(rest2.x - untouched.x, rest2.y - untouched.y) > 0.3, `the craft ended where it started (${JSON.stringify(rest2)})`);
    noProblems(page);
    await page.close();
  },

  // A hidden tab holds the game still and silences it; shown again, it carries on.
  async 'hidden-tab'(context) {
    const page = await openGame(context, '?scene=Game&bot&seed=3', { ...LANDSCAPE, scale: 1 });
    await page.fingerDown(1, 10, 10); // sound on, as a player's first touch does
    await page.fingerUp(1);
    await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, { timeout: 3000, what: 'the sound to start' });
    const setHidden = (hidden) => page.eval(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
      document.dispatchEvent(new Event('visibilitychange')); true`);
    await setHidden(true);
    let frames = await page.eval('Module.quillfenPage.frames');
    await page.waitFor(`Module.quillfenPage.frames > ${frames + 3}`, { what: 'frames while hidden' });
    const held = await craft(page);
    frames = await page.eval('Module.quillfenPage.frames');
    await page.waitFor(`Module.quillfenPage.frames > ${frames + 10}`, { what: 'frames while hidden' });
    const stillHeld = await craft(page);
    check(held.x === stillHeld.x && held.y === stillHeld.y && held.angle === stillHeld.angle,
      `the bot's craft moved while the tab was hidden (${JSON.stringify(held)} to ${JSON.stringify(stillHeld)})`);
    check(await page.eval('Module.SDL2.audioContext.state') === 'suspended', 'the sound plays on in a hidden tab');

    await setHidden(false);
    await page.waitFor(`(() => { const c = Module.quillfenPage.craft; return c.x !== ${held.x} || c.y !== ${held.y} || c.angle !== ${held.angle}; })()`,
      { timeout: 10000, what: 'the bot to play on once the tab is shown' });
    await page.waitFor(`Module.SDL2.audioContext.state === 'running'`, { timeout: 3000, what: 'the sound to come back' });
    noProblems(page);
    await page.close();
  },

  // The GPU drops the context: the game pauses and draws nothing; once the
  // browser gives it back, the renderer makes its GL objects again and the
  // picture is back in the next frames.
  async 'context-loss'(context) {
    const page = await openGame(context, '?scene=Game&seed=3', { ...LANDSCAPE, scale: 1 });
    await page.waitFor(`${screenIs('game')} || ${screenIs('scored-game')}`, { what: 'the game' });
    await waitGameTime(page, 3.5, 'the game to come out of the dark');
    await page.eval(`(window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context')).loseContext(), true`);
    await page.waitFor('Module.quillfenPage.contextLost', { what: 'the context to be lost' });
    await page.waitFor(screenIs('paused'), { what: 'the game to pause while the context is lost' });
    await waitFrames(page, 5, 'frames while the context is lost');
    check(!(await page.eval('Module.quillfenPage.contextRebuilds')), 'the renderer rebuilt before the context came back');

    const restoredFrom = await page.eval('loseContext.restoreContext(), performance.now()');
    await page.waitFor('Module.quillfenPage.contextRebuilds === 1', { what: 'the renderer to rebuild once the context is back' });
    const rebuiltAtFrame = await page.eval('Module.quillfenPage.contextRebuiltAtFrame');
    // Every frame from the rebuild on draws: two more and the screenshot shows one.
    await waitFrames(page, 2, 'frames after the context came back');
    const { rebuiltAt, frames } = await page.eval('({ rebuiltAt: Module.quillfenPage.contextRebuiltAt, frames: Module.quillfenPage.frames })');
    measurements.contextRestore = { msToRebuild: Math.round(rebuiltAt - restoredFrom), framesBeforeScreenshot: frames - rebuiltAtFrame };
    await screenshotShowsTheArena(page, 'context-restored');
    check(await page.eval(screenIs('paused')), 'the game left its pause by itself after the context came back');
    noProblems(page);
    await page.close();
  },

  // A phone's notch and home bar, upright and on its side: the pause button
  // and the touch sticks stay inside the safe area, while the picture fills the screen.
  async 'safe-area'(context) {
    const page = await openGame(context, '?scene=Game&seed=3', PHONE);
    const sticks = async () => { await page.eval(`Module.ccall('QuillfenTellSticks', null, [], [])`); return page.eval('Module.quillfenPage.sticks'); };
    const inside = (box, insets) => box.x >= insets.left - 0.5 && box.y >= insets.top - 0.5 &&
      box.x + box.width <= page.width - insets.right + 0.5 && box.y + box.height <= page.height - insets.bottom + 0.5;
    // A stick's base may reach past an edge with no inset, as everywhere else.
    const clearOf = (box, insets) => (!insets.left || box.x >= insets.left - 0.5) && (!insets.top || box.y >= insets.top - 0.5) &&
      (!insets.right || box.x + box.width <= page.width - insets.right + 0.5) &&
      (!insets.bottom || box.y + box.height <= page.height - insets.bottom + 0.5);
    const stickBox = (stick) => ({ x: stick.x - stick.radius, y: stick.y - stick.radius, width: 2 * stick.radius, height: 2 * stick.radius });
    const layouts = [
      { name: 'upright', viewport: PHONE, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
      { name: 'on-its-side', viewport: { ...PHONE, width: PHONE.height, height: PHONE.width }, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
    ];
    for (const { name, viewport, insets } of layouts) {
      // (`scale` is the protocol's zoom of the view: the pixel ratio goes as deviceScaleFactor.)
      await page.send('Emulation.setDeviceMetricsOverride',
        { width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.scale, mobile: true });
      Object.assign(page, { width: viewport.width, height: viewport.height });
      await page.send('Emulation.setSafeAreaInsetsOverride', { insets });
      // The canvas's pixels are the render quality's to choose: its CSS size follows the page.
      await page.waitFor(`innerWidth === ${viewport.width} && Module.canvas.clientWidth === ${viewport.width}`, { what: `the canvas ${name}` });
      await waitFrames(page, 3, 'the layout to follow the insets');
      const pause = await waitForButton(page, 'PauseButton', `the pause button ${name}`);
      check(inside(pause, insets), `${name}, the pause button ${JSON.stringify(pause)} is not inside ${JSON.stringify(insets)}`);
      // Fingers landing in the corners, under the insets.
      await page.fingerDown(1, 3, page.height - 3);
      await page.fingerDown(2, page.width - 3, 3);
      await waitFrames(page, 2, 'the sticks to show');
      const [move, aim] = await sticks();
      check(move && aim, `${name}, the sticks are ${JSON.stringify([move, aim])}`);
      for (const stick of [move, aim]) check(clearOf(stickBox(stick), insets), `${name}, a stick ${JSON.stringify(stick)} reaches into ${JSON.stringify(insets)}`);
      measurements[`safeArea_${name}`] = { insets, pause, sticks: [move, aim] };
      await waitFrames(page, 3, 'the sticks drawn');
      await screenshotShowsTheArena(page, `safe-area-${name}`);
      await page.fingerUp(2);
      await page.fingerUp(1);
    }
    noProblems(page);
    await page.close();
  },

  // The settings screen on a phone, upright and on its side with its notch and
  // home bar: the step buttons, a toggle and the back button are a fingertip
  // (44 CSS px) each way and inside the safe area.
  async 'settings-fingertips'(context) {
    const page = await openGame(context, '?scene=MainMenu&seed=3', PHONE);
    await tap(page, middle(await waitForButton(page, 'Settings', 'the menu\'s settings button')));
    const layouts = [
      { name: 'upright', viewport: PHONE, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
      { name: 'on-its-side', viewport: { ...PHONE, width: PHONE.height, height: PHONE.width }, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
    ];
    const inside = (box, insets) => box.x >= insets.left - 0.5 && box.y >= insets.top - 0.5 &&
      box.x + box.width <= page.width - insets.right + 0.5 && box.y + box.height <= page.height - insets.bottom + 0.5;
    for (const { name, viewport, insets } of layouts) {
      await page.send('Emulation.setDeviceMetricsOverride',
        { width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.scale, mobile: true });
      Object.assign(page, { width: viewport.width, height: viewport.height });
      await page.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await page.waitFor(`innerWidth === ${viewport.width} && Module.canvas.clientWidth === ${viewport.width}`, { what: `the canvas ${name}` });
      await waitFrames(page, 3, 'the settings to follow the shape');
      const boxes = {};
      for (const button of ['Less', 'More', 'Toggle', 'Back']) {
        const box = await waitForButton(page, button, `the settings' ${button} button ${name}`);
        check(box.width >= 44 && box.height >= 44, `${name}, ${button} is ${box.width.toFixed(1)}x${box.height.toFixed(1)} CSS px`);
        check(inside(box, insets), `${name}, ${button} ${JSON.stringify(box)} is not inside ${JSON.stringify(insets)}`);
        boxes[button] = [+box.width.toFixed(1), +box.height.toFixed(1)];
      }
      measurements[`settingsButtonsCssPx_${name}`] = boxes;
      await waitFrames(page, 30, 'the settings to fade in');
      await page.screenshot(join(outputFolder, `settings-${name}.png`));
    }
    noProblems(page);
    await page.close();
  },

  // A file the game saves is in the page's storage after a reload, whole.
  async 'saved-data'(context) {
    const page = await openGame(context, '?scene=Game&seed=3');
    const mark = 1000 + Math.floor(Math.random() * 100000);
    check(await page.eval(`Module.ccall('QuillfenWriteSetting', 'number', ['string', 'number'], ['WebTestMark', ${mark}])`) === 1,
      'the settings could not be saved');
    check(await page.eval('Module.quillfenSave.whenStored()'), `the saved data was not stored: ${await page.eval('Module.quillfenSave.error')}`);
    const files = `(() => { const out = {}; const walk = (d) => FS.readdir(d).forEach((n) => {
        if (n === '.' || n === '..') return; const p = d + '/' + n;
        if (FS.isDir(FS.stat(p).mode)) walk(p); else out[p] = Array.from(FS.readFile(p)).join(','); });
      walk('/save'); return out; })()`;
    const before = await page.eval(files.replaceAll('FS.', 'Module.FS.'));
    check(before['/save/settings.txt'], 'no settings.txt in the saved-data folder');

    await page.reload();
    await page.waitFor('Module.quillfenPage && Module.quillfenPage.frames >= 1', { what: 'the first frame after a reload' });
    const restored = await page.eval('Module.quillfenSave.restored');
    check(restored.includes('/save/settings.txt'), `the reload read back ${JSON.stringify(restored)}`);
    check(!restored.some((path) => path.split('/').pop().startsWith('.')), `a half-written file was stored: ${restored}`);
    check(await page.eval(`Module.ccall('QuillfenReadSetting', 'number', ['string', 'number'], ['WebTestMark', -1])`) === mark,
      'the setting read back is not the one saved');
    const after = await page.eval(files.replaceAll('FS.', 'Module.FS.'));
    for (const [path, bytes] of Object.entries(before)) check(after[path] === bytes, `${path} changed across the reload`);
    noProblems(page);
    await page.close();
  },

  // A tap where the main menu shows its start button starts a game; a tap
  // beside the buttons does nothing.
  async 'menu-start-tap'(context) {
    const page = await openGame(context, '?scene=MainMenu&seed=3', PORTRAIT);
    await page.waitFor(screenIs('menu'), { what: 'the main menu' });
    const start = await waitForButton(page, 'Start', 'the start button');
    await waitGameTime(page, 1.5, 'the picture to fade in');
    check(start.x >= 0 && start.y >= 0 && start.x + start.width <= page.width && start.y + start.height <= page.height,
      `the start button lies off the page: ${JSON.stringify(start)}`);
    const image = await screenshotShowsTheArena(page, 'menu-start-button');
    // The box is the button's: it glows inside, and the same box higher up, off the buttons, does not.
    const beside = { ...start, y: start.y - start.height * 3 };
    const lit = litShareOf(image, page, start), litBeside = litShareOf(image, page, beside);
    measurements.startButtonLitShare = [+lit.toFixed(3), +litBeside.toFixed(3)];
    check(lit > 0.02 && lit > 5 * litBeside,
      `the start button is not drawn in its box ${JSON.stringify(start)} (${(lit * 100).toFixed(2)}% bright, ${(litBeside * 100).toFixed(2)}% beside)`);

    await tap(page, middle(beside));
    await waitGameTime(page, 1.5, 'whatever a tap beside the buttons would do');
    check(await page.eval(screenIs('menu')) && !(await craft(page)), 'a tap beside the buttons left the menu');
    await tap(page, middle(start));
    await page.waitFor('Module.quillfenPage.craft', { timeout: 20000, what: 'the tap on start to load the game' });
    await waitGameTime(page, 3.5, 'the game to come out of the dark');
    await screenshotShowsTheArena(page, 'menu-start-tapped');
    noProblems(page);
    await page.close();
  },

  // One game of the session bot on a phone, through its end screen and back to
  // the menu, where it leaves by the exit: the score it saved is stored, and the
  // next page load lists it and offers the board, which opens on a mouse click.
  async 'saved-score'(context) {
    const page = await Page.open(context.browser, { ...LANDSCAPE, scale: 1 });
    // A new player: nothing saved yet.
    await page.send('Storage.clearDataForOrigin', { origin: context.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await page.navigate(`${context.url}index.html?bot&games=1&give-up=3&seed=5&report`);
    await page.waitFor(screenIs('end-screen'), { timeout: 180000, what: 'the bot game to reach its end screen' });
    await waitGameTime(page, 1.5, 'the end screen to show');
    await screenshotShowsTheArena(page, 'bot-end-screen');
    await page.waitFor('Module.quillfenPage.ended', { timeout: 60000, what: 'the session to end' });
    check(await page.eval(screenIs('menu')), 'the session ended elsewhere than back on the menu');
    const { report } = endOfRun(page);
    measurements.botSessionReport = report;
    check(report.end_screens >= 1, `the session saw ${report.end_screens} end screens`);
    check(report.menu_visits >= 2, `the session visited the menu ${report.menu_visits} times`);
    check(await page.eval('Module.quillfenSave.whenStored()'), `the saved data was not stored: ${await page.eval('Module.quillfenSave.error')}`);
    const saved = await page.eval(SAVED_FILES);
    const scoreFile = Object.keys(saved).find((path) => path.endsWith('/highscores.dat'));
    check(scoreFile, `no high-score file among ${JSON.stringify(Object.keys(saved))}`);
    noProblems(page);

    await page.navigate(`${context.url}index.html?scene=MainMenu&seed=3&print-scores`);
    await page.waitFor(screenIs('menu'), { what: 'the main menu after the reload' });
    const restored = await page.eval(SAVED_FILES);
    check(restored[scoreFile] === saved[scoreFile], `${scoreFile} changed across the reload`);
    const rows = page.console.map((line) => line.text).filter((text) => /^\d+\t.+\t\d+$/.test(text));
    check(rows.length === 1, `the board lists ${rows.length} results after one game: ${JSON.stringify(rows)}`);
    const score = +rows[0].split('\t')[2];
    check(score > 0, `the saved result is ${score}`);
    measurements.botSessionScore = score;
    const board = await waitForButton(page, 'HighScores', 'the menu to offer the high-score board after the reload');
    const at = middle(board);
    await page.click(at.x, at.y);
    await page.waitFor(screenIs('board'), { timeout: 10000, what: 'the mouse click to open the board' });
    await waitGameTime(page, 1, 'the board to show');
    await screenshotShowsTheArena(page, 'board-after-reload');
    // The result kept its replay in the saved data: the board plays it, and Escape comes back.
    const replayFile = Object.keys(saved).find((path) => /\/replays\/.+\.qfr$/.test(path));
    check(replayFile, `no replay among the saved files ${JSON.stringify(Object.keys(saved))}`);
    const watch = middle(await waitForButton(page, 'Watch', 'the board to offer the result\'s replay'));
    await page.click(watch.x, watch.y);
    await page.waitFor('Module.quillfenPage.watching && !Module.quillfenPage.watching.demo',
      { what: 'the WATCH button to play the replay' });
    await page.waitFor('Module.quillfenPage.watching && Module.quillfenPage.craft', { timeout: 90000, what: 'the replay to reach its game' });
    await waitGameTime(page, 2, 'the replay\'s game to fade in');
    await screenshotShowsTheArena(page, 'board-replay');
    await page.press('Escape', 'Escape', 27);
    await page.waitFor(`!Module.quillfenPage.watching && ${screenIs('board')}`, { what: 'Escape to leave the replay for the board' });
    noProblems(page);
    await page.close();
  },

  // A replay the desktop recorded plays on the page from its address to the
  // same verdict; one that is not a replay, or not there, says so as the
  // desktop does; a run the page recorded plays on the desktop to verified.
  async 'replays'(context) {
    const folder = mkdtempSync(join(tmpdir(), 'quillfen-replays-'));
    const recorded = join(folder, 'desktop.qfr');
    const made = desktop(['--headless', '--bot', '--scene', 'Game', '--seconds', '12', '--seed', '11', '--record', recorded]);
    check(made.status === 0, `the desktop did not record: ${made.stderr}`);
    const verdict = desktop(['--headless', '--replay', recorded]);
    check(verdict.status === 0, `the desktop does not verify its own replay: ${verdict.stdout}${verdict.stderr}`);
    // Not a replay, and one larger than a replay can be (the page fetches no more of it than the game reads).
    const refusals = { 'not.qfr': Buffer.from('QFREPLAX not a replay at all'),
      'large.qfr': Buffer.concat([readFileSync(recorded), Buffer.alloc(33 << 20)]) };
    const why = {};
    for (const [name, bytes] of Object.entries(refusals)) {
      writeFileSync(join(folder, name), bytes);
      const refused = desktop(['--headless', '--replay', join(folder, name)]);
      check(refused.status === 1, `the desktop played ${name} (${refused.status})`);
      why[name] = /is not played: (.*)$/m.exec(refused.stderr)[1];
    }
    const files = await serveFiles({ 'desktop.qfr': readFileSync(recorded), ...refusals });
    try {
      const page = await Page.open(context.browser, { ...LANDSCAPE, scale: 1 });
      const address = `${files.url}desktop.qfr`;
      await page.navigate(`${context.url}index.html?replay=${encodeURIComponent(address)}`);
      await page.waitFor('Module.quillfenPage && Module.quillfenPage.watching && Module.quillfenPage.frames >= 10',
        { what: 'the replay to start' });
      await waitGameTime(page, 3, 'the replay to play');
      await screenshotShowsTheArena(page, 'replay-from-address');
      const played = await page.waitFor('Module.quillfenPage.replay', { timeout: 120000, what: 'the replay to end' });
      check(played.verified && played.verdict === verdict.stdout.trim(),
        `the page says ${JSON.stringify(played.verdict)} where the desktop says ${JSON.stringify(verdict.stdout.trim())}`);
      measurements.replayFromAddress = played;
      check(page.console.some((line) => line.text.trim() === played.verdict), 'the console was not told the verdict');
      await page.waitFor(`!Module.quillfenPage.watching && ${screenIs('board')}`, { what: 'the board after the replay' });
      noProblems(page);

      for (const [name, says] of [...Object.entries(why), ['missing.qfr', 'it could not be fetched (the address answered 404)']]) {
        await page.navigate(`${context.url}index.html?replay=${encodeURIComponent(files.url + name)}`);
        const text = await page.waitFor(shownMessage, { what: `the page's words for ${name}` });
        check(text === `The replay '${files.url}${name}' is not played: ${says}`, `${name} shows ${JSON.stringify(text)}`);
        check(!(await page.eval('Module.quillfenPage.frames')), `${name} drew frames`);
      }
      await page.screenshot(join(outputFolder, 'replay-refused.png'));
      await page.close();

      // Recorded on the page, verified by the desktop.
      const player = await openGame(context, '?bot&scene=Game&seed=4', { ...LANDSCAPE, scale: 1 });
      await waitGameTime(player, 8, 'the bot to play');
      check(await player.eval(`Module.ccall('QuillfenTellRecording', 'number', [], [])`), 'the page holds no recording');
      const bytes = await player.eval(`(() => { const b = Module.quillfenPage.recording; let s = '';
        for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
        return btoa(s); })()`);
      noProblems(player);
      await player.close();
      const fromPage = join(folder, 'page.qfr');
      writeFileSync(fromPage, Buffer.from(bytes, 'base64'));
      const checked = desktop(['--headless', '--replay', fromPage]);
      check(checked.status === 0, `the desktop does not play the page's replay as it was: ${checked.stdout}${checked.stderr}`);
      measurements.pageReplayOnDesktop = checked.stdout.trim();
    } finally {
      await files.close();
      rmSync(folder, { recursive: true, force: true });
    }
  },

  // The core math gives the same bits in the browser build as on the desktop,
  // and so does a seeded run: the browser build's own game in node records the
  // desktop's replay byte for byte, and each plays the other's to verified.
  async 'same-math'(context) {
    const tools = process.env.QUILLFEN_NODE_TOOLS;
    check(tools, 'QUILLFEN_NODE_TOOLS names no node build of the game');
    const fingerprint = (program, args = []) => execFileSync(program, args, { encoding: 'utf8' });
    const desktopMath = fingerprint(process.env.QUILLFEN_MATH_FINGERPRINT);
    const browserMath = fingerprint(process.execPath, [join(tools, 'math-fingerprint.js')]);
    const coreLine = (text) => /^core-math .*$/m.exec(text)[0];
    check(coreLine(desktopMath) === coreLine(browserMath), `the core math differs: ${desktopMath} against ${browserMath}`);
    measurements.mathFingerprint = { desktop: desktopMath.trim().split('\n'), browser: browserMath.trim().split('\n') };
    const folder = mkdtempSync(join(tmpdir(), 'quillfen-same-'));
    try {
      const run = ['--headless', '--bot', '--seconds', '90', '--seed', '11'];
      check(desktop([...run, '--record', join(folder, 'desktop.qfr')]).status === 0, 'the desktop did not record');
      const nodeGame = (args) => spawnSync(process.execPath, [join(tools, 'quillfen.js'), ...args, '--assets',
        resolve('assets'), '--data-dir', folder], { encoding: 'utf8' });
      const recorded = nodeGame([...run, '--record', join(folder, 'browser.qfr')]);
      check(recorded.status === 0, `the browser build did not record: ${recorded.stderr}`);
      check(readFileSync(join(folder, 'desktop.qfr')).equals(readFileSync(join(folder, 'browser.qfr'))),
        'the browser build recorded another run than the desktop from the same seed');
      for (const game of readdirSync('tests/replay/games').filter((name) => name.endsWith('.qfr'))) {
        const played = nodeGame(['--headless', '--replay', resolve('tests/replay/games', game)]);
        check(played.status === 0, `the browser build plays ${game} otherwise: ${played.stdout}${played.stderr}`);
      }
      check(desktop(['--headless', '--replay', join(folder, 'browser.qfr')]).status === 0, 'the desktop does not verify the browser build\'s replay');
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  },

  // Left alone for half a minute, the menu plays a demo, which a tap ends; the
  // demo's score stays off the board.
  async 'attract-mode'(context) {
    const page = await openGame(context, '?scene=MainMenu&seed=3', { ...LANDSCAPE, scale: 1 });
    await page.waitFor(screenIs('menu'), { what: 'the main menu' });
    const scoresBefore = await page.eval(SAVED_FILES);
    const idleFrom = Date.now();
    await page.waitFor('Module.quillfenPage.demo && Module.quillfenPage.craft', { timeout: 60000, what: 'a demo on the idle menu' });
    // With a result on the board (saved-score's, in the same browser), the demo is its replay.
    const watching = await page.eval('Module.quillfenPage.watching');
    const replayKept = Object.keys(scoresBefore).some((path) => /\/replays\/.+\.qfr$/.test(path));
    check(Boolean(watching && watching.demo) === replayKept,
      `the demo ${watching ? `plays ${watching.name}` : 'is the bot'} with ${replayKept ? 'a' : 'no'} replay saved`);
    measurements.demoWatching = watching;
    measurements.demoAfterIdleMs = Date.now() - idleFrom;
    const early = await craft(page);
    await waitGameTime(page, 4, 'the demo to play');
    const later = await craft(page);
    check(early.x !== later.x || early.y !== later.y || early.angle !== later.angle, 'nobody plays the demo');
    await screenshotShowsTheArena(page, 'attract-demo');
    await tap(page, { x: page.width * 0.5, y: page.height * 0.5 });
    await page.waitFor(`${screenIs('menu')} && !Module.quillfenPage.demo && !Module.quillfenPage.craft`,
      { timeout: 20000, what: 'the tap to bring the menu back' });
    await waitGameTime(page, 3, 'the menu to fade in');
    check(await page.eval(screenIs('menu')), 'the tap that ended the demo pressed a button');
    const scoresAfter = await page.eval(SAVED_FILES);
    for (const path of new Set([...Object.keys(scoresBefore), ...Object.keys(scoresAfter)]))
      if (path.endsWith('/highscores.dat')) check(scoresBefore[path] === scoresAfter[path], 'the demo changed the high scores');
    await screenshotShowsTheArena(page, 'attract-back-to-menu');
    noProblems(page);
    await page.close();
  },

  // A wrong address says on the page, in the address's terms, what is wrong
  // with it, readable on an upright phone; ?help and ?version show their text.
  async 'address-text'(context) {
    const page = await Page.open(context.browser, PHONE);
    const shown = `(() => { const box = document.getElementById('message'), style = getComputedStyle(box);
      return { text: box.textContent, visible: style.display !== 'none', failed: box.classList.contains('failed'),
        fontPx: parseFloat(style.fontSize), sideways: box.scrollWidth > box.clientWidth + 1,
        scrolls: box.scrollHeight > box.clientHeight, inside: box.getBoundingClientRect().right <= innerWidth }; })()`;
    const cases = [
      ['?seed=abc', /\?seed=abc[^]*\?seed needs a whole number of 0 or more, not 'abc'/, 'error-seed'],
      ['?bot&give-up=0', /\?give-up needs a number of seconds above 0, not '0'/],
      ['?bot&give-up', /\?give-up needs a value/],
      ['?no-such-flag', /unknown setting '\?no-such-flag'/],
      ['?bot=maybe', /\?bot is on or off \(yes or no\), not 'maybe'/],
      ['?help', /\?seed=3\n[^]*\?scene=Game\n[^]*\?bot=yes/, 'help'],
      ['?version', /^Quillfen \d+\.\d+/],
    ];
    for (const [query, says, screenshot] of cases) {
      await page.navigate(`${context.url}index.html${query}`);
      const box = await page.waitFor(`(() => { const s = ${shown}; return s.visible && s; })()`, { what: `the page's words for ${query}` });
      check(says.test(box.text), `${query} shows ${JSON.stringify(box.text)}`);
      check(!/--[a-z]/.test(box.text), `${query} speaks of command-line flags: ${JSON.stringify(box.text)}`);
      check(box.failed === !/help|version/.test(query), `${query} is ${box.failed ? '' : 'not '}shown as an error`);
      check(box.fontPx >= 14 && !box.sideways && box.inside, `${query}'s words do not fit the phone: ${JSON.stringify(box)}`);
      check(!(await page.eval('Module.quillfenPage && Module.quillfenPage.frames')), `${query} drew frames`);
      if (screenshot) await page.screenshot(join(outputFolder, `${screenshot}-phone.png`));
      if (query === '?help') {
        // Longer than a phone's screen: a finger scrolls it.
        check(box.scrolls, 'the help fits one screen, so its scrolling is not tried');
        await page.eval(`document.getElementById('message').scrollTop = 1e6; true`);
        check(await page.eval(`document.getElementById('message').scrollTop > 0`), 'the help does not scroll');
      }
    }
    // A switch says yes as the address would.
    await page.navigate(`${context.url}index.html?scene=Game&bot=yes&seed=3`);
    await page.waitFor('Module.quillfenPage && Module.quillfenPage.frames >= 5', { what: 'the game with ?bot=yes' });
    noProblems(page);
    await page.close();

    // No WebGL2: plain words and what to try, not the driver's.
    const bare = await Page.open(context.browser, PHONE);
    await bare.send('Page.addScriptToEvaluateOnNewDocument', { source: `{ const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : get.call(this, kind, ...rest); }; }` });
    await bare.navigate(`${context.url}index.html`);
    const text = await bare.waitFor(`(() => { const s = ${shown}; return s.visible && s.failed && s.text; })()`, { what: 'the no-WebGL2 message' });
    check(/WebGL 2/.test(text) && /try/.test(text) && !/EGL|context/i.test(text), `without WebGL2 the page says ${JSON.stringify(text)}`);
    await bare.screenshot(join(outputFolder, 'no-webgl2-phone.png'));
    await bare.close();
  },

  // Installable, and after one visit it starts with no network at all (its
  // server gone) and plays: the service worker kept every file.
  async 'offline'(context) {
    const server = await serve(pageFolder);
    const page = await Page.open(context.browser, PHONE);
    try {
      await page.navigate(`${server.url}index.html?scene=MainMenu&seed=3`);
      await page.waitFor('Module.quillfenPage && Module.quillfenPage.frames >= 1', { what: 'the first frame' });
      await page.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', { what: 'the service worker' });
      const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, `the page cannot be installed: ${JSON.stringify(installabilityErrors)}`);
      const manifest = await page.eval(`fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())`);
      check(manifest.display === 'fullscreen' && manifest.orientation === 'any' && manifest.theme_color &&
        [192, 512].every((size) => manifest.icons.some((icon) => icon.sizes === `${size}x${size}`)), `the manifest: ${JSON.stringify(manifest)}`);
      check(await page.eval(`document.querySelector('link[rel=apple-touch-icon]') !== null`), 'no apple-touch-icon');
      await server.close();
      await page.reload();
      await page.waitFor(screenIs('menu'), { timeout: 30000, what: 'the menu with no network' });
      check(await page.eval('!!navigator.serviceWorker.controller'), 'the page came back other than from its service worker');
      await waitForButton(page, 'Start', 'the start button offline');
      await page.press('Enter', 'Enter', 13);
      await page.waitFor('Module.quillfenPage.craft', { timeout: 20000, what: 'a game started offline' });
      await waitFrames(page, 10, 'frames of the offline game');
      await page.screenshot(join(outputFolder, 'offline-game-phone.png'));
      noProblems(page);
    } finally {
      await server.close().catch(() => {});
      await page.close();
    }
  },

  // What a player waits for: from the navigation to the first frame of the main
  // menu, in fresh tabs, three times.
  async 'first-frame-time'(context) {
    const times = [];
    for (let run = 0; run < 3; ++run) {
      const page = await Page.open(context.browser, PORTRAIT);
      await page.navigate(`${context.url}index.html`);
      await page.waitFor('Module.quillfenPage && Module.quillfenPage.frames >= 1', { what: 'the first frame' });
      times.push(Math.round(await page.eval('Module.quillfenPage.firstFrameAt')));
      noProblems(page);
      await page.close();
    }
    measurements.firstFrameMs = times;
  },

  // The bot plays for a while on a phone-sized page and on a 720p one: frames
  // per second in real time, the game's own frame statistics, the run's report
  // as one line of JSON, and the music the worker composed arriving meanwhile.
  async 'bot-frame-rate'(context) {
    const seconds = 30;
    for (const [name, viewport] of [['phone', PHONE], ['720p', { width: 1280, height: 720, scale: 1, mobile: false }]]) {
      const page = await openGame(context, `?scene=Game&bot&seed=3&seconds=${seconds}&stats&report`, viewport);
      await waitGameTime(page, 5, 'the bot to play');
      await screenshotShowsTheArena(page, `bot-game-${name}`);
      if (name === 'phone') measurements.botSettled_phone = await settledFrameRate(page);
      await page.waitFor('Module.quillfenPage.ended', { timeout: (seconds + 60) * 1000, what: 'the bot game to end' });
      const run = await page.eval(`({ frames: Module.quillfenPage.frames, first: Module.quillfenPage.firstFrameAt,
        end: Module.quillfenPage.endedAt, music: Module.quillfenPage.musicReceived,
        musicAt: Module.quillfenPage.musicReceivedAt })`);
      check(run.music === 4, `the music worker sent ${run.music} of the 4 long sounds`);
      const stats = page.console.map((line) => line.text).find((text) => text.startsWith('frames='));
      check(stats, 'the run printed no statistics');
      const reports = page.console.map((line) => line.text.trim()).filter((text) => text.startsWith('{'));
      check(reports.length === 1, `the run printed ${reports.length} report lines`);
      const report = JSON.parse(reports[0]);
      check(report.frames === run.frames, `the report counts ${report.frames} frames, the page drew ${run.frames}`);
      check(report.shots_fired > 0, 'the bot fired no shot');
      measurements[`botReport_${name}`] = report;
      measurements[`musicReadyMsAfterFirstFrame_${name}`] = Math.round(run.musicAt - run.first);
      measurements[`botFramesPerSecond_${name}`] = +((run.frames - 1) / ((run.end - run.first) / 1000)).toFixed(1);
      measurements[`botStats_${name}`] = stats;
      noProblems(page);
      await page.close();
    }
  },
};

// Once the automatic render quality has stopped changing (the same scale for
// 60 frames), the frame rate over the next 60 frames, with the size it settled on.
async function settledFrameRate(page) {
  const state = () => page.eval(`({ scale: Module.quillfenPage.renderScale || 1, frames: Module.quillfenPage.frames, at: performance.now(),
    pixelRatio: Module.quillfenPage.pixelRatio || devicePixelRatio, renderHeight: Module.quillfenPage.renderHeight || 0,
    canvas: [Module.canvas.width, Module.canvas.height] })`);
  let since = await state();
  for (;;) {
    await waitFrames(page, 10, 'frames while the render scale settles');
    const now = await state();
    if (now.scale !== since.scale) since = now;
    else if (now.frames - since.frames >= 60) break;
  }
  const from = await state();
  await waitFrames(page, 60, 'frames at the settled render scale');
  const to = await state();
  return { framesPerSecond: +((to.frames - from.frames) / ((to.at - from.at) / 1000)).toFixed(1),
    renderScale: +to.scale.toFixed(3), pixelRatio: +to.pixelRatio.toFixed(3), renderHeight: to.renderHeight, canvas: to.canvas };
}

function transferSizes(folder) {
  const sizes = {};
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (name.startsWith('.') || /\.(br|gz)$/.test(name) || !statSync(path).isFile()) continue;
    sizes[name] = gzipSync(readFileSync(path), { level: 9 }).length;
  }
  return sizes;
}

async function main() {
  const sizes = transferSizes(pageFolder);
  measurements.gzipBytes = sizes;
  measurements.gzipTotalBytes = Object.values(sizes).reduce((a, b) => a + b, 0);
  measurements.gzipWasmJsDataBytes = Object.entries(sizes).filter(([name]) => /\.(wasm|js|data)$/.test(name))
    .reduce((sum, [, bytes]) => sum + bytes, 0);
  // Software rendering shares the machine: the frame rates mean little without its load.
  measurements.machine = { cpus: cpus().length, loadAverageAtStart: loadavg().map((l) => +l.toFixed(1)) };
  const server = await serve(pageFolder);
  const browser = await launchChromium();
  measurements.browser = browser.version;
  const context = { browser, url: server.url };
  const names = only.length ? only : Object.keys(CHECKS);
  let failed = 0;
  try {
    for (const name of names) {
      if (!CHECKS[name]) throw new Error(`no check named ${name}`);
      const started = Date.now();
      try {
        await CHECKS[name](context);
        console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  measurements.machine.loadAverageAtEnd = loadavg().map((l) => +l.toFixed(1));
  writeFileSync(join(outputFolder, 'measurements.json'), JSON.stringify(measurements, null, 2) + '\n');
  console.log(JSON.stringify(measurements, null, 2));
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
