// The page keeps each finished exercise's results line in the browser, for
// the pupil named in the address or in the bar, across reloads, and gives
// them back as the native results file's CSV.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";

import { mainMenuPrompt, openProgram, programIn, skipTheDominoes, startSiteAndBrowser, titlePrompt } from "../../tools/browser.mjs";

const header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos";

// From the title: logic, dominoes, "q" on each of its three pages, to its
// score.
async function dominoesFromTheTitle(program) {
  await program.type("c");
  await program.waitFor(mainMenuPrompt);
  await program.type("4");
  await program.waitFor("PRUEBAS L");
  await program.type("1");
  await skipTheDominoes(program);
}

describe("results in the browser", { timeout: 300000 }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  test("a finished exercise's line is kept across a reload and downloaded as CSV, and Borrar resultados clears it", async () => {
    const program = await openProgram(site, undefined, {}, "/?alumno=Ana%2C%204%C2%BAB");
    try {
      await program.waitFor(titlePrompt, 30000);
      assert.equal(await program.page.inputValue("#pupil"), "Ana, 4ºB");
      await dominoesFromTheTitle(program);
      await program.page.reload();
      await program.waitFor(titlePrompt, 30000);
      const [download] = await Promise.all([program.page.waitForEvent("download"),
        program.page.click("#download-button")]);
      assert.match(download.suggestedFilename(), /^resultados-ana-4-b-\d{4}-\d\d-\d\d\.csv$/);
      const lines = readFileSync(await download.path(), "utf8").trimEnd().split("\n");
      assert.equal(lines.length, 2, lines.join("\n"));
      assert.equal(lines[0], header);
      assert.match(lines[1], /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,"Ana, 4ºB",logica-1,PRUEBAS LÓGICAS,Dominós,3,0,3,\d+$/);
      program.page.once("dialog", (dialog) => dialog.accept());
      await program.page.click("#clear-button");
      const kept = await program.page.evaluate(() => JSON.parse(localStorage.getItem("torvane2.resultados-por-alumno")));
      assert.deepEqual(kept.lines, []);
    } finally {
      await program.close();
    }
  });

  // The page closed (here reloaded) in the middle of an exercise: the run is
  // kept as unfinished, with the page seen and its skip, in the same line
  // the native program writes for it.
  test("an exercise left in the middle when the page goes is kept as unfinished", async () => {
    const program = await openProgram(site, undefined, {}, "/?alumno=Eva");
    try {
      await program.waitFor(titlePrompt, 30000);
      await program.type("c");
      await program.waitFor(mainMenuPrompt);
      await program.type("4");
      await program.waitFor("PRUEBAS L");
      await program.type("1");
      await program.waitFor("Serie de domin");
      await program.type("q\r");
      await program.waitFor("Pulsa tecla 'c' para continuar");
      await program.page.reload();
      await program.waitFor(titlePrompt, 30000);
      const kept = await program.page.evaluate(() => JSON.parse(localStorage.getItem("torvane2.resultados-por-alumno")));
      const lines = kept.lines.map((entry) => entry.line);
      assert.equal(lines.length, 1, JSON.stringify(kept));
      assert.match(lines[0], /,Eva,logica-1,PRUEBAS LÓGICAS,Dominós,1,0,1,\d+,sin terminar\n?$/);
    } finally {
      await program.close();
    }
  });

  // A browser two pupils share: each downloads and clears only their own.
  test("on a shared browser each pupil downloads and clears only their own lines", async () => {
    const program = await openProgram(site, undefined, {}, "/?alumno=Ana");
    try {
      await program.waitFor(titlePrompt, 30000);
      await dominoesFromTheTitle(program);
      await program.page.goto(program.page.url().replace("alumno=Ana", "alumno=Luis"));
      const luis = programIn(program.page, program.page, () => {});
      await luis.waitFor(titlePrompt, 30000);
      await dominoesFromTheTitle(luis);
      const [download] = await Promise.all([program.page.waitForEvent("download"),
        program.page.click("#download-button")]);
      const lines = readFileSync(await download.path(), "utf8").trimEnd().split("\n");
      assert.equal(lines.length, 2);
      assert.match(lines[1], /,Luis,logica-1,/);
      program.page.once("dialog", (dialog) => {
        assert.match(dialog.message(), /de Luis/);
        dialog.accept();
      });
      await program.page.click("#clear-button");
      const kept = await program.page.evaluate(() => JSON.parse(localStorage.getItem("torvane2.resultados-por-alumno")));
      assert.deepEqual(kept.lines.map((entry) => entry.pupil), ["Ana"]);
    } finally {
      await program.close();
    }
  });

  test("where the browser refuses its storage, the page still runs and keeps the results while it is open, a formula as text", async () => {
    const context = await site.browser.newContext();
    await context.addInitScript(() => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("The operation is insecure.", "SecurityError");
        },
      });
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    // A name a spreadsheet would take for a formula is downloaded as text.
    await page.goto(`${site.origin}/?alumno=${encodeURIComponent("=1+1")}`);
    const program = programIn(page, page, () => context.close());
    try {
      await program.waitFor(titlePrompt, 30000);
      await dominoesFromTheTitle(program);
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
      const lines = readFileSync(await download.path(), "utf8").trimEnd().split("\n");
      assert.equal(lines[0], header);
      assert.match(lines[1], /,"'=1\+1",logica-1,/);
      assert.deepEqual(errors, []);
    } finally {
      await program.close();
    }
  });
  // A spreadsheet may split at a semicolon too (LibreOffice's import offers
  // comma, semicolon and tab at once): a name holding one is quoted, so that
  // what follows it never becomes a cell of its own, nor a formula.
  test("a name with a formula after a semicolon is downloaded as one quoted field", async () => {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${site.origin}/?alumno=${encodeURIComponent("Ana;=1+1")}`);
    const program = programIn(page, page, () => context.close());
    try {
      await program.waitFor(titlePrompt, 30000);
      await dominoesFromTheTitle(program);
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
      const lines = readFileSync(await download.path(), "utf8").trimEnd().split("\n");
      assert.match(lines.at(-1), /,"Ana;=1\+1",logica-1,/);
    } finally {
      await program.close();
    }
  });
});
