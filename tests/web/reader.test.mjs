// The words view as a blind pupil meets it: a virtual screen reader
// (@guidepup/virtual-screen-reader) runs inside the page from its first
// script on and keeps what it would say; the pupil plays with the keyboard
// alone, from the title to an exercise's score, and the test asserts what
// was spoken. axe-core checks every page of the words view met on the way.
// Exercises drawn rather than written are heard too.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { transformSync } from "esbuild";

import { openProgram, startSiteAndBrowser } from "../../tools/browser.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// The virtual screen reader's browser build (an ES module) made a classic
// script, started on the page's body once the page's own scripts have run,
// before the program has said anything.
const virtualReader = (() => {
  const source = readFileSync(join(root, "node_modules/@guidepup/virtual-screen-reader/lib/esm/index.browser.js"), "utf8");
  const { code } = transformSync(source, { format: "iife", globalName: "window.torvaneVirtualReader" });
  return `window.torvaneVirtualReaderSource = ${JSON.stringify(code)};
document.addEventListener("DOMContentLoaded", () => {
  const script = document.createElement("script");
  script.textContent = window.torvaneVirtualReaderSource;
  document.head.append(script);
  window.torvaneVirtualReader.virtual.start({ container: document.body });
});`;
})();

// Frame, block and shade characters (and the rest of the box-drawing and
// geometric shapes): never in what a screen reader is given.
const drawing = /[\u2500-\u25FF]/;
// English a page could let through: xterm.js's own names, the keys' names
// as the grid draws them, and the words of a page in English.
const english = /Terminal input|\b(?:input|return|enter|press|continue|correct|wrong|score|skipped|page|answer|loading|error:)\b/i;
const field = "(q para saltar la página):";
const continuePrompt = "Pulsa tecla 'c' para continuar...";

// A page of the site under the virtual screen reader: what it has said,
// waits on what it says (a positive sign, with a generous limit), the
// answer box's accessible name, and axe-core's findings. beforeLoad runs
// before the page loads; viewport and device are the browser context's.
async function openListened(site, address, { beforeLoad = async () => {}, viewport = undefined, device = {} } = {}) {
  const program = await openProgram(site, viewport, { bypassCSP: true, ...device }, address, {
    beforeLoad: async (context) => {
      await context.addInitScript({ content: virtualReader });
      await beforeLoad(context);
    },
    waitUntil: "domcontentloaded",
  });
  // A page that loads again (once, where a piece of it was refused) has
  // said nothing yet in its new life.
  const said = () => program.page.evaluate(() => window.torvaneVirtualReader?.virtual.spokenPhraseLog() ?? [])
    .catch((error) => {
      if (/Execution context was destroyed/.test(error.message)) {
        return [];
      }
      throw error;
    });
  return {
    program,
    said,
    // Waits until `check(log)` holds of the spoken phrase log.
    async waitUntil(check, what, timeout = 30000) {
      const start = Date.now();
      for (;;) {
        const log = await said();
        if (check(log)) {
          return log;
        }
        if (Date.now() - start > timeout) {
          throw new Error(`never said: ${what}; it said:\n${log.join("\n")}`);
        }
        await program.page.waitForTimeout(100);
      }
    },
    async waitSaid(text, timeout) {
      return this.waitUntil((log) => log.some((phrase) => phrase.includes(text)), `"${text}"`, timeout);
    },
    async boxName() {
      return program.page.locator("#reader-answer").ariaSnapshot();
    },
    async axe() {
      if (!(await program.page.evaluate(() => window.axe !== undefined))) {
        await program.page.addScriptTag({ path: join(root, "node_modules/axe-core/axe.min.js") });
      }
      // A violation, or a contrast axe could not tell: the colours must be
      // known to pass.
      return program.page.evaluate(async () => {
        const { violations, incomplete } = await window.axe.run(document);
        return [...violations, ...incomplete.filter((found) => found.id === "color-contrast")].map((found) =>
          `${found.id}: ${found.nodes.map((node) => `${node.target.join(" ")} ${node.failureSummary}`).join(", ")}`);
      });
    },
    // Every name the browser's accessibility tree gives.
    async treeNames() {
      const client = await program.page.context().newCDPSession(program.page);
      const { nodes } = await client.send("Accessibility.getFullAXTree");
      await client.detach();
      return nodes.map((node) => node.name?.value ?? "").filter(Boolean);
    },
  };
}

