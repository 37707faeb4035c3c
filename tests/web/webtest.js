// The browser build as a player meets it, in Debian's headless Chromium with software WebGL:
// the page loads without a console error, the title matches the native offscreen title, taps
// go through the title and the map into level 1, taps fire and score, Escape pauses, a
// reload keeps the coins.
// Usage: node webtest.js URL SHOTS_DIR PROFILE_DIR NATIVE_PROGRAM
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser} = require('./Browser.js');

const [url, shots, profile, nativeProgram] = process.argv.slice(2);
const kScreenTimeout = 60000;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const probe = (b) => b.evaluate(
    'window.Module && Module.calledRun ? JSON.parse(UTF8ToString(Module._tavo_probe())) : null');
const showing = (b, screen) => b.until(
    `window.Module && Module.calledRun && JSON.parse(UTF8ToString(Module._tavo_probe())).screen === '${screen}'`,
    kScreenTimeout, `the ${screen} screen`);
async function where(b, call) {
  const point = await b.evaluate(`JSON.parse(UTF8ToString(${call}))`);
  if (!point) throw new Error(`nothing on the page for ${call}`);
  return point;
}
const named = (name) => `Module._tavo_where(stringToNewUTF8('${name}'))`;
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Mean difference per channel (0-255) of two PNGs of one size, and the share of pixels that
// differ by more than a quarter in some channel; measured by the browser's own decoder.
function compare(b, a64, b64) {
  return b.evaluate(`(async () => {
    const load = (data) => new Promise((ok, no) => {
      const image = new Image(); image.onload = () => ok(image); image.onerror = no;
      image.src = 'data:image/png;base64,' + data; });
    const [x, y] = await Promise.all([load('${a64}'), load('${b64}')]);
    if (x.width !== y.width || x.height !== y.height)
      return {size: [x.width, x.height, y.width, y.height]};
    const pixels = (image) => { const c = document.createElement('canvas');
      c.width = image.width; c.height = image.height; const g = c.getContext('2d');
      g.drawImage(image, 0, 0); return g.getImageData(0, 0, c.width, c.height).data; };
    const p = pixels(x), q = pixels(y);
    let sum = 0, far = 0;
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) { const d = Math.abs(p[i + k] - q[i + k]); sum += d; worst = Math.max(worst, d); }
      if (worst > 64) far++;
    }
    return {mean: sum / (p.length / 4 * 3), far: far / (p.length / 4)};
  })()`);
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const b = await Browser.launch(profile);
  try {
    // The title at 720 x 1280 pixels (360 x 640 at ratio 2), beside the native program's
    // offscreen title drawn at the same frame.
    await b.setViewport(360, 640, 2, false);
    const started = Date.now();
    await b.navigate(url);
    await showing(b, 'title');
    console.log(`     title shown ${Date.now() - started} ms after the page was asked for`);
    await pause(1000);
    const frames = (await probe(b)).frames;
    const browserTitle = await b.screenshot(path.join(shots, 'title-720x1280.png'));
    const nativeFile = path.join(shots, 'native-title-720x1280.png');
    const saves = fs.mkdtempSync(path.join(os.tmpdir(), 'tavo2-native-'));
    execFileSync(nativeProgram, ['--offscreen', '--frames', String(frames), '--screenshot',
                                 nativeFile, '--data-dir', saves, '--seed', '1'],
                 {env: {...process.env, SDL_AUDIODRIVER: 'dummy'}, stdio: 'ignore'});
    fs.rmSync(saves, {recursive: true, force: true});
    const difference = await compare(b, browserTitle, fs.readFileSync(nativeFile).toString('base64'));
    console.log(`     title against native at frame ${frames}: ${JSON.stringify(difference)}`);
    // Twinkling stars and drifting bubbles move with the seed and the frame: a few pixels.
    check(!difference.size && difference.mean < 6 && difference.far < 0.03,
          'the title is drawn as the native program draws it');

    // A phone: touch, 390 x 844 points at ratio 3. The visible frame is fixed at launch.
    await b.setViewport(390, 844, 3, true);
    await b.reload();
    await showing(b, 'title');
    await pause(500);
    await b.screenshot(path.join(shots, 'title-390x844.png'));
    let point = await where(b, named('start_btn'));
    await b.tap(point.x, point.y);
    await showing(b, 'map');
    check(true, 'a tap on start opens the level map');
    await pause(1500);
    await b.screenshot(path.join(shots, 'map-390x844.png'));
    point = await where(b, 'Module._tavo_level_icon(1)');
    await b.tap(point.x, point.y);
    await showing(b, 'play');
    check(true, 'a tap on level 1 opens play');
    await pause(2500);
    await b.screenshot(path.join(shots, 'play-390x844.png'));

    // Shots across the upper field until a run is removed and the score moves.
    const before = (await probe(b)).score;
    let score = before;
    for (let shot = 0; shot < 120 && score === before; shot++) {
      await b.tap(60 + (shot * 53) % 270, 150 + (shot * 37) % 300);
      await pause(350);
      score = (await probe(b)).score;
    }
    check(score > before, `taps fire balls and the score changes (${before} -> ${score})`);
    await b.screenshot(path.join(shots, 'play-scored-390x844.png'));

    await b.key('Escape', 'Escape', 27);
    await b.until('JSON.parse(UTF8ToString(Module._tavo_probe())).paused', 10000, 'the pause panel');
    check(true, 'Escape opens the pause panel in play');
    await pause(600);
    await b.screenshot(path.join(shots, 'pause-390x844.png'));

    // Coins changed and saved before a reload are there after it (IndexedDB).
    const coins = (await probe(b)).coins;
    const stored = await b.evaluate('Module.savesStored');
    await b.evaluate('Module._tavo_add_coins(25), 1');
    await b.until(`Module.savesStored > ${stored}`, 10000, 'the saves reaching IndexedDB');
    await b.reload();
    await showing(b, 'title');
    const reloaded = (await probe(b)).coins;
    check(reloaded === coins + 25, `a reload keeps a change of coins (${coins} + 25 -> ${reloaded})`);

    // A desktop window's size, with the mouse.
    await b.setViewport(1280, 800, 1, false);
    await b.reload();
    await showing(b, 'title');
    await pause(500);
    await b.screenshot(path.join(shots, 'title-1280x800.png'));
    point = await where(b, named('start_btn'));
    await b.click(point.x, point.y);
    await showing(b, 'map');
    await pause(1500);
    await b.screenshot(path.join(shots, 'map-1280x800.png'));
    point = await where(b, 'Module._tavo_level_icon(1)');
    await b.click(point.x, point.y);
    await showing(b, 'play');
    check(true, 'clicks open the map and level 1 at a desktop size');
    await pause(2500);
    await b.screenshot(path.join(shots, 'play-1280x800.png'));

    // On the title the back key asks whether to leave; leaving ends on the thanks page.
    await b.reload();
    await showing(b, 'title');
    await pause(500);
    await b.key('Escape', 'Escape', 27);
    await pause(600);
    await b.screenshot(path.join(shots, 'quit-1280x800.png'));
    await b.key('Enter', 'Enter', 13);
    await b.until("document.body.dataset.state === 'thanks'", 15000, 'the thanks-for-playing page');
    check(true, 'Escape on the title opens the quit prompt, and Enter ends on the thanks page');
    await b.screenshot(path.join(shots, 'thanks-1280x800.png'));

    check(b.errors.length === 0, 'no console error' +
          (b.errors.length ? ':\n       ' + b.errors.join('\n       ') : ''));
  } finally {
    await b.close();
  }
}

main().then(() => {
  console.log(failures ? `${failures} web check(s) failed` : 'web: all checks passed');
  process.exit(failures ? 1 : 0);
}, (error) => {
  console.error(`FAIL ${error.message}`);
  process.exit(1);
});
