// The web page in Chromium: the program as a pupil meets it in a browser,
// read back through xterm.js's buffer.
import assert from "node:assert/strict";
import { availableParallelism } from "node:os";
import { after, before, describe, test } from "node:test";

import {
  followSteps,
  mainMenuPrompt,
  nativeScreens,
  openProgram,
  programIn,
  startSiteAndBrowser,
  titlePrompt,
} from "../../tools/browser.mjs";
import { reportPageFile } from "../../tools/site-files.mjs";

const continuePrompt = "Pulsa tecla 'c' para continuar...";
const endPrompt = "FIN DE ESTA PRUEBA";
// Spelling, exercise 1: three words to choose from, three times a page.
const toSpellingWords = [{ wait: titlePrompt }, { type: "c" }, { wait: mainMenuPrompt }, { type: "1" },
  { wait: "EJERCICIOS ORTOGR" }, { type: "1" }, { wait: "habarcar" }];
const spellingPageCount = 11;

// Columns and rows from 1, as the program counts them.
function rowText(rows, row) {
  return rows[row - 1];
}

function cellAt(cells, column, row) {
  const [character, foreground, background, blink] = cells[(row - 1) * 80 + (column - 1)];
  return { character: String.fromCodePoint(character), foreground, background, blink };
}

// Each test has its own browser context: several run at once where the
// machine has the cores for it.
describe("the web page", { timeout: 600000, concurrency: Math.max(1, Math.min(4, availableParallelism() - 1)) }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  // What the pupil typed is what the pupil sees: an accented capital the
  // code page lacks shows as typed, and is judged as a capital (wrong where
  // the key is small: "Árbol" is not "árbol").
  test("a capital typed with its accent shows as typed and is judged as a capital", async () => {
    const program = await openProgram(site, undefined, {}, "/?ejercicio=ortografia-1");
    try {
      await program.waitFor(titlePrompt, 30000);
      await program.type("c");
      await program.waitFor("habarcar");
      await program.type("ÁRBOL Ñú");
      await program.page.waitForFunction(() => window.torvaneTerminal.buffer.active.getLine(16)
        .translateToString().slice(14, 30).startsWith("ÁRBOL Ñú "), null, { timeout: 10000 });
      await program.type("\r");
      await program.page.waitForFunction(() => window.recordedTones.length > 0, null, { timeout: 10000 });
      assert.equal((await program.tones()).length, 1, "one wrong answer, one tone");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  test("shows the title from the site alone, then \"c\" opens the main menu, where the arrows move", async () => {
    const program = await openProgram(site);
    try {
      await program.waitFor(titlePrompt);
      const title = await program.cells();
      // The frame in blue, the name in light blue, the prompt white on blue.
      assert.deepEqual(cellAt(title, 2, 2), { character: "╔", foreground: 1, background: 0, blink: false });
      assert.deepEqual(cellAt(title, 2, 25), { character: "t", foreground: 9, background: 0, blink: false });
      assert.deepEqual(cellAt(title, 23, 23), { character: "P", foreground: 15, background: 1, blink: false });
      await program.type("c");
      await program.waitFor(mainMenuPrompt);
      const rows = await program.rows();
      assert.match(rowText(rows, 9), /1 - {2}Ejercicios ortográficos/);
      assert.match(rowText(rows, 17), /S - {2}SALIR/);
      // A key that chooses nothing rings the bell: the page's speaker beeps.
      await program.type("x");
      await program.page.waitForFunction(() => window.recordedTones.length > 0, null, { timeout: 10000 });
      const [bell] = await program.tones();
      assert.ok(Math.abs(bell.milliseconds - 100) < 1 && Math.abs(bell.hz - 800) < 20, JSON.stringify(bell));
      // The arrows come from xterm.js as escape sequences: up twice from
      // SALIR is the third family.
      await program.press("ArrowUp");
      await program.press("ArrowUp");
      await program.press("Enter");
      await program.waitFor("EJERCICIOS OPERATORIOS");
      assert.deepEqual(program.outside, [], "requests that left the site");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // Until xterm.js has come the page draws the program's frames itself;
  // here xterm.js is held back until the pupil has typed on the title, and
  // the terminal that then takes over shows the same cells, and what was
  // typed went through.
  test("the first frames are drawn before xterm.js comes, and it takes over cell for cell with nothing typed lost",
    async () => {
      const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      let release = null;
      const held = new Promise((done) => {
        release = done;
      });
      let xtermAsked = false;
      await page.route(/\/xterm\.js$/, async (route) => {
        xtermAsked = true;
        await held;
        await route.continue();
      });
      const earlyRows = () => page.evaluate(() => window.torvaneFirstFrames()?.rowTexts() ?? []);
      const earlyShows = (wanted) => page.waitForFunction((text) =>
        (window.torvaneFirstFrames()?.rowTexts() ?? []).some((row) => row.includes(text)), wanted, { timeout: 30000 });
      try {
        await page.goto(site.origin + "/");
        await earlyShows(titlePrompt);
        assert.equal(await page.evaluate(() => window.torvaneTerminal), undefined, "no terminal before xterm.js");
        assert.ok(await page.evaluate(() => document.getElementById("first-frames").textContent.includes("Pulsa tecla")),
          "the title shows in the page's own cells");
        const early = await page.evaluate(() => window.torvaneFirstFrames().cells());
        assert.deepEqual(cellAt(early, 2, 2), { character: "╔", foreground: 1, background: 0, blink: false });
        assert.deepEqual(cellAt(early, 2, 25), { character: "t", foreground: 9, background: 0, blink: false });
        assert.deepEqual(cellAt(early, 23, 23), { character: "P", foreground: 15, background: 1, blink: false });
        assert.ok(xtermAsked, "xterm.js is asked for once the title shows");
        // Typed before the hand-over: "c" opens the main menu, the arrow
        // moves its highlight up from SALIR.
        await page.keyboard.type("c");
        await earlyShows(mainMenuPrompt);
        const menu = await page.evaluate(() => window.torvaneFirstFrames().cells());
        await page.keyboard.press("ArrowUp");
        await page.waitForFunction((shown) => JSON.stringify(window.torvaneFirstFrames().cells()) !== shown,
          JSON.stringify(menu), { timeout: 10000 });
        const moved = await page.evaluate(() => window.torvaneFirstFrames().cells());
        assert.deepEqual([cellAt(menu, 23, 17).background, cellAt(moved, 23, 17).background], [3, 0],
          "SALIR was chosen, and is no longer");
        assert.deepEqual([cellAt(menu, 23, 15).background, cellAt(moved, 23, 15).background], [0, 3],
          "the option above it is chosen");
        const beforeHandOver = await earlyRows();
        release();
        await page.waitForFunction(() => window.torvaneTerminal !== undefined &&
          document.getElementById("first-frames") === null, null, { timeout: 30000 });
        const program = programIn(page, page, async () => {});
        assert.deepEqual(await program.rows(), beforeHandOver, "the terminal shows the rows the first frames showed");
        assert.deepEqual(await program.cells(), await page.evaluate(() => window.torvaneFirstFrames().cells()),
          "the terminal's cells are the first frames' at the hand-over");
        // The keys now go through xterm.js, once each: up once more, Enter
        // opens the third family.
        await program.press("ArrowUp");
        await program.press("Enter");
        await program.waitFor("EJERCICIOS OPERATORIOS");
        assert.deepEqual(errors, []);
      } finally {
        release();
        await context.close();
      }
    });

  test("an exercise counts a wrong answer with its tone, moves on after a right one, skips on \"q\" and scores them",
    async () => {
      const program = await openProgram(site);
      try {
        await followSteps(program, toSpellingWords);
        await program.type("avarcar\r");
        await program.page.waitForFunction(() => window.recordedTones.length > 0, null, { timeout: 10000 });
        const [tone, ...more] = await program.tones();
        assert.deepEqual(more, [], "one tone for one wrong answer");
        assert.ok(Math.abs(tone.milliseconds - 50) < 1, `the wrong answer's tone lasts ${tone.milliseconds} ms`);
        assert.ok(Math.abs(tone.hz - 100) < 5, `the wrong answer's tone is ${tone.hz} Hz`);

        // The right word: the next three words appear beside it.
        await program.type("abarcar\r");
        await program.waitFor("asorber");
        assert.match(rowText(await program.rows(), 17), /abarcar {13}\?/);

        // "q" on every page from here; on the last one it leads straight to the score.
        await program.type("q\r");
        for (let page = 2; page <= spellingPageCount; ++page) {
          await program.waitFor(continuePrompt);
          await program.type("c");
          await program.type("q\r");
        }
        await program.waitFor(endPrompt);
        const score = await program.cells();
        const scoreLine = "   1 errores  11 saltos de páginas   ";
        [...scoreLine].forEach((character, i) => {
          assert.deepEqual(cellAt(score, 21 + i, 21), { character, foreground: 15, background: 4, blink: false },
            `score line, column ${21 + i}`);
        });
        assert.equal((await program.tones()).length, 1, "no tone for a skipped page");
        // The pupil's page, from the title to a score, never asks for the
        // teachers' report page's files (its module among them), nor, on a
        // screen without touch and outside an LMS, for the on-screen
        // keyboard or the LMS's adapter.
        const asked = program.requests.map((path) => path.slice(1));
        assert.ok(asked.includes("torvane2.wasm") && asked.includes("page.js"), JSON.stringify(asked));
        assert.deepEqual(asked.filter((name) => reportPageFile.test(name) ||
          /^(keyboard|simple-keyboard|scorm)\./.test(name)), [], JSON.stringify(asked));
      } finally {
        await program.close();
      }
    });

  test("where boot.js does not load, the page fetches and compiles the program itself", async () => {
    const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      await context.route("**/boot.js", (route) => route.abort());
      const page = await context.newPage();
      await page.goto(site.origin + "/");
      const program = programIn(page, page, () => {});
      await program.waitFor(titlePrompt, 30000);
      assert.equal(await page.evaluate(() => window.torvaneCompiled), undefined, "boot.js did not run");
      await program.type("c");
      await program.waitFor(mainMenuPrompt);
    } finally {
      await context.close();
    }
  });

  test("Spanish letters typed in the browser are compared right", async () => {
    const program = await openProgram(site);
    try {
      await followSteps(program, toSpellingWords);
      // Pages 1 and 2 skipped; page 3 asks for árbol, avión and azúcar, one
      // word of each three at a time.
      await program.type("q\rcq\rc");
      await program.waitFor("árvol");
      await program.type("arbol\r");
      await program.page.waitForFunction(() => window.recordedTones.length === 1, null, { timeout: 10000 });
      await program.type("árbol\r");
      await program.waitFor("abión");
      await program.type("avión\r");
      await program.waitFor("asúcar");
      await program.type("azúcar\r");
      await program.waitFor(continuePrompt);
      // Pages 4 and 5 skipped; page 6 asks for cebolla, cigüeña and ciudad.
      await program.type("cq\rcq\rc");
      await program.waitFor("ceboya");
      await program.type("cebolla\r");
      await program.waitFor("sigüeña");
      await program.type("cigüeña\r");
      await program.waitFor("siudad");
      await program.type("ciudad\r");
      await program.waitFor(continuePrompt);
      await program.waitFor(" CORRECTO ");
      assert.equal((await program.tones()).length, 1, "only \"arbol\" was wrong");
    } finally {
      await program.close();
    }
  });

  // An Esc that nothing follows is the Esc key once its short wait is over:
  // it erases what was typed, and the "q" after it is a "q", not Alt and q.
  test("a lone Esc erases what was typed in the answer field", async () => {
    const program = await openProgram(site);
    try {
      await followSteps(program, toSpellingWords);
      await program.type("xyz");
      await program.waitFor("xyz");
      await program.press("Escape");
      await program.page.waitForFunction(() => {
        const buffer = window.torvaneTerminal.buffer.active;
        return [...Array(25).keys()].every((row) => !buffer.getLine(row).translateToString().includes("xyz"));
      }, null, { timeout: 10000 });
      await program.type("q\r");
      await program.waitFor(continuePrompt);
      assert.equal((await program.tones()).length, 0, "no answer was judged wrong");
    } finally {
      await program.close();
    }
  });

  const toMainMenu = [{ wait: titlePrompt }, { type: "c" }, { wait: mainMenuPrompt }];
  const endings = [
    { name: "Ctrl-C in the main menu", steps: [...toMainMenu, { type: "\x03" }], code: "255" },
    // The title's letters come one by one, a pause after each.
    { name: "Ctrl-C during the title's pauses", steps: [{ wait: "█" }, { type: "\x03" }], code: "255" },
    { name: "SALIR in the main menu", steps: [...toMainMenu, { type: "s" }], code: "0" },
  ];
  for (const ending of endings) {
    test(`${ending.name} ends with ${ending.code} and a closing screen that says how to start again`, async () => {
      const program = await openProgram(site);
      try {
        await followSteps(program, ending.steps);
        assert.equal(await program.exitCode(), ending.code);
        await program.waitFor("Pulsa cualquier tecla para empezar de nuevo");
        // Any key starts the program again, from its title.
        await program.type("x");
        await program.page.waitForFunction(() => document.documentElement.dataset.exitCode === undefined);
        await program.waitFor(titlePrompt);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });
  }

  test("a blinking cell is drawn and hidden in turn, the cells around it steady", async () => {
    const program = await openProgram(site);
    try {
      await followSteps(program, toSpellingWords);
      await program.type("abarcar\rabsorber\ractividad\r");
      await program.waitFor(continuePrompt);
      // " CORRECTO " at (35, 19), blinking red on brown.
      const seen = [];
      for (let reading = 0; reading < 24; ++reading) {
        const cells = await program.cells();
        seen.push([cellAt(cells, 36, 19), cellAt(cells, 34, 19)]);
        await program.page.waitForTimeout(60);
      }
      for (const [blinking, beside] of seen) {
        assert.equal(blinking.blink, true);
        assert.deepEqual([blinking.foreground, blinking.background], [4, 6]);
        assert.ok(blinking.character === "C" || blinking.character === " ", `"${blinking.character}"`);
        assert.equal(beside.blink, false);
        assert.equal(beside.character, " ");
      }
      const phases = seen.map(([blinking]) => blinking.character).join("").replace(/(.)\1*/g, "$1");
      assert.ok(phases.length >= 3, `shown and hidden in turn: ${phases}`);
    } finally {
      await program.close();
    }
  });

  test("the screens match the native program's for the same keys, cell by cell, colours included", async () => {
    const steps = [
      { wait: titlePrompt }, { dump: "title" },
      { type: "c" }, { wait: mainMenuPrompt }, { dump: "main menu" },
      { type: "1" }, { wait: "EJERCICIOS ORTOGR" }, { dump: "spelling menu" },
      { type: "1" }, { wait: "habarcar" }, { type: "avarcar\r" }, { dump: "after a wrong answer" },
      { type: "abarcar\rabsorber\ractividad\r" }, { wait: continuePrompt }, { dump: "page done, blinking" },
      { type: "c" }, { wait: "haora" }, { type: "ahora\rq\r" }, { wait: continuePrompt }, { dump: "page skipped" },
    ];
    const native = nativeScreens(steps);
    const program = await openProgram(site);
    try {
      const page = await followSteps(program, steps);
      const expected = await native;
      // A blank shows only its background: its foreground and blink are
      // whatever the terminal's erase left, and nobody sees them.
      const visible = ([character, foreground, background, blink]) =>
        JSON.stringify(character === 32 ? [character, background] : [character, foreground, background, blink]);
      for (const [name, cells] of Object.entries(expected)) {
        const differences = [];
        cells.forEach((cell, i) => {
          if (visible(cell) !== visible(page[name][i])) {
            differences.push(`(${(i % 80) + 1}, ${Math.floor(i / 80) + 1}): native ${JSON.stringify(cell)}, ` +
              `page ${JSON.stringify(page[name][i])}`);
          }
        });
        assert.deepEqual(differences.slice(0, 10), [], `${name}: ${differences.length} cells differ`);
      }
    } finally {
      await program.close();
    }
  });
});