// The page opened as openListened does, with xterm.js held back until
// `release()`: the page's own first frames are all there is meanwhile.
async function openListenedXtermHeld(site, address) {
  let release = null;
  const held = new Promise((done) => {
    release = done;
  });
  const listened = await openListened(site, address, { beforeLoad: (context) =>
    context.route(/\/xterm\.js$/, async (route) => {
      await held;
      await route.continue();
    }) });
  return { listened, release };
}

// What the page said (its status region's words, the names of what takes
// the focus), without the screen reader's own words for roles.
function pageWords(log) {
  return log.map((phrase) => phrase.replace(/^(?:polite|assertive): /, "").replace(/^textbox, /, ""))
    .filter((phrase) => !/^(?:document|end of document)$/.test(phrase));
}

// The outcomes said, in order.
function outcomes(log) {
  return pageWords(log).join(" ").match(/(?:Incorrecto|Correcto|Has saltado esta página)\./g) ?? [];
}

// One exercise of each family, the first of its menu: the key of the
// family in the main menu, its heading in the family menu (up to a capital
// the program writes with a small accented letter), the first
// page's answers (a wrong one first, at the place `wrongAt`), its pages.
const families = [
  { name: "spelling", key: "1", menu: "EJERCICIOS ORTOGR", wrong: "habarcar", wrongAt: 0,
    answers: ["abarcar", "absorber", "actividad"], pages: 11, firstWords: "abarcar avarcar habarcar" },
  { name: "meaning", key: "2", menu: "EJERCICIOS SEM", wrong: "1", wrongAt: 1,
    answers: ["2", "3", "1", "2"], pages: 4, firstWords: "Grupo 1: 1. remover, 2. elevar, 3. retorcer." },
  { name: "arithmetic", key: "3", menu: "EJERCICIOS OPERATORIOS", wrong: "91", wrongAt: 1,
    answers: ["92", "90", "82", "80", "75", "70", "65", "60", "55", "45"], pages: 3,
    firstWords: "100, 97, 95, hueco 1, hueco 2, 87." },
  { name: "logic", key: "4", menu: "PRUEBAS L", wrong: "31", wrongAt: 0,
    answers: ["30", "8", "35", "4", "9", "26", "6", "23"], pages: 3, firstWords: "Ficha 1: 15 arriba y 64 abajo." },
];

// Exercises drawn rather than written, opened from the address: what a
// sighted pupil sees, said in words that go together, and a wrong answer.
const drawnExercises = [
  { exercise: "ortografia-6", says: "Letra 1: la segunda «a» de «relacionarse».", wrong: "e" },
  { exercise: "ortografia-7", says: "Hueco 1: E (hueco) celente.", wrong: "s" },
  { exercise: "operaciones-5", says: "Fracción 1: numerador 2 y denominador 1. Es igual a hueco 1.", wrong: "9" },
  { exercise: "logica-2", says: "De arriba abajo: cristina, ana, maría, hueco, adela.", wrong: "zzz" },
];

