// The web build in a real browser: Debian's Chromium, headless, drawing with
// its software WebGL, driven through the DevTools protocol as a phone with a
// touch screen would be. Run by `./test web` after the web preset is built;
// RB_WEB_DIR names the build folder, RB_CHROMIUM the browser (else `chromium`
// on PATH).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const kWebDir = process.env.RB_WEB_DIR || new URL('../../build/web', import.meta.url).pathname;
const kDownload = ['index.html', 'rubbleton.js', 'rubbleton.wasm', 'rubbleton.data'];
const kMaxDownloadGzip = 1024 * 1024;
// A phone in portrait: CSS pixels, drawn at twice that.
const kPhone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Where the upgrade stand stands, in world units (the town's first island).
const kUpgradeStand = [5.5, -3.5];

function chromiumPath() {
  if (process.env.RB_CHROMIUM) return process.env.RB_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      // WebGL 2 without a GPU.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing but the page: this machine reaches no network.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      // As on a phone: no sound before the first gesture.
      '--autoplay-policy=user-gesture-required',
    ],
  });
}

// The page's game, read through the probe the web platform leaves on Module.
const game = (page, what, arg) => page.evaluate(([w, a]) => Module.game[w](a), [what, arg]);

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.game.stats().firstFrameMs > 0,
                             null, { timeout: 60000 });
}

async function until(what, check, { timeout = 30000, every = 200 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, every));
  }
}

// One finger through the DevTools protocol: real touch events on the canvas.
function finger(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return {
    down: (x, y) => send('touchStart', [{ x, y, id: 1 }]),
    move: (x, y) => send('touchMove', [{ x, y, id: 1 }]),
    up: () => send('touchEnd', []),
    async tap(x, y) {
      await this.down(x, y);
      await new Promise((r) => setTimeout(r, 80));
      await this.up();
    },
  };
}

// Decodes the page's own screenshot in the page and tells how varied it is.
async function pictureStats(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const samples = Math.ceil(px.length / (4 * 7));
    return { colours: counts.size, commonest: Math.max(...counts.values()) / samples };
  }, png);
}

