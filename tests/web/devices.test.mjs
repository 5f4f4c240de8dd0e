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

import { mainMenuPrompt, notePageFaults, openProgram, siteFolder, startSiteAndBrowser, titlePrompt, waitInPage } from "../../tools/browser.mjs";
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
    const address = `/?renderer=${renderer}`;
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

  // One test a screen, so that they run side by side and none takes long.
  const screens = [
    { viewport: { width: 1280, height: 800 }, ratio: 1 },
    { viewport: { width: 1920, height: 1080 }, ratio: 1 },  // Full HD, the commonest desktop
    { viewport: { width: 1366, height: 768 }, ratio: 1.25 },
    { viewport: { width: 1536, height: 864 }, ratio: 1.5 },
    { viewport: { width: 1280, height: 800 }, ratio: 2 },
    { viewport: { width: 844, height: 390 }, ratio: 3 },  // a phone held sideways
    { viewport: { width: 3840, height: 2160 }, ratio: 1 },  // a 4K desktop
  ];
  for (const { viewport, ratio } of screens) {
    const name = `${viewport.width}x${viewport.height} at ${ratio}`;
    test(`the whole grid fills the window and shows the same cells in both renderers: ${name}`, async () => {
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
    });
  }

  // A phone held upright: the message over the grid's room alone, and every
  // control drawn inside the window, under nothing, and answering a tap;
  // turned, the whole grid above its keyboard.
  test("a phone held upright is asked to turn, the grid waits unseen, and every control it shows can be tapped", async () => {
    for (const viewport of [{ width: 390, height: 844 }, { width: 360, height: 740 }]) {
      const name = `${viewport.width}x${viewport.height}`;
      const program = await openProgram(site, viewport, { deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      try {
        await program.waitFor(titlePrompt, 30000);
        await program.page.waitForSelector("#download-button", { state: "visible" });
        const seen = await program.page.evaluate(() => {
          const turn = document.getElementById("turn");
          const box = (element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { left, top, right, bottom };
          };
          const message = document.createRange();
          message.selectNodeContents(turn);
          const drawn = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility === "visible";
          const controls = [...document.querySelectorAll("button, input, a, [data-skbtn]")].filter(drawn).map((element) => {
            const { left, top, right, bottom } = box(element);
            const hit = document.elementFromPoint((left + right) / 2, (top + bottom) / 2);
            return { id: element.id || element.textContent.trim(), left, top, right, bottom,
              onTop: hit !== null && (element.contains(hit) || hit.contains(element)),
              hit: hit === null ? "nothing" : hit.id || hit.tagName };
          });
          const text = message.getBoundingClientRect();
          return {
            turn: getComputedStyle(turn).display,
            grid: getComputedStyle(document.getElementById("screen")).visibility,
            text: turn.textContent,
            message: { left: text.left, top: text.top, right: text.right, bottom: text.bottom },
            controls,
          };
        });
        assert.deepEqual([seen.turn, seen.grid], ["block", "hidden"], name);
        assert.match(seen.text, /Gira el dispositivo/);
        assert.ok(seen.controls.some((control) => control.id === "pupil"), `${name}: the pupil's field is not drawn`);
        for (const control of seen.controls) {
          const where = `${name}: ${control.id} ${JSON.stringify(control)}`;
          assert.ok(control.left >= 0 && control.top >= 0 && control.right <= viewport.width &&
            control.bottom <= viewport.height, `${where} is not inside the window`);
          assert.ok(control.onTop, `${where} is under ${control.hit}`);
          const m = seen.message;
          const apart = control.right <= m.left || control.left >= m.right || control.bottom <= m.top ||
            control.top >= m.bottom;
          assert.ok(apart, `${where} is under the message ${JSON.stringify(m)}`);
        }
        await program.page.tap("#pupil");
        await program.page.keyboard.type("Ana");
        assert.equal(await program.page.inputValue("#pupil"), "Ana", `${name}: the tapped field takes no name`);
        // Turned: the grid shows whole, with the keyboard put away before.
        await program.page.setViewportSize({ width: viewport.height, height: viewport.width });
        await program.page.waitForSelector("#keys .hg-button", { state: "visible" });
        await program.page.waitForFunction(() => {
          const grid = document.querySelector(".xterm-screen").getBoundingClientRect();
          const keys = document.getElementById("keys").getBoundingClientRect();
          return getComputedStyle(document.getElementById("screen")).visibility === "visible" && grid.top >= 0 &&
            grid.left >= 0 && grid.right <= window.innerWidth && grid.bottom <= keys.top && grid.height > 0;
        }, null, { timeout: 10000 });
        assert.deepEqual(program.errors, [], name);
      } finally {
        await program.close();
      }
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

  // A phone held sideways, with the on-screen keyboard showing: the whole
  // grid above the keyboard, inside the window, and under no control.
  test("a phone held sideways shows the whole grid above its keyboard, beside the bar", async () => {
    for (const viewport of [{ width: 844, height: 390 }, { width: 740, height: 360 }]) {
      const name = `${viewport.width}x${viewport.height}`;
      const program = await openProgram(site, viewport, { deviceScaleFactor: 3, hasTouch: true, isMobile: true });
      try {
        await program.page.waitForSelector("#keys .hg-button", { state: "visible" });
        await program.waitFor(titlePrompt, 30000);
        await program.page.waitForTimeout(300);  // the fit after the keyboard came
        const layout = await program.page.evaluate(() => {
          const box = (element) => {
            const { left, top, right, bottom } = element.getBoundingClientRect();
            return { left, top, right, bottom };
          };
          return {
            grid: box(document.querySelector(".xterm-screen")),
            controls: [...document.querySelectorAll("#bar label, #bar button, #keys")].map((element) =>
              ({ id: element.id || element.textContent.trim(), ...box(element) })),
            rows: window.torvaneTerminal.rows,
          };
        });
        const { grid } = layout;
        assert.ok(grid.left >= 0 && grid.top >= 0 && grid.right <= viewport.width && grid.bottom <= viewport.height,
          `${name}: the grid ${JSON.stringify(grid)} is not inside the window`);
        assert.ok((grid.bottom - grid.top) / layout.rows >= 6, `${name}: rows of less than 6 px`);
        for (const control of layout.controls) {
          const apart = control.right <= grid.left + 0.5 || control.left >= grid.right - 0.5 ||
            control.bottom <= grid.top + 0.5 || control.top >= grid.bottom - 0.5;
          assert.ok(apart, `${name}: ${control.id} ${JSON.stringify(control)} covers the grid ${JSON.stringify(grid)}`);
        }
      } finally {
        await program.close();
      }
    }
  });

  // The on-screen keyboard's Borrar repeats while held, as a real key does,
  // and stops when let go; its Return key bears the screens' word.
  test("the on-screen keyboard's Borrar repeats while held down, and its Return says so", async () => {
    const program = await openProgram(site, { width: 1280, height: 800 }, {}, "/?teclado=1&ejercicio=ortografia-1");
    try {
      await program.page.waitForSelector("#keys .hg-button", { state: "visible" });
      assert.match(await program.page.textContent('#keys [data-skbtn="{enter}"]'), /Intro.*Return/);
      await program.waitFor(titlePrompt, 30000);
      await program.type("c");
      await program.waitFor("habarcar");
      const field = async () => (await program.rows())[16].slice(14, 30);
      await program.type("abcdefghijkl");
      await program.page.waitForFunction(() => window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().includes("abcdefghijkl"));
      const key = await program.page.locator('#keys [data-skbtn="{bksp}"]').boundingBox();
      await program.page.mouse.move(key.x + key.width / 2, key.y + key.height / 2);
      await program.page.mouse.down();
      await program.page.waitForTimeout(300);
      assert.match(await field(), /^abcdefghijk /, "one letter at once, none more before half a second");
      await program.page.waitForTimeout(1200);
      await program.page.mouse.up();
      await program.page.waitForFunction(() => !/[a-l]/.test(window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().slice(14, 30)));
      await program.page.waitForTimeout(300);
      await program.type("ab");
      await program.page.waitForFunction(() => window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().slice(14, 30).startsWith("ab "));

      // Held with the mouse and slid off the key: the key is let go there,
      // as a finger sliding off it is.
      await program.type("cdef");
      await program.page.waitForFunction(() => window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().slice(14, 30).startsWith("abcdef "));
      await program.page.mouse.move(key.x + key.width / 2, key.y + key.height / 2);
      await program.page.mouse.down();
      await program.page.mouse.move(key.x + key.width / 2, 5);  // onto the grid
      await program.page.waitForFunction(() => !window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().slice(14, 30).startsWith("abcdef"));
      const slidOff = await field();
      assert.match(slidOff, /^abcd/, "more than one letter gone before the pointer left the key");
      // Well past the half second after which a held key repeats.
      await program.page.waitForTimeout(1200);
      assert.equal(await field(), slidOff, "Borrar slid off still repeats");
      await program.page.mouse.up();
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // The screen reader is given words: no frame, box or block characters, in
  // its rows or in what its live region says, which tells what a sighted
  // pupil sees as feedback; axe-core finds nothing to mend on either page.
  // No keyboard trap: a pupil with a keyboard alone leaves the grid with Tab,
  // reaches the screen reader's switch, and comes back with Shift+Tab; the
  // program never gets a Tab.
  test("Tab leaves the grid for the bar's controls and Shift+Tab comes back, the program untouched", async () => {
    const program = await openProgram(site);
    try {
      await program.waitFor(titlePrompt, 30000);
      await program.type("c");
      await program.waitFor(mainMenuPrompt);
      const before = await program.screenText();
      const focused = () => program.page.evaluate(() => document.activeElement?.id ||
        document.activeElement?.className || document.activeElement?.tagName);
      assert.match(await focused(), /xterm-helper-textarea/);
      const reached = [];
      for (let i = 0; i < 6 && reached.at(-1) !== "reader-button"; ++i) {
        await program.press("Tab");
        reached.push(await focused());
      }
      assert.equal(reached.at(-1), "reader-button", `Tab went through ${reached.join(", ")}`);
      for (let i = 0; i < reached.length; ++i) {
        await program.press("Shift+Tab");
      }
      assert.match(await focused(), /xterm-helper-textarea/);
      assert.equal(await program.screenText(), before, "the program got no key");
      await program.type("1");
      await program.waitFor("EJERCICIOS ORTOGR");
    } finally {
      await program.close();
    }
  });

  test("the screen reader reads the page's words and hears its feedback, and axe finds nothing", async () => {
    const names = async (program) => {
      const client = await program.page.context().newCDPSession(program.page);
      const { nodes } = await client.send("Accessibility.getFullAXTree");
      return nodes.map((node) => node.name?.value ?? "").join("\n");
    };
    const axe = async (page) => {
      await page.addScriptTag({ path: join(root, "node_modules/axe-core/axe.min.js") });
      return page.evaluate(async () => (await window.axe.run(document)).violations.map((violation) =>
        `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`));
    };
    const said = (program) => program.page.evaluate(() => document.getElementById("reader-live").textContent);
    const drawing = /[\u2500-\u25A0]/;
    for (const [address, switched] of [["/", true], ["/?lector=1", false]]) {
      const program = await openProgram(site, undefined, { bypassCSP: true }, address);
      try {
        await program.waitFor(titlePrompt, 30000);
        await program.type("c");
        await program.waitFor(mainMenuPrompt);
        if (switched) {
          assert.doesNotMatch(await names(program), /Ejercicios ortográficos/);
          assert.deepEqual(await axe(program.page), [], "reader off");
          await program.page.click("#reader-button");
          await program.page.click("#reader-rows");  // the keys go to the program again
        }
        assert.equal(await program.page.getAttribute("#reader-button", "aria-pressed"), "true");
        await program.page.waitForFunction(() => document.getElementById("reader-rows").textContent
          .includes("Ejercicios ortográficos"));
        const tree = await names(program);
        assert.match(tree, /Ejercicios ortográficos/, address);
        assert.match(tree, /SALIR/, address);
        assert.match(tree, /Escribe aquí tus respuestas/, `${address}: the keys' box named in Spanish`);
        assert.doesNotMatch(tree, /Terminal input/, address);
        const rows = await program.page.evaluate(() => document.getElementById("reader-rows").textContent);
        assert.doesNotMatch(rows, drawing, `${address}: ${rows}`);
        assert.deepEqual(await axe(program.page), [], `${address}: reader on`);
        if (!switched) {
          continue;
        }
        // Everything the status region says, in order.
        await program.page.evaluate(() => {
          window.saidInOrder = [];
          new MutationObserver((changes) => {
            for (const change of changes) {
              for (const node of change.addedNodes) {
                window.saidInOrder.push(node.textContent);
              }
            }
          }).observe(document.getElementById("reader-live"), { childList: true });
        });
        // Spelling, choosing the spelling: a wrong answer, then the page right.
        await program.type("1");
        await program.waitFor("EJERCICIOS ORTOGR");
        await program.type("1");
        await program.waitFor("habarcar");
        await program.page.waitForFunction(() => document.getElementById("reader-live").textContent.includes("habarcar"));
        // The answer goes into a box labelled in Spanish with what it asks for.
        await program.page.waitForFunction(() => document.activeElement?.id === "reader-answer");
        assert.match(await names(program), /Tu respuesta \(q para saltar la página\):/);
        assert.deepEqual(await axe(program.page), [], "an exercise's page in the words view");
        // The words wrap at 320 by 256 CSS pixels (1280 by 1024 zoomed to
        // 400 %): nothing to scroll sideways.
        const viewport = program.page.viewportSize();
        await program.page.setViewportSize({ width: 320, height: 256 });
        const widths = await program.page.evaluate(() => {
          const reader = document.getElementById("reader");
          return { words: reader.scrollWidth, room: reader.clientWidth, window: innerWidth,
            wider: [...reader.querySelectorAll("*")].filter((e) => e.getBoundingClientRect().right > innerWidth)
              .map((e) => e.tagName + " " + e.textContent.slice(0, 30)) };
        });
        assert.ok(widths.words <= widths.room && widths.wider.length === 0, JSON.stringify(widths));
        await program.page.setViewportSize(viewport);
        await program.type("habarcar\r");
        await program.page.waitForFunction(() => document.getElementById("reader-live").textContent.includes("Incorrecto."));
        for (const word of ["abarcar", "absorber", "actividad"]) {
          await program.type(`${word}\r`);
        }
        await program.page.waitForFunction(() => window.saidInOrder.join(" ").includes("Pulsa tecla"));
        assert.doesNotMatch(await said(program), drawing);
        // Each outcome once, in order, the page's own words after it: the
        // page in words as the program says it, not the grid read back.
        const log = (await program.page.evaluate(() => window.saidInOrder)).join(" ");
        assert.equal(log.match(/Incorrecto\./g)?.length, 1, log);
        assert.equal(log.match(/(?<!In)Correcto\./g)?.length, 3, log);
        assert.ok(log.indexOf("Incorrecto.") < log.search(/(?<!In)Correcto\./), log);
        assert.ok(log.indexOf("Correcto.") < log.indexOf("asorber"), log);
        assert.doesNotMatch(log, /CORRECTO/, log);
        // The words view shows in place of the grid, which waits out of
        // sight; switched off, the grid is back at the same prompt.
        const boxes = () => program.page.evaluate(() => {
          const words = document.getElementById("reader-rows").getBoundingClientRect();
          const grid = document.querySelector(".xterm-screen").getBoundingClientRect();
          return { words: words.width > 0 && words.height > 0, gridInSight: grid.right > 0 };
        });
        assert.deepEqual(await boxes(), { words: true, gridInSight: false });
        await program.page.click("#reader-button");
        assert.deepEqual(await boxes(), { words: false, gridInSight: true });
        await program.waitFor("Pulsa tecla 'c' para continuar");
      } finally {
        await program.close();
      }
    }
    const report = await site.browser.newContext({ bypassCSP: true });
    try {
      const page = await report.newPage();
      await page.goto(site.origin + "/informe.html");
      assert.deepEqual(await axe(page), [], "informe.html");
    } finally {
      await report.close();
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
      // Visits with or without a network do nothing wrong (notePageFaults:
      // the page's own warnings and errors, what it throws, a file of the
      // site it does not get).
      const logged = notePageFaults(page, origin);
      const cacheNames = () => page.evaluate(() => caches.keys());
      await page.goto(origin + "/");
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
      const [first] = await cacheNames();
      assert.match(first, /^torvane2-/);
      // A first visit draws with the DOM renderer alone (once xterm.js has
      // taken over from the page's first frames); the next one, under the
      // worker, brings the WebGL renderer and keeps it.
      await page.waitForFunction(() => window.torvaneTerminal !== undefined, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => document.documentElement.dataset.renderer), "dom");
      assert.equal(await page.evaluate(() => performance.getEntriesByType("resource")
        .some((entry) => entry.name.endsWith("addon-webgl.js"))), false, "no WebGL renderer fetched on a first visit");
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      await page.waitForFunction(() => document.documentElement.dataset.renderer === "webgl", null, { timeout: 30000 });
      await waitInPage(page, async () => (await caches.match("addon-webgl.js")) !== undefined, null,
        { timeout: 30000 });
      // Offline only once the worker's cache holds every file it lists.
      await waitInPage(page, async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        const listed = (await (await fetch("sw.js")).text()).match(/const files = (\[.*?\]);/s);
        const files = JSON.parse(listed[1]);
        return (await cache.keys()).length >= files.length;
      }, null, { timeout: 60000, polling: 200 });

      await context.setOffline(true);
      // What the reload needs is the page's first frame, not every late load.
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      await page.waitForFunction((wanted) => window.torvaneTerminal?.buffer.active.getLine(22)
        ?.translateToString().includes(wanted), titlePrompt, { timeout: 30000 });
      // Chromium answered the kept scripts from the cache itself (the
      // worker's static routes), without starting the worker.
      assert.deepEqual(await page.evaluate(() => performance.getEntriesByType("resource")
        .filter((entry) => /\/(xterm|torvane2|page)\.js$/.test(entry.name))
        .map((entry) => entry.workerMatchedSourceType)), ["cache", "cache", "cache"]);
      await page.keyboard.type("c");
      await page.waitForFunction((wanted) => [...Array(25).keys()].some((row) => window.torvaneTerminal.buffer.active
        .getLine(row).translateToString().includes(wanted)), mainMenuPrompt, { timeout: 15000 });
      assert.deepEqual(logged, [], "the visits on and off the network");
      await context.setOffline(false);

      // The site changes: its worker names a new cache, fills it and drops the old.
      appendFileSync(join(folder, "index.html"), "\n<!-- changed -->\n");
      execFileSync("node", [join(root, "tools/finish-site.mjs"), folder, join(root, "src/web/sw.js.in")]);
      // The browser looks for a new worker on each visit: visits until the
      // new one has filled its cache and dropped the old.
      let names = [first];
      for (let visit = 0; visit < 20 && !(names.length === 1 && names[0] !== first); ++visit) {
        await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
        await waitInPage(page, async (old) => {
          const registration = await navigator.serviceWorker.getRegistration();
          return !registration?.installing && !registration?.waiting &&
            (await caches.keys()).some((name) => name !== old);
        }, first, { timeout: 10000, polling: 100 }).catch(() => {});
        names = await cacheNames();
      }
      assert.equal(names.length, 1, `the caches left: ${names}`);
      assert.notEqual(names[0], first);
      await page.reload();
      const html = await page.evaluate(async () => (await fetch("index.html")).text());
      assert.match(html, /changed/);
    } finally {
      await context.close();
      await new Promise((done) => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