describe("the words view through a screen reader", { timeout: 600000,
  concurrency: Math.max(1, Math.min(4, availableParallelism() - 1)) }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  // Until xterm.js has come the page draws the first frames itself; with
  // ?lector=1 the words are there from the start all the same, the keys
  // work in them, the switch moves between them and the first frames, and
  // the hand-over to xterm.js leaves the words view and its focus as they
  // were.
  test("?lector=1 speaks from the title's first words, before xterm.js has come, and the switch works then too",
    async () => {
      const { listened, release } = await openListenedXtermHeld(site, "/?lector=1");
      const { program } = listened;
      const page = program.page;
      try {
        await listened.waitSaid("TORVANE2");
        await listened.waitSaid(continuePrompt);
        assert.equal(await page.evaluate(() => window.torvaneTerminal), undefined, "no terminal yet");
        const sight = () => page.evaluate(() => {
          const inSight = (element) => {
            const box = element?.getBoundingClientRect();
            return box !== undefined && box.width > 0 && box.right > 0 && box.bottom > 0;
          };
          return { words: inSight(document.getElementById("reader-rows")),
            grid: inSight(document.getElementById("first-frames") ?? document.querySelector(".xterm-screen")) };
        });
        assert.deepEqual(await sight(), { words: true, grid: false });
        assert.equal(await page.evaluate(() => document.activeElement?.id), "reader-answer", "the keys go into the box");
        assert.match(await listened.boxName(), /textbox "Pulsa tecla 'c' para continuar\.\.\."/);
        assert.deepEqual(await listened.axe(), [], "the title in words");
        await program.type("c");
        await listened.waitSaid("1: Ejercicios ortográficos");
        await listened.waitSaid("Al abrir el menú, está seleccionada la opción S: SALIR.");
        // The lines stay as the highlight moves: only the mark moves.
        await page.evaluate(() => {
          for (const line of document.querySelectorAll("#reader-rows p")) {
            line.dataset.before = "";
          }
        });
        await program.press("ArrowUp");
        await listened.waitUntil((log) => log.at(-1) === "polite: 4: Ejercicios lógicos", "the option the arrow reached");
        assert.deepEqual(await page.evaluate(() => [document.querySelector("#reader-rows [aria-current]")?.textContent,
          document.querySelectorAll("#reader-rows [aria-current]").length,
          [...document.querySelectorAll("#reader-rows p")].every((line) => line.dataset.before !== undefined)]),
        ["4: Ejercicios lógicos", 1, true]);
        // Off: the first frames show again and take the keys; on again.
        await page.click("#reader-button");
        assert.deepEqual(await sight(), { words: false, grid: true });
        assert.equal(await page.getAttribute("#reader-button", "aria-pressed"), "false");
        const before = await page.evaluate(() => window.torvaneFirstFrames().cells());
        await program.press("ArrowUp");
        await page.waitForFunction((shown) => JSON.stringify(window.torvaneFirstFrames().cells()) !== shown,
          JSON.stringify(before), { timeout: 10000 });
        await page.click("#reader-button");
        assert.deepEqual(await sight(), { words: true, grid: false });
        assert.equal(await page.evaluate(() => document.getElementById("reader-rows").querySelector("[aria-current]")
          ?.textContent), "3: Ejercicios operatorios", "the words view shows the option the grid moved to");
        // Switched on in the middle of a page, the whole page is said.
        await listened.waitUntil((log) => log.some((phrase) => phrase.includes("1: Ejercicios ortográficos") &&
          phrase.endsWith("Ahora está seleccionada la opción 3: Ejercicios operatorios.")), "the menu, once switched on");
        await page.waitForFunction(() => document.activeElement?.id === "reader-answer");
        // xterm.js comes: the words view stays, and so do the keys' place.
        release();
        await page.waitForFunction(() => window.torvaneTerminal !== undefined &&
          document.getElementById("first-frames") === null, null, { timeout: 30000 });
        assert.deepEqual(await sight(), { words: true, grid: false });
        assert.equal(await page.evaluate(() => document.activeElement?.id), "reader-answer");
        await program.press("Enter");
        await listened.waitSaid("EJERCICIOS OPERATORIOS");
        const log = await listened.said();
        assert.ok(!log.some((phrase) => phrase.includes("Escribe aquí tus respuestas")),
          `the grid's box never took the focus from the words: ${log.join("\n")}`);
        assert.doesNotMatch(log.join("\n"), drawing);
        assert.deepEqual(program.errors, []);
      } finally {
        release();
        await program.close();
      }
    });

  // Without ?lector=1 the switch is found and pressed the way a screen
  // reader's user does it (its cursor moved to the bar's landmark, then on
  // to the button), before xterm.js has come: the page is said at once and
  // the keys go into the words view's box.
  test("the switch, found and pressed with the screen reader before xterm.js has come, says the page", async () => {
    const { listened, release } = await openListenedXtermHeld(site, "/");
    const { program } = listened;
    const page = program.page;
    try {
      await page.waitForFunction((text) => (window.torvaneFirstFrames()?.rowTexts() ?? []).some((row) =>
        row.includes(text)), continuePrompt, { timeout: 30000 });
      assert.ok(!(await listened.said()).some((phrase) => phrase.includes("TORVANE2")), "nothing said with the switch off");
      const spoken = await page.evaluate(async () => {
        const { virtual } = window.torvaneVirtualReader;
        await virtual.perform(virtual.commands.moveToNextLandmark);
        for (let steps = 0; steps < 20 && !(await virtual.lastSpokenPhrase()).startsWith("button, Lector de pantalla");
          ++steps) {
          await virtual.next();
        }
        const reached = await virtual.lastSpokenPhrase();
        await virtual.act();
        return reached;
      });
      assert.equal(spoken, "button, Lector de pantalla, not pressed");
      await listened.waitUntil((log) => log.some((phrase) => phrase.startsWith("polite: TORVANE2") &&
        phrase.endsWith(continuePrompt)), "the title, once switched on");
      assert.equal(await page.evaluate(() => window.torvaneTerminal), undefined, "still no terminal");
      await page.waitForFunction(() => document.activeElement?.id === "reader-answer");
      await program.type("c");
      await listened.waitSaid("Al abrir el menú, está seleccionada la opción S: SALIR.");
      release();
      await page.waitForFunction(() => window.torvaneTerminal !== undefined &&
        document.getElementById("first-frames") === null, null, { timeout: 30000 });
      await program.type("1");
      await listened.waitSaid("EJERCICIOS ORTOGR");
      // Switched off again, the grid's box tells a screen reader where the
      // words are.
      await page.click("#reader-button");
      const client = await page.context().newCDPSession(page);
      const { nodes } = await client.send("Accessibility.getFullAXTree");
      await client.detach();
      const box = nodes.find((node) => node.name?.value === "Escribe aquí tus respuestas");
      assert.equal(box?.description?.value, "Para oír la página en palabras, pulsa el botón «Lector de pantalla».");
      assert.deepEqual(program.errors, []);
    } finally {
      release();
      await program.close();
    }
  });

  // A blind pupil's session, one exercise of each family: from the title to
  // the exercise's score, back through the menus and out of the program,
  // with the keyboard alone, in the words view; a wrong answer, right
  // answers, and "q" on every page after the first.
  for (const family of families) {
    test(`a blind pupil plays the first ${family.name} exercise from the title to its score, and hears each outcome once`,
      async () => {
        const listened = await openListened(site, "/?lector=1");
        const { program } = listened;
        // axe on every page met, and the box labelled in Spanish on it.
        const checkPage = async (what, label) => {
          assert.deepEqual(await listened.axe(), [], what);
          const box = await listened.boxName();
          assert.ok(box.includes(label) && !english.test(box), `${what}: the box is ${box}`);
          const names = await listened.treeNames();
          assert.ok(!names.some((name) => drawing.test(name)), `${what}: ${names.filter((name) => drawing.test(name))}`);
        };
        try {
          await listened.waitSaid(continuePrompt);
          await checkPage("the title", continuePrompt);
          // The box keeps the focus from here to the end: a screen reader
          // is never sent back to it (and so never says it again) as pages
          // and keys come.
          await program.page.evaluate(() => {
            window.boxRefocused = 0;
            document.getElementById("reader-answer").addEventListener("focus", () => {
              window.boxRefocused += 1;
            });
          });
          await program.type("c");
          await listened.waitSaid("Al abrir el menú, está seleccionada la opción S: SALIR.");
          await checkPage("the main menu", "Pulsa la tecla de tu opción");
          await program.type(family.key);
          await listened.waitSaid(family.menu);
          await checkPage(`the ${family.name} menu`, "Pulsa la tecla de tu opción");
          await program.type("1");
          await listened.waitSaid(family.firstWords);
          await listened.waitSaid(field);
          await checkPage("the exercise's first page", field);
          // The first page: right answers, a wrong one among them.
          let right = 0;
          for (const [i, answer] of family.answers.entries()) {
            if (i === family.wrongAt) {
              await program.type(`${family.wrong}\r`);
              await listened.waitUntil((log) => outcomes(log).includes("Incorrecto."), "Incorrecto.");
            }
            await program.type(`${answer}\r`);
            right += 1;
            await listened.waitUntil((log) => outcomes(log).filter((said) => said === "Correcto.").length === right,
              `Correcto. ${right} times`);
          }
          // Each later page skipped with "q".
          for (let page = 2; page <= family.pages; ++page) {
            await listened.waitSaid(continuePrompt);
            await program.type("c");
            await listened.waitUntil((log) => {
              const prompted = log.findLastIndex((phrase) => phrase.includes(continuePrompt));
              return log.slice(prompted + 1).some((phrase) => phrase.includes(field));
            }, `page ${page}'s field`);
            await checkPage(`the exercise's page ${page}`, field);
            await program.type("q\r");
            await listened.waitUntil((log) => outcomes(log).filter((said) => said === "Has saltado esta página.").length ===
              page - 1, `page ${page} skipped`);
          }
          const skipped = family.pages - 1;
          const score = `Resultado: 1 error y ${skipped} ${skipped === 1 ? "página saltada" : "páginas saltadas"}.`;
          await listened.waitSaid(score);
          await listened.waitSaid("Pulsa tecla 'c' para regresar al menú...");
          await checkPage("the score", "Pulsa tecla 'c' para regresar al menú...");
          await program.type("c");
          await listened.waitUntil((log) => log.filter((phrase) => phrase.includes(family.menu)).length === 2,
            "the family's menu again");
          // Out of the family's menu, and out of the program.
          await program.type("s");
          await listened.waitUntil((log) => log.filter((phrase) => phrase.includes("1: Ejercicios ortográficos"))
            .length === 2, "the main menu again");
          await program.type("s");
          const ending = "Pulsa cualquier tecla para empezar de nuevo, o vuelve a cargar la página.";
          await listened.waitSaid(`torvane2 ha terminado. ${ending}`);
          assert.equal(await program.exitCode(), "0");
          await checkPage("the end", ending);
          assert.deepEqual(await program.page.evaluate(() => [document.activeElement?.id, window.boxRefocused]),
            ["reader-answer", 0], "the box kept the focus all along");

          const log = await listened.said();
          const words = pageWords(log);
          const text = log.join("\n");
          // Each outcome once, in order: the wrong answer's, each right
          // answer's, each skipped page's.
          const expected = [...family.answers.map(() => "Correcto."), ...Array(skipped).fill("Has saltado esta página.")];
          expected.splice(family.wrongAt, 0, "Incorrecto.");
          assert.deepEqual(outcomes(log), expected, text);
          // Each outcome before what comes next: the next item's field or
          // the page's prompt, never before the outcome.
          const joined = words.join(" ");
          const places = [...joined.matchAll(/(?:Incorrecto|Correcto|Has saltado esta página)\./g)].map((m) => m.index);
          places.forEach((place, i) => {
            const between = joined.slice(place, places[i + 1] ?? joined.length);
            assert.ok(between.includes(field) || between.includes("Pulsa tecla 'c'"),
              `after outcome ${i + 1} comes where to answer next: ${between}`);
          });
          assert.equal(words.filter((phrase) => phrase.includes(score)).length, 1, "the score said once");
          assert.doesNotMatch(text, drawing);
          assert.doesNotMatch(words.join("\n"), english);
          assert.doesNotMatch(text, /CORRECTO/);
          assert.deepEqual(program.errors, []);
        } finally {
          await program.close();
        }
      });
  }

  for (const { exercise, says, wrong } of drawnExercises) {
    test(`${exercise}, drawn on the grid, is said in words; a wrong answer and a skipped page are said once`, async () => {
      const listened = await openListened(site, `/?lector=1&ejercicio=${exercise}`);
      const { program } = listened;
      try {
        await listened.waitSaid(continuePrompt);
        await program.type("c");
        await listened.waitSaid(says);
        await listened.waitSaid(field);
        assert.deepEqual(await listened.axe(), [], exercise);
        assert.match(await listened.boxName(), /textbox ".*\(q para saltar la página\):"/);
        await program.type(`${wrong}\r`);
        await listened.waitUntil((log) => outcomes(log).includes("Incorrecto."), "Incorrecto.");
        await program.type("q\r");
        await listened.waitUntil((log) => outcomes(log).includes("Has saltado esta página."), "the page skipped");
        const log = await listened.said();
        assert.deepEqual(outcomes(log), ["Incorrecto.", "Has saltado esta página."], log.join("\n"));
        assert.doesNotMatch(log.join("\n"), drawing);
        assert.doesNotMatch(pageWords(log).join("\n"), english);
        assert.deepEqual(program.errors, []);
      } finally {
        await program.close();
      }
    });
  }

  // A phone's keyboard (or dictation) names no key: it puts its text in the
  // box, which the program is given all the same, and echoes.
  test("text a system keyboard puts in the box without naming a key goes to the program", async () => {
    const listened = await openListened(site, "/?lector=1&ejercicio=ortografia-1");
    const { program } = listened;
    const page = program.page;
    try {
      await listened.waitSaid(continuePrompt);
      await program.type("c");
      await listened.waitSaid(field);
      await page.keyboard.insertText("habarcar");
      await page.waitForFunction(() => document.getElementById("reader-answer").value === "habarcar");
      await program.press("Enter");
      await listened.waitUntil((log) => outcomes(log).includes("Incorrecto."), "Incorrecto.");
      assert.equal(await page.inputValue("#reader-answer"), "", "the box is cleared with the program's field");
      await page.keyboard.insertText("abarcar");
      await page.waitForFunction(() => document.getElementById("reader-answer").value === "abarcar");
      await program.press("Enter");
      await listened.waitUntil((log) => outcomes(log).includes("Correcto."), "Correcto.");
      // An input method's word goes once it is composed, not as it grows.
      await page.evaluate(() => {
        const box = document.getElementById("reader-answer");
        for (const data of ["ab", "abs", "absorb"]) {
          box.value = data;
          box.dispatchEvent(new InputEvent("input", { isComposing: true, inputType: "insertCompositionText", data }));
        }
        box.dispatchEvent(new CompositionEvent("compositionend", { data: "absorber" }));
      });
      await page.waitForFunction(() => document.getElementById("reader-answer").value === "absorber");
      await program.press("Enter");
      await listened.waitUntil((log) => outcomes(log).filter((said) => said === "Correcto.").length === 2,
        "Correcto. twice");
      assert.deepEqual(outcomes(await listened.said()), ["Incorrecto.", "Correcto.", "Correcto."]);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // On a tablet the page's own keyboard shows: it types into the words
  // view too, and the system's keyboard stays away from the box while it
  // shows, as from the grid's.
  test("on a tablet the page's keyboard types into the words view, and the system's stays away meanwhile", async () => {
    const listened = await openListened(site, "/?lector=1", { viewport: { width: 1024, height: 768 },
      device: { deviceScaleFactor: 2, hasTouch: true, isMobile: true } });
    const { program } = listened;
    const page = program.page;
    try {
      await page.waitForSelector("#keys .hg-button", { state: "visible" });
      await listened.waitSaid(continuePrompt);
      assert.equal(await page.getAttribute("#reader-answer", "inputmode"), "none");
      await page.tap('#keys [data-skbtn="c"]');
      await listened.waitSaid("Al abrir el menú, está seleccionada la opción S: SALIR.");
      await page.tap("#keys-button");
      assert.equal(await page.getAttribute("#reader-answer", "inputmode"), "text");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // Where the program cannot start, the words view says so too.
  test("a program that cannot be loaded is said so in the words view", async () => {
    const listened = await openListened(site, "/?lector=1", { beforeLoad: (context) =>
      context.route(/\/torvane2\.wasm$/, (route) => route.abort()) });
    const { program } = listened;
    try {
      await listened.waitSaid("No se ha podido cargar torvane2.");
      assert.match(await listened.boxName(), /textbox "No se ha podido cargar torvane2/);
      // The grid's English gloss, for a teacher, is not said in the words.
      assert.deepEqual((await listened.said()).filter((phrase) => /could not|loaded/.test(phrase)), []);
    } finally {
      // The page and its first script both try the module, and log each
      // failure as it comes: once the page is closed, what it logged is the
      // failure, and nothing else.
      await program.page.context().close();
      assert.ok(program.errors.length > 0, "the failure is logged");
      for (const error of program.errors) {
        assert.match(error, /Failed to load resource|Failed to fetch|torvane2\.wasm/);
      }
      program.errors.length = 0;
      await program.close();
    }
  });
});
