// The browser build's three budgets, in Debian's headless Chromium with software WebGL, in
// real time: the download (the page's files, and each gzipped), the start (the page's load to
// the game's first drawn frame) and the frame time at 720 x 1280 pixels playing the last
// level, each beside the native figure it is compared with. Rewrites the "Browser" block of
// the performance document.
// Usage: node browserbench.js URL SITE_DIR PROFILE_DIR COLD_START_JSON FRAME_TIME_JSON DOC
// (URL: the test site, which has the page probes the play needs; SITE_DIR: the shipped site,
// whose files are the download)
// (TAVO_BENCH_PLAY_SECONDS: the seconds of play timed, 60 unless set)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Browser} = require('../../tests/web/Browser.js');
const {startTrace, pageFrames, kWorkStages} = require('./FrameTrace.js');

const [url, site, profile, coldStartFile, frameTimeFile, doc] = process.argv.slice(2);
const kDownloadLimitMB = 12;
const kStartLimitMs = 3000;
const kFrameLimitMs = 16.7;
const kStarts = 5;
const kPlaySeconds = Number(process.env.TAVO_BENCH_PLAY_SECONDS || 60);
// The last level, as the native frame-time benchmark plays first: waves on three paths, then on
// all four.
const kPlayedLevel = 70;
const MB = 1e6;

// Times every animation frame from inside the page: the frame's time stamp, the time the
// page's callbacks took in it, and when the game's first frame was drawn.
const kFrameClock = `(() => {
  const clock = window.__frames = {first: null, recording: false, stamps: [], work: []};
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((stamp) => {
    const start = performance.now();
    callback(stamp);
    const end = performance.now();
    if (clock.first === null && window.Module && Module.calledRun && Module._tavo_probe &&
        JSON.parse(UTF8ToString(Module._tavo_probe())).frames > 0)
      clock.first = end;
    if (!clock.recording) return;
    const last = clock.stamps.length - 1;
    if (last >= 0 && clock.stamps[last] === stamp) clock.work[last] += end - start;
    else { clock.stamps.push(stamp); clock.work.push(end - start); }
  });
})()`;

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const probe = (b) => b.evaluate('JSON.parse(UTF8ToString(Module._tavo_probe()))');
const showing = (b, screen) => b.until(
    `window.Module && Module.calledRun && JSON.parse(UTF8ToString(Module._tavo_probe())).screen === '${screen}'`,
    60000, `the ${screen} screen`);
async function where(b, call) {
  const point = await b.evaluate(`JSON.parse(UTF8ToString(${call}))`);
  if (!point) throw new Error(`nothing on the page for ${call}`);
  return point;
}

function percentile(values, p) {
  const sorted = [...values].sort((x, y) => x - y);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}
const median = (values) => percentile(values, 50);

function download() {
  const parts = {wasm: {bytes: 0, gzip: 0, files: []}, data: {bytes: 0, gzip: 0, files: []},
                 rest: {bytes: 0, gzip: 0, files: []}};
  for (const name of fs.readdirSync(site).sort()) {
    const content = fs.readFileSync(path.join(site, name));
    const part = name.endsWith('.wasm') ? parts.wasm : name.endsWith('.data') ? parts.data : parts.rest;
    part.bytes += content.length;
    part.gzip += zlib.gzipSync(content).length;
    part.files.push(name);
  }
  return parts;
}

function nativeFigure(file, prefix) {
  try {
    const report = JSON.parse(fs.readFileSync(file, 'utf8'));
    const figure = report.figures.find((f) => f.figure.startsWith(prefix));
    return figure ? figure.value : null;
  } catch (e) {
    return null;
  }
}

