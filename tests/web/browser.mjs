// The browser build played with touch in headless Chromium, as a phone's player plays it: on a
// 1280x720 touch screen and on a phone's 844x390 at a pixel ratio of 3. The first visit types a
// name on the game's own keyboard, plays a battle with the joystick and HIT to its end panel;
// a reload then closes the app-open ad with a tap and must find every coin the battle paid.
// Screenshots of each step go to OUT; figures (download, start-up, frame rate) to OUT/web.txt.
//   node tests/web/browser.mjs SITE_DIR OUT_DIR
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";

const [site, out] = process.argv.slice(2);
// What an ad's free coins pay, as the game's data says.
const freeCoins = JSON.parse(fs.readFileSync(new URL("../../assets/data/adpacing.json", import.meta.url))).freeCoins.coins;
if (!site || !out) {
    console.error("usage: node browser.mjs SITE_DIR OUT_DIR");
    process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const require = createRequire(process.env.ZA_NODE_MODULES + "/");
const { chromium } = require("playwright-core");

// Chromium from PATH (or CHROMIUM): Debian's, as a user has it.
function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || "").split(":"))
        for (const name of ["chromium", "chromium-browser"]) {
            const p = path.join(dir, name);
            if (fs.existsSync(p)) return p;
        }
    throw new Error("no chromium on PATH");
}

// A static server on loopback that gzips what it sends, counting the bytes on the wire.
let transferred = 0;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const gzipped = new Map();
const server = http.createServer((req, res) => {
    const name = new URL(req.url, "http://127.0.0.1").pathname.replace(/^\/$/, "/index.html");
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file)) {
        res.writeHead(404);
        res.end();
        return;
    }
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    const body = gzipped.get(file);
    transferred += body.length;
    res.writeHead(200, {
        "content-type": types[path.extname(file)] || "application/octet-stream",
        "content-encoding": "gzip",
        "cache-control": "no-store",
    });
    res.end(body);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

// A browser of its own for each screen: pages of one browser take the focus from each other,
// and a battle pauses when its window loses the focus.
const launch = () => chromium.launch({
    executablePath: findChromium(),
    // Playwright turns the sandbox off itself; only root needs that, so it stays on otherwise.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run",
        "--disable-sync", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist"],
});

const browsers = [];
const games = [];
const failures = [];
const testStart = Date.now();
const figures = [];
function check(ok, what) {
    if (!ok) failures.push(what);
    console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
}

// A page of the game and what it has said on its console.
async function open(context, tag) {
    const page = await context.newPage();
    const lines = [];
    page.on("console", (m) => lines.push({ t: Date.now(), text: m.text() }));
    page.on("pageerror", (e) => lines.push({ t: Date.now(), text: "pageerror: " + e.message }));
    const game = { page, lines, tag, shots: 0, cdp: await context.newCDPSession(page) };
    games.push(game);
    // A finger's tap: down, held as a person holds it (longer than a frame here), then up.
    game.tap = async (x, y) => {
        await game.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
        await page.waitForTimeout(150);
        await game.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    };
    game.waitFor = async (needle, seconds, from = 0) => {
        const end = Date.now() + seconds * 1000;
        for (;;) {
            const hit = lines.slice(from).find((l) => l.text.includes(needle));
            if (hit) return hit;
            if (Date.now() > end) return null;
            await page.waitForTimeout(100);
        }
    };
    game.shot = async (name) => {
        await page.screenshot({ path: path.join(out, `${tag}-${String(++game.shots).padStart(2, "0")}-${name}.png`) });
    };
    return game;
}

// The UI lays out a 1920x1080 canvas scaled to fit the screen whole (the smaller side's ratio).
function ui(viewport) {
    const s = Math.min(viewport.width / 1920, viewport.height / 1080);
    return {
        s,
        centre: (x, y) => [viewport.width / 2 + x * s, viewport.height / 2 - y * s],
        bottom: (x, y) => [viewport.width / 2 + x * s, viewport.height - y * s],
        topRight: (x, y) => [viewport.width - x * s, y * s],
        screen: (u, v) => [u * viewport.width, v * viewport.height],
    };
}

