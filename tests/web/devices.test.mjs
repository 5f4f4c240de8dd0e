// The web page on the screens pupils use: high-density screens and small
// windows, a tablet with its on-screen keyboard, a screen reader, and the
// site kept for use without a network.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, rmSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { availableParallelism, tmpdir } from "node:os";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { mainMenuPrompt, openProgram, siteFolder, startSiteAndBrowser, titlePrompt } from "../../tools/browser.mjs";
import { serveSite } from "../../tools/serve-site.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The text mode's colours as the page draws them.
const brown = [0xaa, 0x55, 0x00];
const blue = [0x00, 0x00, 0xaa];
const black = [0x00, 0x00, 0x00];
const lightGrey = [0xaa, 0xaa, 0xaa];
// Cells of the title screen whose middle is one solid colour in any
// renderer: its brown outline (full blocks), the T's bar, the E's foot, the
// prompt's blue background, and black inside the frame.
const titleProbes = [
  { column: 30, row: 3, rgb: brown }, { column: 25, row: 10, rgb: brown }, { column: 57, row: 17, rgb: brown },
  { column: 28, row: 5, rgb: lightGrey }, { column: 53, row: 9, rgb: blue }, { column: 22, row: 23, rgb: blue },
  { column: 10, row: 12, rgb: black }, { column: 70, row: 20, rgb: black },
];

// The colour at the middle of each probe cell, from a screenshot taken at
// the device's own resolution, decoded in a page of its own.
async function probeColours(program) {
  const grid = await program.page.evaluate(() => {
    const box = document.querySelector(".xterm-screen").getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height, ratio: window.devicePixelRatio };
  });
  const png = (await program.page.screenshot()).toString("base64");
  const decoder = await program.page.context().newPage();
  try {
    return await decoder.evaluate(async ({ png, grid, probes }) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return probes.map(({ column, row }) => {
        const x = Math.floor((grid.left + ((column - 0.5) * grid.width) / 80) * grid.ratio);
        const y = Math.floor((grid.top + ((row - 0.5) * grid.height) / 25) * grid.ratio);
        return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
      });
    }, { png, grid, probes: titleProbes });
  } finally {
    await decoder.close();
  }
}

function closeTo(got, wanted) {
  return got.every((value, i) => Math.abs(value - wanted[i]) <= 8);
}

