// What a browser test needs around Chromium: the page's server,
// headless Chromium with WebGL2 on SwiftShader, and pages driven over the
// DevTools protocol in real time (virtual time barely runs animation frames).

import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { servePage } from '../../../scripts/web-serve.mjs';
import { Cdp } from './Cdp.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page is served as `web.sh --serve` serves it.
export const serve = (folder) => servePage(folder);

export async function launchChromium(binary = process.env.CHROMIUM || '/usr/bin/chromium') {
  const profile = mkdtempSync(join(tmpdir(), 'quillfen-chromium-'));
  const flags = [
    '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', '--autoplay-policy=document-user-activation-required',
    '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
  ];
  const child = spawn(binary, flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  child.stderr.on('data', (chunk) => { log += chunk; });
  const portFile = join(profile, 'DevToolsActivePort');
  for (let waited = 0; !existsSync(portFile) || readFileSync(portFile, 'utf8').split('\n').length < 2; waited += 50) {
    if (child.exitCode !== null || waited > 20000) throw new Error(`Chromium did not start:\n${log}`);
    await sleep(50);
  }
  const [port, path] = readFileSync(portFile, 'utf8').split('\n');
  const cdp = await Cdp.connect(`ws://127.0.0.1:${port}${path}`);
  const version = await cdp.send('Browser.getVersion');
  return {
    cdp,
    version: version.product,
    async close() {
      try { await cdp.send('Browser.close'); } catch { /* already gone */ }
      cdp.close();
      await Promise.race([new Promise((r) => child.once('exit', r)), sleep(3000)]);
      if (child.exitCode === null) child.kill('SIGKILL');
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One tab: its console and exceptions are kept for the checks.
export class Page {
  static async open(browser, { width, height, scale, mobile }) {
    const { targetId } = await browser.cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser.cdp, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Log.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    Object.assign(page, { width, height, scale });
    return page;
  }

  constructor(cdp, sessionId, targetId) {
    this.cdp = cdp;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    this.exceptions = [];
    this._fingers = new Map();
    cdp.on('Runtime.consoleAPICalled', (event) => {
      const text = event.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
      this.console.push({ type: event.type, text });
    }, sessionId);
    cdp.on('Runtime.exceptionThrown', (event) => {
      const details = event.exceptionDetails;
      this.exceptions.push((details.exception && details.exception.description) || details.text);
    }, sessionId);
    cdp.on('Log.entryAdded', (event) => {
      if (event.entry.level === 'error') this.console.push({ type: 'browser-error', text: event.entry.text });
    }, sessionId);
  }

  send(method, params = {}) {
    return this.cdp.send(method, params, this.sessionId);
  }

  async navigate(url) {
    this.console = [];
    this.exceptions = [];
    const loaded = new Promise((resolve) => this.cdp.on('Page.loadEventFired', resolve, this.sessionId));
    await this.send('Page.navigate', { url });
    await Promise.race([loaded, sleep(10000)]);
  }

  async reload() {
    const loaded = new Promise((resolve) => this.cdp.on('Page.loadEventFired', resolve, this.sessionId));
    this.console = [];
    this.exceptions = [];
    await this.send('Page.reload', { ignoreCache: false });
    await Promise.race([loaded, sleep(10000)]);
  }

  async eval(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // Polls `expression` until it is truthy; returns its value.
  async waitFor(expression, { timeout = 20000, what = expression } = {}) {
    const started = Date.now();
    for (;;) {
      const value = await this.eval(expression).catch(() => undefined);
      if (value) return value;
      const failed = await this.eval('Module && Module.quillfenPage && Module.quillfenPage.failed').catch(() => undefined);
      if (failed) {
        // The failure may be what is awaited (its words on the page), shown in the same task.
        const last = await this.eval(expression).catch(() => undefined);
        if (last) return last;
        throw new Error(`the page failed while waiting for ${what}: ${failed}`);
      }
      if (Date.now() - started > timeout) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await sleep(50);
    }
  }

  // Lines that mean the game broke: exceptions, aborts, runtime errors.
  problems() {
    const bad = /abort|exception|uncaught|runtimeerror|error:|failed/i;
    return [
      ...this.exceptions.map((e) => `exception: ${e}`),
      ...this.console.filter((line) => line.type === 'error' || line.type === 'browser-error' || bad.test(line.text))
        .map((line) => `${line.type}: ${line.text}`),
    ];
  }

  async screenshot(path) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(path, Buffer.from(data, 'base64'));
  }

  // A key pressed and let go, as the DOM names it (key and code) with its Windows key code.
  async press(key, code, keyCode) {
    const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
    await sleep(30);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
  }

  // The mouse's left button pressed and let go at (x, y), after a move there.
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await sleep(30);
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(60);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  // Fingers on the screen, by id: every touch event lists all that are down.
  _touchPoints() {
    return [...this._fingers].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
  }

  fingerDown(id, x, y) {
    this._fingers.set(id, { x, y });
    return this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this._touchPoints() });
  }

  fingerMove(id, x, y) {
    this._fingers.set(id, { x, y });
    return this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this._touchPoints() });
  }

  // A touch end releases every finger; one finger of several lifts as a move of the others.
  fingerUp(id) {
    this._fingers.delete(id);
    const rest = this._touchPoints();
    return this.send('Input.dispatchTouchEvent', { type: rest.length ? 'touchMove' : 'touchEnd', touchPoints: rest });
  }

  // A finger that lands at `from`, slides by (dx, dy) over a few frames, and stays down.
  async drag(id, from, dx, dy, steps = 8) {
    await this.fingerDown(id, from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await sleep(16);
      await this.fingerMove(id, from.x + (dx * i) / steps, from.y + (dy * i) / steps);
    }
  }

  async close() {
    await this.cdp.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
  }
}
