// What a first visit to the site costs, as `make serve` serves it: the bytes
// transferred (headers and bodies as they come over the wire, compressed
// where the server sends them so, the offline worker's first fill included)
// and the time from the start of the navigation to the program's first frame
// (the program's first screen as the terminal has drawn it, not its first
// write, which the terminal draws later), on a first visit and on the next
// one in the same profile (a new tab, the first one closed), in headless
// Chromium; beside the same figures for a page that only shows xterm.js with
// one letter on it, drawn, in the same run.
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
const drawn = term.onRender(() => { drawn.dispose(); performance.mark("torvane-first-frame"); });
term.write("x"); performance.mark("torvane-first-write");</script></body></html>`);

// When the page's first frame was drawn, in milliseconds from the start of
// its navigation.
async function firstFrame(page) {
  const shown = await page.waitForFunction(() => {
    const [mark] = performance.getEntriesByName("torvane-first-frame");
    return mark ? mark.startTime : false;
  }, null, { timeout: 30000 });
  return shown.jsonValue();
}

// Every byte the server writes, counted on its sockets: what the visit
// transfers, the offline worker's first fill included.
async function visit(browser, folder) {
  const server = await serveSite(folder);
  const sockets = [];
  server.on("connection", (socket) => sockets.push(socket));
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(address);
  const milliseconds = await firstFrame(page);
  // The offline worker's first fill, where the page has one: done once the
  // worker is active.
  await page.waitForTimeout(1000);
  await page.evaluate(() => (document.documentElement.dataset.offline ? navigator.serviceWorker.ready : null));
  await page.waitForTimeout(500);
  const bytes = sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
  // The second visit, in the same profile: the first tab closed, the site
  // opened again in a new one, as a pupil comes back to it.
  await page.close();
  const again = await context.newPage();
  await again.goto(address);
  const secondMilliseconds = await firstFrame(again);
  await context.close();
  await new Promise((done) => server.close(done));
  return { bytes, milliseconds, secondMilliseconds };
}

// Rounds interleaved, the site's and the empty page's, each in a fresh
// profile: the machine's load falls on both alike, and the ratios hold. A
// first round, not counted, warms the browser and the server up. ROUNDS=N
// sets the count; the median of 15 still moved by 0.05 from one run to the
// next here, that of 25 by less.
const rounds = Number(process.env.ROUNDS ?? 25);
const browser = await chromium.launch({ executablePath: chromiumPath, args: flags });
await visit(browser, site);
await visit(browser, empty);
const runs = [];
for (let round = 0; round < rounds; ++round) {
  runs.push({ program: await visit(browser, site), empty: await visit(browser, empty) });
}
await browser.close();
const sorted = (values) => values.slice().sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor(values.length / 2)];
const of = (side, key) => median(runs.map((r) => r[side][key]));
const program = { kb: of("program", "bytes") / 1024, ms: of("program", "milliseconds"), again: of("program", "secondMilliseconds") };
const blank = { kb: of("empty", "bytes") / 1024, ms: of("empty", "milliseconds"), again: of("empty", "secondMilliseconds") };
// The ratio of each round, then their median and quartiles: a round's load
// is the same on both sides.
const ratio = (key) => {
  const ratios = sorted(runs.map((r) => r.program[key] / r.empty[key]));
  const at = (fraction) => ratios[Math.round(fraction * (ratios.length - 1))].toFixed(2);
  return `${at(0.5)}x (quartiles ${at(0.25)} to ${at(0.75)})`;
};
console.log(`median of ${rounds} rounds         transferred   first frame   second visit`);
console.log(`the site                   ${program.kb.toFixed(0).padStart(8)} KB   ${program.ms.toFixed(0).padStart(8)} ms   ${program.again.toFixed(0).padStart(8)} ms`);
console.log(`empty xterm.js page        ${blank.kb.toFixed(0).padStart(8)} KB   ${blank.ms.toFixed(0).padStart(8)} ms   ${blank.again.toFixed(0).padStart(8)} ms`);
console.log("first frame against the empty page, each round's ratio:");
console.log(`  first visit ${ratio("milliseconds")}`);
console.log(`  second visit ${ratio("secondMilliseconds")}`);