// Each test has its own browser context: several run at once where the
// machine has the cores for it.
describe("the web page on pupils' screens", { timeout: 600000, concurrency: Math.max(1, Math.min(4, availableParallelism() - 1)) }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  // The title as the WebGL renderer draws it, and as the DOM renderer does.
  async function titleAt(viewport, deviceScaleFactor, renderer) {
    const address = renderer === "dom" ? "/?renderer=dom" : "/";
    const program = await openProgram(site, viewport, { deviceScaleFactor }, address);
    try {
      await program.waitFor(titlePrompt, 30000);
      if (renderer === "webgl") {
        await program.page.waitForFunction(() => document.documentElement.dataset.renderer === "webgl");
      }
      await program.page.waitForTimeout(300);  // the renderer's first paint
      const fit = await program.page.evaluate(() => {
        const grid = document.querySelector(".xterm-screen").getBoundingClientRect();
        const room = document.getElementById("screen").getBoundingClientRect();
        return { grid: [grid.left, grid.top, grid.right, grid.bottom], room: [room.left, room.top, room.right, room.bottom],
          cell: [grid.width / 80, grid.height / 25], renderer: document.documentElement.dataset.renderer };
      });
      return { fit, colours: await probeColours(program) };
    } finally {
      await program.close();
    }
  }

  test("the whole grid fills the window and shows the same cells in both renderers at every pixel ratio", async () => {
    const screens = [
      { viewport: { width: 1280, height: 800 }, ratio: 1 },
      { viewport: { width: 1366, height: 768 }, ratio: 1.25 },
      { viewport: { width: 1536, height: 864 }, ratio: 1.5 },
      { viewport: { width: 1280, height: 800 }, ratio: 2 },
      { viewport: { width: 844, height: 390 }, ratio: 3 },  // a phone held sideways
      { viewport: { width: 3840, height: 2160 }, ratio: 1 },  // a 4K desktop
    ];
    for (const { viewport, ratio } of screens) {
      const name = `${viewport.width}x${viewport.height} at ${ratio}`;
      for (const renderer of ["webgl", "dom"]) {
        const { fit, colours } = await titleAt(viewport, ratio, renderer);
        assert.equal(fit.renderer, renderer, name);
        const [left, top, right, bottom] = fit.grid;
        const [roomLeft, roomTop, roomRight, roomBottom] = fit.room;
        assert.ok(left >= roomLeft - 0.5 && top >= roomTop - 0.5 && right <= roomRight + 0.5 && bottom <= roomBottom + 0.5,
          `${name}, ${renderer}: the grid ${fit.grid} is not inside its room ${fit.room}`);
        const [cellWidth, cellHeight] = fit.cell;
        assert.ok(roomRight - roomLeft - (right - left) < 2 * cellWidth || roomBottom - roomTop - (bottom - top) < 2 * cellHeight,
          `${name}, ${renderer}: the grid ${fit.grid} leaves more than a cell free both ways in ${fit.room}`);
        titleProbes.forEach((probe, i) => {
          assert.ok(closeTo(colours[i], probe.rgb),
            `${name}, ${renderer}: cell (${probe.column}, ${probe.row}) shows ${colours[i]}, not ${probe.rgb}`);
        });
      }
    }
  });

  test("a phone held upright is asked to turn, and the grid waits unseen", async () => {
    const program = await openProgram(site, { width: 390, height: 844 }, { deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    try {
      await program.waitFor(titlePrompt, 30000);
      const seen = await program.page.evaluate(() => ({
        turn: getComputedStyle(document.getElementById("turn")).display,
        grid: getComputedStyle(document.getElementById("screen")).visibility,
        text: document.getElementById("turn").textContent,
      }));
      assert.deepEqual([seen.turn, seen.grid], ["block", "hidden"]);
      assert.match(seen.text, /Gira el dispositivo/);
    } finally {
      await program.close();
    }
  });

  test("on a tablet the on-screen keyboard types whole answers with á, ü and ñ, judged right", async () => {
    const program = await openProgram(site, { width: 1024, height: 768 },
      { deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const tap = async (keys) => {
      for (const key of keys) {
        await program.page.tap(`#keys [data-skbtn="${key}"]`);
      }
    };
    const word = (text) => [...text, "{enter}"];
    try {
      await program.page.waitForSelector("#keys .hg-button", { state: "visible" });
      await program.waitFor(titlePrompt, 30000);
      const layout = await program.page.evaluate(() => ({
        grid: document.querySelector(".xterm-screen").getBoundingClientRect().bottom,
        keys: document.getElementById("keys").getBoundingClientRect().top,
      }));
      assert.ok(layout.grid <= layout.keys, `the keyboard (from ${layout.keys}) covers the grid (to ${layout.grid})`);
      await tap(["c"]);
      await program.waitFor(mainMenuPrompt);
      await tap(["1"]);
      await program.waitFor("EJERCICIOS ORTOGR");
      await tap(["1"]);
      await program.waitFor("habarcar");
      // Pages 1 and 2 left with "q"; page 3 asks for árbol first.
      await tap([...word("q"), "c", ...word("q"), "c"]);
      await program.waitFor("árvol");
      await tap(word("árbol"));
      await program.waitFor("abión");
      // Then to page 6, whose second word is cigüeña.
      await tap([...word("q"), "c", ...word("q"), "c", ...word("q"), "c"]);
      await program.waitFor("ceboya");
      await tap(word("cebolla"));
      await program.waitFor("sigüeña");
      await tap(word("cigüeña"));
      await program.waitFor("siudad");
      assert.deepEqual(await program.tones(), [], "no answer was wrong");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  test("the screen reader's switch puts the page's rows in its accessibility tree", async () => {
    const names = async (program) => {
      const client = await program.page.context().newCDPSession(program.page);
      const { nodes } = await client.send("Accessibility.getFullAXTree");
      return nodes.map((node) => node.name?.value ?? "").join("\n");
    };
    for (const [address, switched] of [["/", true], ["/?lector=1", false]]) {
      const program = await openProgram(site, undefined, {}, address);
      try {
        await program.waitFor(titlePrompt, 30000);
        await program.type("c");
        await program.waitFor(mainMenuPrompt);
        if (switched) {
          assert.doesNotMatch(await names(program), /Ejercicios ortográficos/);
          await program.page.click("#reader-button");
        }
        assert.equal(await program.page.getAttribute("#reader-button", "aria-pressed"), "true");
        await program.page.waitForFunction(() => document.querySelector(".xterm-accessibility-tree")?.textContent
          .includes("Ejercicios ortográficos"));
        const tree = await names(program);
        assert.match(tree, /Ejercicios ortográficos/, address);
        assert.match(tree, /SALIR/, address);
      } finally {
        await program.close();
      }
    }
  });

  test("after a first visit the site opens and plays with the network gone, and a changed site replaces it", async () => {
    // A copy of the site, served on its own, that the test may change.
    const folder = mkdtempSync(join(tmpdir(), "torvane-site-"));
    cpSync(siteFolder, folder, { recursive: true });
    const server = await serveSite(folder);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await context.newPage();
      const cacheNames = () => page.evaluate(() => caches.keys());
      await page.goto(origin + "/");
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      const [first] = await cacheNames();
      assert.match(first, /^torvane2-/);

      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction((wanted) => window.torvaneTerminal?.buffer.active.getLine(22)
        ?.translateToString().includes(wanted), titlePrompt, { timeout: 30000 });
      await page.keyboard.type("c");
      await page.waitForFunction((wanted) => [...Array(25).keys()].some((row) => window.torvaneTerminal.buffer.active
        .getLine(row).translateToString().includes(wanted)), mainMenuPrompt, { timeout: 15000 });
      await context.setOffline(false);

      // The site changes: its worker names a new cache, fills it and drops the old.
      appendFileSync(join(folder, "page.css"), "\n/* changed */\n");
      execFileSync("node", [join(root, "tools/finish-site.mjs"), folder, join(root, "src/web/sw.js.in")]);
      // The browser looks for a new worker on each visit.
      let names = [first];
      for (let visit = 0; visit < 20 && !(names.length === 1 && names[0] !== first); ++visit) {
        await page.reload();
        await page.waitForTimeout(500);
        names = await cacheNames();
      }
      assert.equal(names.length, 1, `the caches left: ${names}`);
      assert.notEqual(names[0], first);
      await page.reload();
      const css = await page.evaluate(async () => (await fetch("page.css")).text());
      assert.match(css, /changed/);
    } finally {
      await context.close();
      await new Promise((done) => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
