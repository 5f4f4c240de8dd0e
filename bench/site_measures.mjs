// What a first visit to the site costs, as `make serve` serves it: the bytes
// transferred (headers and bodies as they come over the wire, compressed
// where the server sends them so, the offline worker's first fill included)
// and, from the start of the navigation, two moments of what the pupil sees:
// the terminal's first frame (the program's first screen as the terminal has
// drawn it: the cleared, black page) and its first glyph (the first frame
// with a character on it: the title's, after the program's own 100 ms start-up
// tone), on a first visit and on the next one in the same profile (a new
// tab, the first one closed), in headless Chromium, unthrottled and on a
// school's slow link (Chromium's network emulation: 2 Mbit/s each way,
// 100 ms round trips); beside the same figures for a page that only shows
// xterm.js with one letter on it, drawn (its first frame is its first
// glyph), in the same run.
//   node bench/site_measures.mjs SITE_DIR
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serveSite } from "../tools/serve-site.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const chromiumPath = process.env.TORVANE_CHROMIUM ?? "/usr/bin/chromium";
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

// The empty page: xterm.js from the site and its stylesheet written into the
// page, as the site's own page has it, one letter.
const empty = mkdtempSync(join(tmpdir(), "torvane-empty-"));
for (const name of ["xterm.js", "xterm.js.br", "xterm.js.gz"]) {
  cpSync(join(site, name), join(empty, name));
}
const xtermCss = readFileSync(fileURLToPath(new URL("../node_modules/@xterm/xterm/css/xterm.css", import.meta.url)), "utf8");
writeFileSync(join(empty, "index.html"), `<!DOCTYPE html><html><head><meta charset="utf-8">
<style>${xtermCss}</style></head><body><div id="t"></div><script src="xterm.js"></script>
<script>const term = new Terminal({ cols: 80, rows: 25 }); term.open(document.getElementById("t"));
const drawn = term.onRender(() => { drawn.dispose(); performance.mark("torvane-first-frame");
  performance.mark("torvane-first-glyph"); });
term.write("x"); performance.mark("torvane-first-write");</script></body></html>`);

// When a mark of the page was made, in milliseconds from the start of its
// navigation.
async function markTime(page, name) {
  const shown = await page.waitForFunction((mark) => {
    const [entry] = performance.getEntriesByName(mark);
    return entry ? entry.startTime : false;
  }, name, { timeout: 60000 });
  return shown.jsonValue();
}

// A school's shared line, as Chromium's network emulation gives it.
const slowLink = { offline: false, latency: 100, downloadThroughput: 2_000_000 / 8, uploadThroughput: 2_000_000 / 8 };

async function open(context, address, network) {
  const page = await context.newPage();
  if (network) {
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", network);
  }
  await page.goto(address);
  return { frame: await markTime(page, "torvane-first-frame"), glyph: await markTime(page, "torvane-first-glyph"), page };
}

// Every byte the server writes, counted on its sockets: what the visit
// transfers, the offline worker's first fill included. Each visit is in a
// fresh profile (a new browser context).
async function visit(browser, folder, network = null) {
  const server = await serveSite(folder);
  const sockets = [];
  server.on("connection", (socket) => sockets.push(socket));
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const first = await open(context, address, network);
  // The offline worker's first fill, where the page has one: done once the
  // worker is active.
  await first.page.waitForTimeout(1000);
  await first.page.evaluate(() => (document.documentElement.dataset.offline ? navigator.serviceWorker.ready : null));
  await first.page.waitForTimeout(500);
  const bytes = sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
  // The second visit, in the same profile: the first tab closed, the site
  // opened again in a new one, as a pupil comes back to it.
  await first.page.close();
  const second = await open(context, address, network);
  await context.close();
  await new Promise((done) => server.close(done));
  return { bytes, frame: first.frame, glyph: first.glyph, secondFrame: second.frame, secondGlyph: second.glyph };
}

// Rounds interleaved, the site's and the empty page's, each in a fresh
// profile: the machine's load falls on both alike, and the ratios hold. A
// first round, not counted, warms the browser and the server up. ROUNDS=N
// sets the count unthrottled (the median of 15 still moved by 0.05 from one
// run to the next here, that of 25 by less), SLOW_ROUNDS=N on the slow link.
const rounds = Number(process.env.ROUNDS ?? 25);
const slowRounds = Number(process.env.SLOW_ROUNDS ?? 9);
const browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
await visit(browser, site);
await visit(browser, empty);
const measure = async (count, network) => {
  const runs = [];
  for (let round = 0; round < count; ++round) {
    runs.push({ program: await visit(browser, site, network), empty: await visit(browser, empty, network) });
  }
  return runs;
};
const fast = await measure(rounds, null);
const slow = await measure(slowRounds, slowLink);
await browser.close();

// The start-up tone before the title: the program waits it out
// before its first glyph.
const toneMs = 100;
const sorted = (values) => values.slice().sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
// Each round's ratio, then their median and quartiles: a round's load is the
// same on both sides.
const ratio = (runs, ours, theirs, less = 0) => {
  const ratios = sorted(runs.map((r) => (r.program[ours] - less) / r.empty[theirs]));
  const at = (fraction) => ratios[Math.round(fraction * (ratios.length - 1))].toFixed(2);
  return `${at(0.5)}x (quartiles ${at(0.25)} to ${at(0.75)})`;
};
const report = (title, runs) => {
  const of = (side, key) => median(runs.map((r) => r[side][key]));
  const column = (value, unit) => `${value.toFixed(0).padStart(8)} ${unit}`;
  console.log(`${title}, median of ${runs.length} rounds`);
  console.log("                     transferred  first frame  first glyph  2nd visit: frame    glyph");
  for (const side of ["program", "empty"]) {
    console.log(`${side === "program" ? "the site        " : "empty xterm.js  "} ${column(of(side, "bytes") / 1024, "KB")}` +
                ` ${column(of(side, "frame"), "ms")}  ${column(of(side, "glyph"), "ms")}       ` +
                `${column(of(side, "secondFrame"), "ms")} ${column(of(side, "secondGlyph"), "ms")}`);
  }
  console.log("  against the empty page's terminal (its first frame, which is its glyph), each round's ratio:");
  console.log(`    first visit:  first frame ${ratio(runs, "frame", "frame")}; first glyph ${ratio(runs, "glyph", "frame")},` +
              ` ${ratio(runs, "glyph", "frame", toneMs)} less the ${toneMs} ms tone`);
  console.log(`    second visit: first frame ${ratio(runs, "secondFrame", "secondFrame")}; first glyph` +
              ` ${ratio(runs, "secondGlyph", "secondFrame")}, ${ratio(runs, "secondGlyph", "secondFrame", toneMs)} less the tone`);
};
console.log("The terminal's first frame is the program's cleared page; its first glyph is the title's first frame.");
report("Unthrottled", fast);
report("On a school's slow link (2 Mbit/s, 100 ms round trips)", slow);