// Where the game's keyboard puts each key (bottom of the screen, 90 high, 14 apart).
function keyAt(at, label) {
    const rows = ["1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"];
    const h = 90, w = 135, gap = 14;
    const bottomRow = { SHIFT: 0, SPACE: 1, DEL: 2, DONE: 3 };
    if (label in bottomRow) {
        const widths = [2, 5, 2, 2.5].map((k) => k * w);
        const total = widths.reduce((a, b) => a + b) + gap * 3;
        let x = -total / 2;
        for (let i = 0; i < bottomRow[label]; ++i) x += widths[i] + gap;
        return at.bottom(x + widths[bottomRow[label]] / 2, gap + h / 2);
    }
    const r = rows.findIndex((row) => row.includes(label.toUpperCase()));
    const n = rows[r].length;
    const x = -(n * w + (n - 1) * gap) / 2 + rows[r].indexOf(label.toUpperCase()) * (w + gap) + w / 2;
    return at.bottom(x, (4 - r) * (h + gap) + gap + h / 2);
}

// A finger held on the joystick and pushed towards (dx, dy) for `ms`, as CDP touch events.
async function push(game, from, dx, dy, ms, shot) {
    const [x, y] = from;
    await game.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 7 }] });
    for (let i = 1; i <= 5; ++i) {
        await game.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: x + dx * i / 5, y: y + dy * i / 5, id: 7 }] });
        await game.page.waitForTimeout(30);
    }
    await game.page.waitForTimeout(ms);
    if (shot) await game.shot(shot);  // the knob held off its centre, the fighter on the move
    await game.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// A setting of the save as the page's IndexedDB holds it, read with sqlite3: once it is `want`
// (any, if undefined), or what it is after `seconds` (the copy follows each commit shortly).
async function saved(game, key, want, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const bytes = await game.page.evaluate(() => new Promise((resolve, reject) => {
            const req = indexedDB.open("/save");
            req.onerror = () => reject(req.error);
            req.onsuccess = () => {
                const get = req.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/save/save.db");
                get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
                get.onerror = () => reject(get.error);
            };
        }));
        const value = bytes ? setting(Buffer.from(bytes), `${game.tag}-save.db`, key) : null;
        if ((want === undefined ? value !== null : value === want) || Date.now() > end) return value;
        await game.page.waitForTimeout(500);
    }
}

async function savedCoins(game, expected, seconds) {
    const value = await saved(game, "Coins", expected === undefined ? undefined : String(expected), seconds);
    return value === null ? null : Number(value);
}

// A setting of a save file's bytes (kept in OUT as `name`), or null.
function setting(bytes, name, key) {
    const file = path.join(out, name);
    fs.writeFileSync(file, bytes);
    const value = execFileSync("sqlite3", [file, `select value from settings where key='${key}'`]).toString().trim();
    return value === "" ? null : value;
}


// A rewarded ad the last tap asked for: watched to its end, then closed with a tap on its cross.
// Its countdown runs on frames, each at most a quarter second long: at a frame a second or
// less (two cores drawing two screens in software) its ten seconds take minutes.
async function watchRewarded(game, at, from) {
    if (!await game.waitFor("AdLoaded", 60, from)) return false;
    await game.page.waitForTimeout(1000);
    await game.shot("rewarded-ad");
    const earned = await game.waitFor("HandleUserEarnedReward", 300, from);
    await game.tap(...at.topRight(88, 81));
    await game.page.waitForTimeout(500);
    return earned !== null;
}