let server, browser, url;
before(async () => {
  server = await serve(kWebDir);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

test('the whole download stays within 1 MiB gzip', (t) => {
  const sizes = kDownload.map((f) => gzipSync(readFileSync(join(kWebDir, f)), { level: 9 }).length);
  const total = sizes.reduce((a, b) => a + b, 0);
  t.diagnostic(`download ${(total / 1024).toFixed(0)} KiB gzip (${kDownload.map((f, i) => `${f} ${(sizes[i] / 1024).toFixed(0)}`).join(', ')})`);
  assert.ok(total <= kMaxDownloadGzip, `the download is ${total} bytes gzip, over 1 MiB`);
});

test('without WebGL 2 the page says so and loads nothing more', async () => {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  const asked = [];
  page.on('request', (r) => asked.push(new URL(r.url()).pathname));
  await page.goto(url);
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible' });
  assert.match(await message.textContent(), /needs WebGL 2/);
  assert.ok(!asked.includes('/rubbleton.js'), `loaded ${asked}`);
  await context.close();
});

test('the web build plays by touch in Chromium and keeps its progress', { timeout: 600000 }, async (t) => {
  const context = await browser.newContext(kPhone);
  // New tabs are only recorded: the page test stays on one page.
  await context.addInitScript(() => {
    window.rbOpened = [];
    window.open = (...args) => { window.rbOpened.push(args); return null; };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  const cdp = await context.newCDPSession(page);
  const touch = finger(cdp);

  await page.goto(url);
  await waitForFirstFrame(page);
  const first = await game(page, 'stats');
  const wasm = await page.evaluate(() => performance.getEntriesByType('resource')
    .find((e) => e.name.endsWith('rubbleton.wasm'))?.responseEnd ?? 0);
  t.diagnostic(`first frame ${first.firstFrameMs.toFixed(0)} ms after the page began loading ` +
               `(wasm downloaded at ${wasm.toFixed(0)} ms, the town built at ${first.startMs.toFixed(0)} ms)`);
  assert.deepEqual(first.canvas, [360, 640], 'the canvas fills the phone screen');
  assert.deepEqual(first.buffer, [720, 1280], 'drawn at the device pixel ratio');

  await t.test('draws the town with the HUD at the top', async () => {
    // A few frames in, the play scene is up.
    await until('the play scene', async () => (await game(page, 'object', 'tag:Player')) !== null);
    await page.waitForTimeout(1500);
    const picture = await pictureStats(page);
    assert.ok(picture.colours > 40 && picture.commonest < 0.6, `a flat picture: ${JSON.stringify(picture)}`);
    const coins = await game(page, 'object', 'Coins');
    assert.ok(coins && coins.rect, 'the coin counter is on the screen');
    const [x, y, w, h] = coins.rect;
    assert.ok(x >= 0 && x + w <= 360 && y >= 0 && y + h <= 640 * 0.2, `the coin counter sits at ${coins.rect}`);
  });

  await t.test('a touch drag moves the character', async () => {
    const before = (await game(page, 'object', 'tag:Player')).position;
    await touch.down(180, 420);
    for (let i = 1; i <= 5; i++) await touch.move(180, 420 - 12 * i);
    await page.waitForTimeout(1500);
    await touch.up();
    const after = (await game(page, 'object', 'tag:Player')).position;
    // Up the screen is up the street (+z).
    assert.ok(after[2] - before[2] > 1.0, `the character went from ${before} to ${after}`);
  });

  await t.test('sound plays after the first tap', async () => {
    assert.equal(await game(page, 'audioState'), 'running');
  });

  // Waits until the frame count has moved on by `n` (the software renderer is slow).
  const frames = async (n) => {
    const start = (await game(page, 'stats')).frames;
    await until(`${n} frames`, async () => (await game(page, 'stats')).frames >= start + n);
  };
  const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];

  await t.test('the back-quote key opens and closes the debug console', async () => {
    await page.keyboard.press('Backquote');
    const button = await until('the console panel', async () => (await game(page, 'object', 'DebugButton Pause'))?.rect);
    const [x, y] = centre(button);
    assert.ok(x > 0 && x < 360 && y > 0 && y < 640, `the console's button sits at ${button}`);
    await page.keyboard.press('Backquote');
    await until('the console to close', async () => (await game(page, 'object', 'DebugConsole')) === null);
  });

  await t.test('three fingers open the debug console and a long press in the top-left corner closes it', async () => {
    const points = [[120, 320], [180, 320], [240, 320]].map(([x, y], i) => ({ x, y, id: 10 + i }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await frames(2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until('the console panel', async () => (await game(page, 'object', 'DebugButton Pause'))?.rect);
    // Held on the game's clock, which steps at most a tenth of a second a
    // frame: on the software renderer that is a few seconds.
    await touch.down(20, 30);
    await until('the console to close', async () => (await game(page, 'object', 'DebugConsole')) === null,
                { timeout: 60000 });
    await touch.up();
    await frames(2);
    assert.equal(await game(page, 'object', 'DebugConsole'), null, 'lifting the finger leaves it closed');
  });

  await t.test('a tap on the privacy link opens the page in a new tab', async () => {
    const gear = await until('the settings button', async () => (await game(page, 'object', 'Gear'))?.rect);
    await touch.tap(...centre(gear));
    const link = await until('the settings window', async () => (await game(page, 'object', 'PRIVACY POLICY'))?.rect);
    await frames(2);
    await touch.tap(...centre(link));
    const opened = await until('a new tab', async () => {
      const o = await page.evaluate(() => window.rbOpened);
      return o.length > 0 && o;
    });
    assert.deepEqual(opened, [['https://rubbleton.example/privacy', '_blank', 'noopener,noreferrer']]);
    const done = (await game(page, 'object', 'Done')).rect;
    await touch.tap(...centre(done));
    await until('the settings window to close', async () => (await game(page, 'object', 'PRIVACY POLICY')) === null);
  });

  // What a phone does when the player leaves for another app.
  const hide = () => page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const synced = async (before) => until('the data folder to reach the browser', async () =>
    (await game(page, 'savedToBrowser')) > before && !(await game(page, 'syncing')));
  const reload = async () => {
    await page.reload();
    await waitForFirstFrame(page);
    await until('the play scene', async () => (await game(page, 'object', 'tag:Player')) !== null);
  };

  await t.test('hiding the tab saves the game into the browser', async () => {
    const before = await game(page, 'savedToBrowser');
    await hide();
    assert.equal((await game(page, 'stats')).hasFocus, false, 'the game heard it lose focus');
    await synced(before);
    const save = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/QXDataV3.dat')));
    assert.equal(JSON.parse(save).tutorialStatus, 0, 'the save is the game\'s');
  });

  let bought;
  await t.test('a tap on the upgrade stand buys an upgrade', async () => {
    // A player past the first minutes, with coins: the stand only opens after the tutorial.
    const before = await game(page, 'savedToBrowser');
    await page.evaluate(() => {
      Module.FS.writeFile('/data/QXDataV3.dat', JSON.stringify({ tutorialStatus: -1, coins: 500 }));
      Module.game.sync();
    });
    await synced(before);
    await reload();
    const start = await game(page, 'summary');
    assert.equal(start.coins, 500, 'the prepared save loaded');

    // Walk to the stand, steering toward it until its panel offers a button.
    await touch.down(180, 420);
    let offer = null;
    for (let step = 0; step < 300 && !offer; ++step) {
      const p = (await game(page, 'object', 'tag:Player')).position;
      const dx = kUpgradeStand[0] - p[0], dz = kUpgradeStand[1] - p[2];
      const d = Math.hypot(dx, dz);
      if (d > 0.6) await touch.move(180 + (60 * dx) / d, 420 - (60 * dz) / d);
      else await touch.move(180, 420);
      await page.waitForTimeout(100);
      offer = await game(page, 'object', 'Buy');
    }
    await touch.up();
    assert.ok(offer, 'the upgrade panel opened');
    // The panel slides in: tap once it has stood still for a few frames (the
    // software renderer may draw only a frame or two a second).
    const levels = (s) => s.levelSpeed + s.levelVacuum + s.levelBackpack;
    const settled = async () => {
      let rect = (await game(page, 'object', 'Buy')).rect;
      let since = (await game(page, 'stats')).frames;
      const end = Date.now() + 30000;
      for (;;) {
        if (Date.now() > end) assert.fail('the upgrade panel never came to rest');
        await page.waitForTimeout(200);
        const now = (await game(page, 'object', 'Buy')).rect;
        const frames = (await game(page, 'stats')).frames;
        if (now.some((v, i) => Math.abs(v - rect[i]) >= 0.5)) since = frames;
        else if (frames - since >= 3) return now;
        rect = now;
      }
    };
    for (let attempt = 0; attempt < 3 && !bought; ++attempt) {
      const rect = await settled();
      await touch.tap(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
      const deadline = Date.now() + 15000;
      while (!bought && Date.now() < deadline) {
        const s = await game(page, 'summary');
        if (levels(s) > levels(start)) bought = s;
        else await page.waitForTimeout(300);
      }
    }
    assert.ok(bought, 'the tap bought a level');
    assert.ok(bought.coins < start.coins, 'the upgrade was paid for');
  });

  await t.test('after hiding the tab and reloading, the progress is back', async () => {
    assert.ok(bought, 'needs the upgrade bought');
    const before = await game(page, 'savedToBrowser');
    await hide();
    await synced(before);
    await reload();
    const back = await game(page, 'summary');
    for (const key of ['coins', 'levelSpeed', 'levelVacuum', 'levelBackpack'])
      assert.equal(back[key], bought[key], `${key} after the reload`);
  });

  await t.test('plays at a measurable frame rate', async () => {
    const a = await game(page, 'stats');
    const t0 = Date.now();
    await page.waitForTimeout(3000);
    const b = await game(page, 'stats');
    const fps = (b.frames - a.frames) / ((Date.now() - t0) / 1000);
    t.diagnostic(`${fps.toFixed(1)} frames per second at 720 x 1280 in headless Chromium (software WebGL)`);
    assert.ok(fps > 0, 'frames go on');
  });

  assert.deepEqual(errors, [], 'no script errors on the page');
  assert.ok(!logs.some((l) => l.includes('[error]')), `errors in the log: ${logs.filter((l) => l.includes('[error]'))}`);
});
