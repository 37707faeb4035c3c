// The browser build as a player meets it, in Debian's headless Chromium with software WebGL:
// the page loads without a console error, the title matches the native offscreen title, taps
// go through the title and the map into level 1, taps fire and score, Escape pauses, a
// reload keeps the coins; sound waits for the first gesture and keeps the music switch; of
// several fingers the first one plays; the hovering mouse aims; the frame fits any viewport;
// a tab closed on the title keeps a switch made there. The game is driven through the test
// site's probes; the shipped site must have none of them.
// Usage: node webtest.js URL WEB_DIR SHOTS_DIR PROFILE_DIR NATIVE_PROGRAM
// (URL serves WEB_DIR, the web build's folder with its "site" and "test-site")
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Browser} = require('./Browser.js');

const [root, webDir, shots, profile, nativeProgram] = process.argv.slice(2);
const url = new URL('test-site/', root).href;
const shippedUrl = new URL('site/', root).href;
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
const audioState = (b) => b.evaluate(
    "window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
const near = (a, b) => Math.abs(a - b) < 1.5;

// The canvas covers the viewport with nothing to scroll, and the game's frame sits inside it
// as `fit` says: 'fills' the viewport, or is centred with 'bars' 'above' or 'beside' it.
async function checkLayout(b, what, fit) {
  const page = await b.evaluate(`(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const root = document.scrollingElement;
    return {width: innerWidth, height: innerHeight, box: [box.left, box.top, box.width, box.height],
            scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight,
            frame: JSON.parse(UTF8ToString(Module._tavo_frame()))};
  })()`);
  const [left, top, width, height] = page.box;
  const f = page.frame;
  const across = near(f.left, 0) && near(f.right, page.width);
  const upright = near(f.top, 0) && near(f.bottom, page.height);
  const fits = {
    fills: across && upright,
    above: across && f.top > 2 && near(f.top, page.height - f.bottom),
    beside: upright && f.left > 2 && near(f.left, page.width - f.right),
  }[fit];
  check(near(left, 0) && near(top, 0) && near(width, page.width) && near(height, page.height) &&
        !page.scrolls && fits,
        `${what}: the canvas covers the viewport without scrollbars and the frame ${
            fit === 'fills' ? 'fills it' : 'has bars ' + fit} (${JSON.stringify(page)})`);
}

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

const looksAlike = (d) => !d.size && d.mean < 6 && d.far < 0.03;

// The page probes and the coin shortcut are the test site's alone: the shipped site's script
// exports none of them from its WebAssembly program (whose own export names are minified),
// and its page draws the title all the same (`titleShot`: the test site's title at the
// viewport now set) with no such call to make.
async function checkShippedSite(b, titleShot) {
  const exportsOf = (site) => [...fs.readFileSync(path.join(webDir, site, 'tavo2.js'), 'utf8')
                                   .matchAll(/Module\["(_tavo_\w+)"\]/g)].map((m) => m[1]);
  const probes = [...new Set(exportsOf('test-site'))];
  const leaked = [...new Set(exportsOf('site'))];
  check(probes.includes('_tavo_probe') && probes.includes('_tavo_add_coins') && !leaked.length,
        `the shipped site exports none of the test site's probes (${probes.join(', ')}); found: ${
            leaked.join(', ') || 'none'}`);
  // The loading screen shares the title's backdrop: the shipped page must come closer to the
  // title than to the loading screen of the test site, taken now at the same viewport.
  await b.navigate(url);
  await showing(b, 'loading');
  const loadingShot = await b.screenshot();
  await b.navigate(shippedUrl);
  const end = Date.now() + kScreenTimeout;
  let title = {};
  let loading = {};
  const isTitle = () => looksAlike(title) && title.far < loading.far / 2;
  do {
    await pause(500);
    const shot = await b.screenshot();
    [title, loading] = [await compare(b, shot, titleShot), await compare(b, shot, loadingShot)];
  } while (!isTitle() && Date.now() < end);
  const calls = await b.evaluate(
      "Module.calledRun ? typeof Module._tavo_probe + ' ' + typeof Module._tavo_add_coins : 'not run'");
  await b.screenshot(path.join(shots, 'shipped-title-1280x800.png'));
  check(isTitle() && calls === 'undefined undefined',
        `the shipped site draws the title and cannot be probed (against the title ${
            JSON.stringify(title)}, the loading screen ${JSON.stringify(loading)}; ${calls})`);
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
    const held = await audioState(b);
    check(held === 'suspended', `the sound is held until a gesture (audio context ${held})`);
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
    check(looksAlike(difference), 'the title is drawn as the native program draws it');

    // A phone: touch, 390 x 844 points at ratio 3. The visible frame is fixed at launch.
    await b.setViewport(390, 844, 3, true);
    await b.reload();
    await showing(b, 'title');
    await pause(500);
    await b.screenshot(path.join(shots, 'title-390x844.png'));
    await checkLayout(b, 'a phone', 'fills');

    // The first tap starts the sound; this one turns the music off, saved as it is switched:
    // the switch stays off in a tab closed on the title and opened again, after a reload and
    // after the first tap there.
    let music = await probe(b);
    check(music.musicOn && music.musicPlaying, 'the title plays its music while the switch is on');
    let stored = await b.evaluate('Module.savesStored');
    let point = await where(b, named('musicButton'));
    await b.tap(point.x, point.y);
    const resumed = await b.until(
        "Module.SDL2.audioContext.state === 'running' && 'running'", 5000, 'the sound to start')
        .catch(() => audioState(b));
    check(resumed === 'running', `the first tap starts the sound (audio context ${resumed})`);
    await pause(300);  // the game hears the tap at its next frame
    music = await probe(b);
    check(!music.musicOn && !music.musicPlaying, 'a tap on the music switch stops the music');
    const switchStored = await b.until(`Module.savesStored > ${stored}`, 10000,
                                       'the music switch reaching IndexedDB').catch(() => false);
    await b.reopen(url);
    await showing(b, 'title');
    music = await probe(b);
    let beforeTap = await audioState(b);
    // Nothing is playing yet, so there may be no audio context at all.
    check(switchStored && !music.musicOn && beforeTap !== 'running',
          `a tab closed on the title keeps the music switch off, and the sound waits again (${
              beforeTap}, stored ${!!switchStored})`);
    await b.reload();
    await showing(b, 'title');
    music = await probe(b);
    beforeTap = await audioState(b);
    check(!music.musicOn && beforeTap !== 'running',
          `a reload keeps the music switch off, and the sound waits again (${beforeTap})`);
    point = await where(b, named('start_btn'));
    await b.tap(point.x, point.y);
    await showing(b, 'map');
    check(true, 'a tap on start opens the level map');
    await pause(300);
    music = await probe(b);
    const afterReload = await audioState(b);
    check(afterReload === 'running' && !music.musicOn && !music.musicPlaying,
          `after a reload the first tap starts the sound and the music stays off (${
              afterReload}, ${JSON.stringify(music)})`);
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

    // Two fingers: the first aims; a second one landing, moving and lifting meanwhile neither
    // turns the cannon nor fires; the first one's release fires.
    await b.until('!JSON.parse(UTF8ToString(Module._tavo_probe())).flying', 10000,
                  'the last ball to land');
    const first = {id: 0, x: 80, y: 220};
    await b.touch('touchStart', [first]);
    first.x = 130;
    await b.touch('touchMove', [first]);
    await pause(200);
    const aimed = await probe(b);
    const second = {id: 1, x: 320, y: 260};
    await b.touch('touchStart', [first, second]);
    second.x = 340;
    second.y = 200;
    await b.touch('touchMove', [first, second]);
    await pause(200);
    await b.touch('touchEnd', [second]);
    await pause(300);
    const meanwhile = await probe(b);
    check(near(meanwhile.angle, aimed.angle) && !meanwhile.flying && aimed.angle < -5,
          `a second finger neither turns nor fires the cannon (${aimed.angle} -> ${
              meanwhile.angle}, flying ${meanwhile.flying})`);
    await b.touch('touchEnd', [first]);
    const fired = await b.until('JSON.parse(UTF8ToString(Module._tavo_probe())).flying', 2000,
                                'the first finger\'s shot').catch(() => false);
    check(fired, 'the first finger\'s release fires');

    await b.key('Escape', 'Escape', 27);
    await b.until('JSON.parse(UTF8ToString(Module._tavo_probe())).paused', 10000, 'the pause panel');
    check(true, 'Escape opens the pause panel in play');
    await pause(600);
    await b.screenshot(path.join(shots, 'pause-390x844.png'));

    // Coins changed and saved before a reload are there after it (IndexedDB).
    const coins = (await probe(b)).coins;
    stored = await b.evaluate('Module.savesStored');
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
    const desktopTitle = await b.screenshot(path.join(shots, 'title-1280x800.png'));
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

    // The mouse aims where it hovers, with no button held, and does not fire.
    const frame = await b.evaluate('JSON.parse(UTF8ToString(Module._tavo_frame()))');
    const aimY = frame.top + (frame.bottom - frame.top) * 0.3;
    await b.hover(frame.left + 20, aimY);
    await pause(200);
    const towardsLeft = await probe(b);
    await b.hover(frame.right - 20, aimY);
    await pause(200);
    const towardsRight = await probe(b);
    check(towardsLeft.angle < -10 && towardsRight.angle > 10 && !towardsRight.flying,
          `the hovering mouse turns the cannon (${towardsLeft.angle} -> ${towardsRight.angle})`);
    await checkLayout(b, 'a desktop window', 'beside');

    // Shapes beyond the portrait frame's limits: a very tall phone and a very wide window.
    await b.setViewport(360, 1000, 2, true);
    await b.reload();
    await showing(b, 'title');
    await checkLayout(b, 'a very tall phone', 'above');
    await b.setViewport(1000, 400, 1, false);
    await b.reload();
    await showing(b, 'title');
    await checkLayout(b, 'a very wide window', 'beside');
    await b.setViewport(1280, 800, 1, false);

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

    await checkShippedSite(b, desktopTitle);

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
