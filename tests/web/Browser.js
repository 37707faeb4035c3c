// A headless Chromium driven over the DevTools protocol, in real time: the page's animation
// frames and IndexedDB only work that way. Needs Debian's node-ws (NODE_PATH=/usr/share/nodejs).
'use strict';

const {spawn} = require('child_process');
const fs = require('fs');
const WebSocket = require('ws');

class Browser {
  // Starts Chromium on `profile` (a folder kept between runs keeps IndexedDB).
  static async launch(profile) {
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run',
      // A desktop Chrome's own rule: sound waits for the page's first gesture ("user-gesture-
      // required" holds back media elements only, not the page's audio context).
      '--no-default-browser-check', '--autoplay-policy=document-user-activation-required',
      'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; anywhere else it stays on.
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn('chromium', args, {stdio: ['ignore', 'ignore', 'pipe']});
    const url = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
      child.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /DevTools listening on (ws:\S+)/.exec(text);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      child.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text}`)));
    });
    const browser = new Browser(child, new WebSocket(url));
    await new Promise((resolve, reject) => {
      browser.socket.on('open', resolve);
      browser.socket.on('error', reject);
    });
    const {targetInfos} = await browser.send('Target.getTargets');
    await browser.attach(targetInfos.find((t) => t.type === 'page').targetId);
    return browser;
  }

  // Drives the tab `targetId` from now on.
  async attach(targetId) {
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    this.target = targetId;
    this.session = sessionId;
    for (const domain of ['Runtime', 'Log', 'Page']) await this.page(`${domain}.enable`);
  }

  // Closes the page's tab as a player does, with no warning to the page, and opens `url` in
  // a new tab of the same viewport (the new tab comes first: the last tab closing would end
  // the browser).
  async reopen(url) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    await this.send('Target.closeTarget', {targetId: this.target});
    await this.attach(targetId);
    if (this.viewport) await this.setViewport(...this.viewport);
    await this.navigate(url);
  }

  constructor(child, socket) {
    this.child = child;
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];  // {level, text}
    this.errors = [];   // what the page reported as errors
    this.listeners = [];
    socket.on('message', (data) => this.receive(JSON.parse(data)));
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const {resolve, reject} = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
      return;
    }
    const p = message.params || {};
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = p.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
      this.console.push({level: p.type, text});
      if (p.type === 'error' || p.type === 'assert') this.errors.push(text);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = p.exceptionDetails;
      this.errors.push((d.exception && d.exception.description) || d.text);
    } else if (message.method === 'Log.entryAdded' && p.entry.level === 'error') {
      this.errors.push(`${p.entry.source}: ${p.entry.text} ${p.entry.url || ''}`);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }

  page(method, params = {}) {
    return this.send(method, params, this.session);
  }

  // The page's viewport in CSS pixels, with its device pixel ratio, as a phone or a desktop.
  async setViewport(width, height, ratio, mobile) {
    this.viewport = [width, height, ratio, mobile];
    await this.page('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor: ratio, mobile});
    await this.page('Emulation.setTouchEmulationEnabled', {enabled: mobile, maxTouchPoints: 5});
  }

  async navigate(url) {
    const loaded = this.waitFor((m) => m.method === 'Page.loadEventFired', 60000, 'page load');
    await this.page('Page.navigate', {url});
    await loaded;
  }

  async reload() {
    const loaded = this.waitFor((m) => m.method === 'Page.loadEventFired', 60000, 'page reload');
    await this.page('Page.reload', {ignoreCache: false});
    await loaded;
  }

  waitFor(test, timeout, what) {
    return new Promise((resolve, reject) => {
      const listener = (message) => {
        if (!test(message)) return;
        this.listeners = this.listeners.filter((l) => l !== listener);
        clearTimeout(timer);
        resolve(message);
      };
      const timer = setTimeout(() => {
        this.listeners = this.listeners.filter((l) => l !== listener);
        reject(new Error(`timed out waiting for ${what}`));
      }, timeout);
      this.listeners.push(listener);
    });
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.page('Runtime.evaluate',
                                                       {expression, awaitPromise: true,
                                                        returnByValue: true});
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // Polls `expression` in the page until it gives a truthy value (real time: the game runs
  // on its own animation frames); returns that value.
  async until(expression, timeout, what) {
    const end = Date.now() + timeout;
    for (;;) {
      let value = null;
      try {
        value = await this.evaluate(expression);
      } catch (e) {
        // the page may be between loads
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  async tap(x, y) {
    const touchPoints = [{x, y, id: 0, radiusX: 4, radiusY: 4, force: 1}];
    await this.page('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints});
    await new Promise((r) => setTimeout(r, 60));
    await this.page('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  // One step of several fingers as [{id, x, y}]: a touchStart or touchMove gives every
  // finger on the glass, a touchEnd the ones that lift.
  async touch(type, fingers) {
    const touchPoints = fingers.map(({id, x, y}) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1}));
    await this.page('Input.dispatchTouchEvent', {type, touchPoints});
  }

  // The mouse moved with no button held.
  async hover(x, y) {
    await this.page('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y, button: 'none'});
  }

  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
      await this.page('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  async key(key, code, keyCode) {
    for (const type of ['keyDown', 'keyUp']) {
      await this.page('Input.dispatchKeyEvent', {type, key, code, windowsVirtualKeyCode: keyCode});
    }
  }

  async screenshot(file) {
    const {data} = await this.page('Page.captureScreenshot', {format: 'png'});
    if (file) fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return data;
  }

  // Closes the browser the way that writes the profile (IndexedDB) to disk.
  async close() {
    const exited = new Promise((resolve) => this.child.on('exit', resolve));
    try {
      await this.send('Browser.close');
    } catch (e) {
      // already closing
    }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await exited;
    clearTimeout(timer);
  }
}

module.exports = {Browser};