// Loads the page afresh (no cache) and waits for the game's first drawn frame: ms after the
// navigation began.
// A finger down and up at once at `point`: the cannon fires on the release.
async function fire(b, point) {
  const touchPoints = [{x: point.x, y: point.y, id: 0, radiusX: 4, radiusY: 4, force: 1}];
  await b.page('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints});
  await b.page('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function timedStart(b) {
  await b.navigate(url);
  return b.until('window.__frames && window.__frames.first', 30000, 'the first drawn frame');
}

// Chooses level `level` in the saves, as a player who has reached it would have.
async function reachLevel(b, level) {
  await showing(b, 'title');
  await b.evaluate(`(() => {
    Module._tavo_add_coins(0);
    const file = '/saves/season5.b';
    const settings = JSON.parse(FS.readFile(file, {encoding: 'utf8'}));
    settings.best_level = ${level - 1};
    settings.current_level = ${level - 1};
    FS.writeFile(file, JSON.stringify(settings));
    Module.syncSaves();
    return 1;
  })()`);
  await pause(1000);
}

async function measure() {
  const results = {download: download()};
  const b = await Browser.launch(profile);
  try {
    await b.page('Page.addScriptToEvaluateOnNewDocument', {source: kFrameClock});
    await b.page('Network.enable');
    await b.page('Network.setCacheDisabled', {cacheDisabled: true});
    // 720 x 1280 pixels, a phone's touch.
    await b.setViewport(360, 640, 2, true);
    results.starts = [];
    await timedStart(b);  // untimed: the browser's own first start of its parts
    for (let i = 0; i < kStarts; i++) results.starts.push(await timedStart(b));
    await reachLevel(b, kPlayedLevel);

    // Level 70 from the title, as a player opens it; a level that ends is opened again off
    // the clock, until the play timed adds up.
    const intervals = [];
    const work = [];
    const traced = {work: [], states: {}, refreshes: 0, repeated: 0};
    const ends = [];
    let shots = 0;
    let waits = 0;
    let timed = 0;
    while (timed < kPlaySeconds * 1000) {
      await b.reload();
      await showing(b, 'title');
      await pause(500);
      let point = await where(b, "Module._tavo_where(stringToNewUTF8('start_btn'))");
      await b.tap(point.x, point.y);
      await showing(b, 'map');
      await pause(1500);
      point = await where(b, `Module._tavo_level_icon(${kPlayedLevel})`);
      await b.tap(point.x, point.y);
      await showing(b, 'play');
      await pause(2000);
      const trace = await startTrace(b);
      await b.evaluate('window.__frames.recording = true, 1');
      const began = Date.now();
      let over = false;
      while (!over && timed + (Date.now() - began) < kPlaySeconds * 1000) {
        const aim = await b.evaluate(`JSON.parse(UTF8ToString(Module._tavo_aim(${shots})))`);
        if (aim) {
          await fire(b, aim);
          shots++;
        } else {
          waits++;
          over = await b.evaluate('Module._tavo_level_over()') !== 0;
        }
        await pause(20);
      }
      const clock = await b.evaluate(
          'window.__frames.recording = false, {stamps: window.__frames.stamps, work: window.__frames.work}');
      const frames = pageFrames(await trace.stop());
      traced.work.push(...frames.work);
      for (const [state, count] of Object.entries(frames.states))
        traced.states[state] = (traced.states[state] || 0) + count;
      traced.refreshes += frames.refreshes;
      traced.repeated += frames.repeated;
      for (let i = 1; i < clock.stamps.length; i++) {
        intervals.push(clock.stamps[i] - clock.stamps[i - 1]);
        work.push(clock.work[i]);
      }
      timed += Date.now() - began;
      ends.push(over ? 'ended' : 'under way');
    }
    const state = await probe(b);
    results.play = {shots, waits, intervals, work, traced, state, ends,
                    renderer: await b.evaluate(`(() => {
                      const g = document.createElement('canvas').getContext('webgl');
                      const d = g && g.getExtension('WEBGL_debug_renderer_info');
                      return d ? g.getParameter(d.UNMASKED_RENDERER_WEBGL) : 'unknown';
                    })()`),
                    version: (await b.send('Browser.getVersion')).product};
    results.errors = b.errors;
  } finally {
    await b.close();
  }
  return results;
}

const fixed = (value, digits, unit = '') =>
    (value === null || Number.isNaN(value) ? 'missing' : value.toFixed(digits) + unit);
const verdict = (value, limit) => (value !== null && value <= limit ? 'pass' : 'miss');
const ratio = (value, base) => (value !== null && base ? (value / base).toFixed(2) : 'missing');

function section(r) {
  const d = r.download;
  const total = d.wasm.bytes + d.data.bytes + d.rest.bytes;
  const totalGzip = d.wasm.gzip + d.data.gzip + d.rest.gzip;
  const start = median(r.starts);
  const nativeStart = nativeFigure(coldStartFile, 'Cold start to the first drawn frame, median');
  // The frame time is the browser's work on each frame shown (its trace); the interval
  // between animation frames is listed beside it.
  const t = r.play.traced;
  const p99 = percentile(t.work, 99);
  const intervalP99 = percentile(r.play.intervals, 99);
  const nativeP99 = nativeFigure(frameTimeFile,
                                 'Frame time over autoplay at 720 x 1280 offscreen, 99th percentile');
  const mb = (bytes) => (bytes / MB).toFixed(2);
  const dropped = r.play.intervals.filter((t) => t > 1.5 * (1000 / 60)).length;
  const lines = [
    'Written by `scripts/bench`; the next run rewrites everything up to the end mark.',
    '',
    `- Date: ${new Date().toISOString().replace(/\.\d+Z$/, '+00:00')}`,
    `- Browser: ${r.play.version}, headless, WebGL by ${r.play.renderer}; load average ${os.loadavg()[0].toFixed(1)} at the end`,
    '',
    '| Budget | Measured | Limit | Verdict | Native figure | Browser / native |',
    '|---|---|---|---|---|---|',
    `| Download, every file of the page (${total} bytes; gzipped ${mb(totalGzip)} MB) | ${mb(total)} MB | ${kDownloadLimitMB} MB | ${verdict(total / MB, kDownloadLimitMB)} | | |`,
    `| Start, the page's load to the game's first drawn frame, median of ${r.starts.length} | ${fixed(start, 0)} ms | ${kStartLimitMs} ms | ${verdict(start, kStartLimitMs)} | ${fixed(nativeStart, 1, ' ms')} (native cold start, median) | ${ratio(start, nativeStart)} |`,
    `| Frame time playing level ${kPlayedLevel} at 720 x 1280 (the browser's work on each frame shown, from its trace), 99th percentile | ${fixed(p99, 2)} ms | ${kFrameLimitMs} ms | ${verdict(p99, kFrameLimitMs)} | ${fixed(nativeP99, 2, ' ms')} (native offscreen autoplay, 99th percentile) | ${ratio(p99, nativeP99)} |`,
    '',
    '| Part of the download | Bytes | MB | Gzipped MB |',
    '|---|---|---|---|',
    `| The WebAssembly program (${d.wasm.files.join(', ')}) | ${d.wasm.bytes} | ${mb(d.wasm.bytes)} | ${mb(d.wasm.gzip)} |`,
    `| The data pack (${d.data.files.join(', ')}: the asset tree and the label font) | ${d.data.bytes} | ${mb(d.data.bytes)} | ${mb(d.data.gzip)} |`,
    `| The rest (${d.rest.files.join(', ')}) | ${d.rest.bytes} | ${mb(d.rest.bytes)} | ${mb(d.rest.gzip)} |`,
    '',
    `- starts, each a fresh load with the browser's cache off, after one untimed: ${r.starts.map((s) => s.toFixed(0)).join(', ')} ms; the first drawn frame is the loading screen, as natively`,
    `- frame time: ${t.work.length} frames of the page reached the screen over ${kPlaySeconds} s of play in ${r.play.ends.length} openings of the level (${r.play.ends.join(', ')}); the browser's work on each (${kWorkStages.join(', ')}): median ${fixed(median(t.work), 2)} ms, 99th percentile ${fixed(p99, 2)} ms, worst ${fixed(Math.max(...t.work), 2)} ms`,
    `- the browser's frame reports: ${Object.entries(t.states).map(([state, count]) => `${count} ${state}`).join(', ')}; of ${t.refreshes} display refreshes traced, ${t.repeated} showed no new whole frame of the page (${fixed(100 * t.repeated / t.refreshes, 2)} %)`,
    `- intervals between animation frames: ${r.play.intervals.length}; median ${fixed(median(r.play.intervals), 2)} ms, 99th percentile ${fixed(intervalP99, 2)} ms, worst ${fixed(Math.max(...r.play.intervals), 2)} ms, ${dropped} longer than 1.5 frames`,
    `- the page's own work in a frame (the game's step and its WebGL calls, not the browser's drawing of them): median ${fixed(median(r.play.work), 2)} ms, 99th percentile ${fixed(percentile(r.play.work, 99), 2)} ms`,
    `- ${r.play.shots} shots fired (the cannon could not fire at ${r.play.waits} looks between them); at the end: screen "${r.play.state.screen}", score ${r.play.state.score}`,
    `- console errors: ${r.errors.length ? r.errors.join('; ') : 'none'}`,
  ];
  return lines.join('\n');
}

function writeSection(text) {
  const begin = '<!-- bench:browser:begin -->';
  const end = '<!-- bench:browser:end -->';
  let page = fs.readFileSync(doc, 'utf8');
  const block = `${begin}\n${text}\n${end}`;
  if (page.includes(begin)) {
    page = page.slice(0, page.indexOf(begin)) + block + page.slice(page.indexOf(end) + end.length);
  } else {
    const after = '<!-- bench:2cores:end -->';
    const at = page.indexOf(after) + after.length;
    const heading = '\n\n## Browser\n\n' +
        'The browser build (`scripts/web-build`) served from this machine and played in Debian\'s\n' +
        'headless Chromium with its software WebGL, in real time; see "How the browser figures\n' +
        'are measured" below.\n\n';
    page = page.slice(0, at) + heading + block + page.slice(at);
  }
  fs.writeFileSync(doc, page);
}

measure().then((results) => {
  const text = section(results);
  console.log(text);
  writeSection(text);
}, (error) => {
  console.error(`browserbench: ${error.message}`);
  process.exit(1);
});