// Frames the page drew in `seconds` (each is one of the game's frames: it runs on them).
async function fps(game, seconds) {
    return game.page.evaluate((ms) => new Promise((resolve) => {
        let n = 0;
        const t0 = performance.now();
        const tick = () => { ++n; if (performance.now() - t0 < ms) requestAnimationFrame(tick); else resolve(n * 1000 / (performance.now() - t0)); };
        requestAnimationFrame(tick);
    }), seconds * 1000);
}

async function play(viewport, tag) {
    const phone = viewport.deviceScaleFactor > 1;
    const browser = await launch();
    browsers.push(browser);
    const context = await browser.newContext({
        viewport: { width: viewport.width, height: viewport.height },
        deviceScaleFactor: viewport.deviceScaleFactor, hasTouch: true, isMobile: phone,
    });
    const at = ui(viewport);
    const game = await open(context, tag);
    const t0 = Date.now();
    // --verbose: the test follows the game by its info lines (scenes, ads), as a player's
    // terminal would show them. Every ad is filled, so none is a matter of luck.
    await game.page.goto(origin + "/?--verbose&--ads=fill=1,latency=0.5");
    const menu = await game.waitFor("scene 1 loaded", 90);
    check(menu !== null, `${tag}: the menu opens`);
    if (!menu) return;
    figures.push(`${tag}: start-up to the menu ${((menu.t - t0) / 1000).toFixed(2)} s`);
    await game.page.waitForTimeout(2500);
    await game.shot("name-box");

    // The first-run name box: a tap on the field brings up the game's keyboard.
    await game.tap(...at.centre(0, -70));
    await game.page.waitForTimeout(800);
    await game.shot("keyboard");
    for (const key of ["Z", "O", "R", "A"]) {
        await game.tap(...keyAt(at, key));
        await game.page.waitForTimeout(250);
    }
    await game.shot("typed");
    await game.tap(...keyAt(at, "DONE"));
    const typed = await saved(game, "PlayerName", "Zora", 10);
    check(typed === "Zora", `${tag}: the game's keyboard types the name, DONE saves it (${typed})`);
    await game.page.waitForTimeout(1000);
    await game.shot("menu");

    const startCoins = await savedCoins(game, undefined, 10);
    check(startCoins !== null, `${tag}: the first save holds the starting coins (${startCoins})`);

    // PLAY starts the first level; an interstitial may come before the battle: its cross
    // closes it.
    const mark = game.lines.length;
    await game.tap(...at.centre(0, -364));
    if (await game.waitFor("Showing interstitial ad", 8, mark)) {
        await game.page.waitForTimeout(1500);
        await game.shot("interstitial");
        await game.tap(...at.topRight(88, 81));
        check(await game.waitFor("Interstitial ad full screen content closed", 10, mark) !== null,
            `${tag}: a tap on its cross closes the interstitial`);
    }
    const battle = await game.waitFor("scene 3 loaded", 60, mark);
    check(battle !== null, `${tag}: PLAY opens the battle`);
    if (!battle) return;
    await game.page.waitForTimeout(3000);
    await game.shot("fighter-choice");

    // The Zorbul attacker, for a rewarded ad: an attacker's hunt is on a short clock.
    const pick = game.lines.length;
    await game.tap(...at.centre(436, 10));
    check(await watchRewarded(game, at, pick), `${tag}: the Zorbul card's ad pays out its fighter`);
    await game.page.waitForTimeout(1500);
    await game.shot("battle");

    // The joystick forward and about, HIT now and then, then the clock runs out.
    const stick = at.screen(0.14, 0.78);
    const hit = at.screen(0.88, 0.76);
    const r = 90 * at.s;
    const fight = game.lines.length;
    const foughtAt = Date.now();
    let ended = null;
    for (let round = 0; round < 8 && !ended; ++round) {
        const a = round * 0.9;
        await push(game, stick, Math.sin(a) * r, -Math.cos(a) * r, 1200,
            round === 1 ? "battle-moving" : undefined);
        for (let i = 0; i < 3; ++i) {
            await game.tap(...hit);
            await game.page.waitForTimeout(150);
        }
        ended = game.lines.slice(fight).find((l) => l.text.startsWith("battle: result="));
    }
    if (!ended) ended = await game.waitFor("battle: result=", 480, fight);
    check(ended !== null, `${tag}: the battle ends in its won or lost panel`);
    if (!ended) return;
    console.log(`${tag}: ${ended.text}`);
    figures.push(`${tag}: the battle took ${((ended.t - foughtAt) / 1000).toFixed(1)} s in the browser`);
    await game.page.waitForTimeout(3000);
    await game.shot("end-panel");

    // Coins the save must keep: the battle's, and on the failed panel an ad's worth more.
    let expected = startCoins + Number((/coins=\+(\d+)/.exec(ended.text) || [])[1]);
    if (ended.text.includes("result=lost")) {
        const offer = game.lines.length;
        await game.tap(...at.centre(0, -65));
        check(await watchRewarded(game, at, offer), `${tag}: the failed panel's coin ad pays out`);
        expected += freeCoins;
        await game.page.waitForTimeout(1000);
        await game.shot("coins-paid");
    }
    const before = await savedCoins(game, expected, 15);
    check(before === expected, `${tag}: IndexedDB holds the coins after the battle (${before} of ${expected})`);

    // A reload: the app-open ad comes; a tap on its cross closes it; the coins are all there.
    const reload = game.lines.length;
    await game.page.reload();
    const ad = await game.waitFor("Showing app open ad", 60, reload);
    check(ad !== null, `${tag}: the reloaded game shows its app-open ad`);
    await game.page.waitForTimeout(1500);
    await game.shot("app-open-ad");
    await game.tap(...at.topRight(88, 81));
    const closed = await game.waitFor("App open ad full screen content closed", 10, reload);
    check(closed !== null, `${tag}: a tap on its cross closes the app-open ad`);
    await game.page.waitForTimeout(1500);
    await game.shot("menu-after-reload");
    const loaded = await game.page.evaluate(() => Array.from(Module.FS.readFile("/save/save.db")));
    const after = Number(setting(Buffer.from(loaded), `${tag}-reloaded.db`, "Coins"));
    check(after === before, `${tag}: after the reload the game's save has the same coins (${after})`);
    const name = setting(Buffer.from(loaded), `${tag}-reloaded.db`, "PlayerName");
    check(name === "Zora", `${tag}: the name typed on the game's keyboard is kept (${name})`);
    figures.push(`${tag}: menu ${(await fps(game, 3)).toFixed(1)} fps`);
    await context.close();
}

try {
    // Both at once: each waits out a battle's clock.
    await Promise.all([
        play({ width: 1280, height: 720, deviceScaleFactor: 1 }, "1280x720"),
        play({ width: 844, height: 390, deviceScaleFactor: 3 }, "844x390@3"),
    ]);
} finally {
    // What each page said, to read when a step fails.
    for (const g of games)
        fs.writeFileSync(path.join(out, `${g.tag}-console.txt`), g.lines.map((l) => l.text).join("\n") + "\n");
    for (const browser of browsers) await browser.close();
    server.close();
}
figures.push(`the browser test took ${((Date.now() - testStart) / 1000).toFixed(0)} s`);
figures.push(`transferred for the two first visits and their reloads: ${(transferred / 1e6).toFixed(2)} MB (gzip)`);
const sizes = fs.readdirSync(site).map((f) => `${f} ${(fs.statSync(path.join(site, f)).size / 1e6).toFixed(2)} MB (${(zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length / 1e6).toFixed(2)} gzip)`);
fs.writeFileSync(path.join(out, "web.txt"), [...sizes, ...figures].join("\n") + "\n");
for (const line of [...sizes, ...figures]) console.log(line);
const passed = 2 - new Set(failures.map((f) => f.split(":")[0])).size;
console.log(`${passed} passed, ${2 - passed} failed`);
process.exit(failures.length ? 1 : 0);
