// The teachers' report page (informe.html): two pupils' results files, one
// with a line that is not a result, read in the browser into the same
// report as the native --informe-csv, a table and a chart per pupil, and a
// chart per family.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { after, before, describe, test } from "node:test";

import { strFromU8, unzipSync } from "fflate";
import Papa from "papaparse";

import { startSiteAndBrowser } from "../../tools/browser.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const nativeProgram = resolve(root, process.env.TORVANE_PROGRAM ?? "build/torvane2");
const header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos";

const files = {
  "4B-ordenador1.csv": [
    header,
    "2026-12-01T10:00:00,2026-12-01T10:00:00+01:00,\"Pérez, Ana\",logica-1,PRUEBAS LÓGICAS,Dominós,3,2,1,95",
    "2026-12-02T10:00:00,2026-12-02T10:00:00+01:00,\"Pérez, Ana\",logica-1,PRUEBAS LÓGICAS,Dominós,3,0,0,70",
    "2026-12-02T10:05:00,2026-12-02T10:05:00+01:00,\"Pérez, Ana\",ortografia-3,EJERCICIOS ORTOGRÁFICOS,Corrección de Textos_2,3,4",
    "2026-12-02T10:20:00,2026-12-02T10:20:00+01:00,\"Pérez, Ana\",ortografia-3,EJERCICIOS ORTOGRÁFICOS,Corrección de Textos_2,3,1,0,600",
  ],
  "4B-ordenador2.csv": [
    header,
    "2026-12-01T11:00:00,2026-12-01T11:00:00+01:00,Luis,logica-1,PRUEBAS LÓGICAS,Dominós,3,0,3,20",
    "2026-12-01T11:10:00,2026-12-01T11:10:00+01:00,Luis,semantica-7,EJERCICIOS SEMÁNTICOS,Refranes,5,3,0,301",
  ],
};

describe("the report page", { timeout: 300000 }, () => {
  let site;
  let folder;
  let paths;
  before(async () => {
    site = await startSiteAndBrowser();
    folder = mkdtempSync(join(tmpdir(), "torvane2-report-"));
    paths = Object.entries(files).map(([name, lines]) => {
      writeFileSync(join(folder, name), lines.join("\n") + "\n");
      return join(folder, name);
    });
  });
  after(async () => {
    await site?.close();
    if (folder) {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("shows the native report's rows as a table and a chart per pupil, a chart per family, and the bad line", async () => {
    const { stdout, stderr } = await promisify(execFile)(nativeProgram, ["--informe-csv", ...paths]);
    const native = Papa.parse(stdout, { header: true, skipEmptyLines: true }).data;
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      const outside = [];
      const asked = [];
      page.on("request", (request) => {
        if (!request.url().startsWith(site.origin + "/")) {
          outside.push(request.url());
        } else {
          asked.push(new URL(request.url()).pathname);
        }
      });
      await page.goto(`${site.origin}/informe.html`);
      await page.setInputFiles("#files", paths);
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await page.textContent("#status"), "2 ficheros: 2 alumnos.");
      // The report's own module, not the pupil's program.
      assert.ok(asked.includes("/torvane2-informe.wasm"), JSON.stringify(asked));
      assert.deepEqual(asked.filter((path) => /^\/torvane2\.(js|wasm)$/.test(path)), []);

      // The bad line, by file and line, as the native report gives it.
      const problems = await page.$$eval("#problem-list li", (items) => items.map((item) => item.textContent));
      assert.deepEqual(problems, ["4B-ordenador1.csv:4: línea no válida: no tiene los campos de las demás"]);
      assert.ok(stderr.includes("4B-ordenador1.csv:4: línea no válida: no tiene los campos de las demás"), stderr);

      const pupils = await page.$$eval("#pupils .pupil", (sections) => sections.map((section) => ({
        title: section.querySelector("h2").textContent,
        done: section.querySelector("p").textContent,
        rows: [...section.querySelectorAll("table.runs tbody tr")].map((row) =>
          [...row.cells].map((cell) => cell.textContent)),
        notDone: section.querySelector(".not-done").textContent,
        chart: (() => {
          const chart = Chart.getChart(section.querySelector("canvas"));
          return { labels: chart.data.labels, data: chart.data.datasets.map((set) => [set.label, set.data]),
            axis: chart.options.indexAxis, max: chart.options.scales.x.max };
        })(),
      })));
      assert.deepEqual(pupils.map((pupil) => pupil.title), ["Alumno: Luis", "Alumno: Pérez, Ana"]);
      // Times in words, as the native report writes them.
      const words = (seconds) => (seconds < 60 ? `${seconds} s`
        : seconds < 3600 ? `${Math.floor(seconds / 60)} min${seconds % 60 ? ` ${seconds % 60} s` : ""}`
          : `${Math.floor(seconds / 3600)} h${Math.floor((seconds % 3600) / 60) ? ` ${Math.floor((seconds % 3600) / 60)} min` : ""}`);
      const day = (date) => `${date.slice(8, 10)}/${date.slice(5, 7)}/${date.slice(0, 4)}`;
      for (const pupil of pupils) {
        const name = pupil.title.slice("Alumno: ".length);
        const done = native.filter((row) => row.alumno === name && row.veces !== "0");
        assert.deepEqual(pupil.rows, done.map((row) => [`${row.familia} ${row.ejercicio_id.split("-")[1]}`,
          row.ejercicio, row.veces, day(row.primera_fecha), row.primeros_errores, row.primeros_saltos,
          day(row.ultima_fecha), row.ultimos_errores, row.ultimos_saltos, day(row.mejor_fecha), row.mejores_errores,
          row.mejores_saltos, row.estado === "saltado" ? "s" : row.mejor_nota, words(Number(row.segundos))]));
        const left = native.filter((row) => row.alumno === name && (row.estado === "sin hacer" || row.estado === "saltado"));
        assert.match(pupil.notDone, new RegExp(`^Sin hacer \\(${left.length}\\): Ortografía palabras_3; Singular y plural; `));
      }
      // Ana: the dominoes twice (the first 2 errors and 1 skip, the last
      // clean, best 100), the text correction once counted.
      assert.deepEqual(pupils[1].rows[1], ["Lógica 1", "Dominós", "2", "01/12/2026", "2", "1", "02/12/2026", "0", "0",
        "02/12/2026", "0", "0", "100", "2 min 45 s"]);
      assert.match(pupils[1].done, /Tiempo en total: 12 min 45 s\.$/);
      // Her chart: the best mark of each exercise, a perfect run the longest bar.
      assert.deepEqual(pupils[1].chart, {
        labels: ["Corrección de Textos_2", "Dominós"],
        data: [["Nota (de 0 a 100)", [90, 100]]],
        axis: "y",
        max: 100,
      });
      assert.deepEqual(pupils[0].chart.labels, ["Refranes", "Dominós"]);

      // The class, family by family: of the logic family's dominoes, both
      // pupils have done it, and one without errors or skips.
      const families = await page.$$eval("#family-charts canvas", (canvases) => canvases.map((canvas) => {
        const chart = Chart.getChart(canvas);
        return { name: canvas.dataset.chart, labels: chart.data.labels, data: chart.data.datasets.map((set) => set.data) };
      }));
      assert.deepEqual(families.map((family) => family.name), ["Ortografía", "Semántica", "Operaciones", "Lógica"]);
      assert.ok(families.every((family) => family.labels.length === 7));
      assert.equal(families[3].labels[0], "Dominós");
      // Luis went through the dominoes skipping every page: not done.
      assert.deepEqual(families[3].data.map((counts) => counts[0]), [1, 1]);
      assert.deepEqual(families[1].data.map((counts) => counts[6]), [1, 0]);
      assert.deepEqual(outside, []);
    } finally {
      await context.close();
    }
  });

  // Names as anyone may write them into a file: shown as text, never as
  // markup, and a formula's guard taken off.
  // The class of the fixture (tests/fixtures/clase): a computer's file, a
  // pupil's download (with a run the computer's file holds too) and a
  // spreadsheet's file (semicolons, Windows-1252).
  test("a class: its heading and grid, printed on A4 landscape without blank pages, and its workbook", async () => {
    const fixtures = join(root, "tests/fixtures/clase");
    const context = await site.browser.newContext({ acceptDownloads: true });
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/informe.html`);
      await page.setInputFiles("#files", ["4B-ordenador1.csv", "4B-descarga-ana.csv", "4B-hoja.csv"]
        .map((name) => join(fixtures, name)));
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await page.textContent("#status"), "3 ficheros: 3 alumnos.");
      assert.deepEqual(await page.$$eval("#class-heading p", (lines) => lines.map((line) => line.textContent)), [
        "Informe de la clase: 3 alumnos, del 01/12/2026 al 04/12/2026",
        "Ficheros: 4B-ordenador1.csv, 4B-descarga-ana.csv, 4B-hoja.csv.",
        "1 línea repetida (la misma vez de un ejercicio) se ha contado una vez.",
      ]);
      const grid = await page.$$eval("table.grid tbody tr", (rows) => rows.map((row) =>
        [row.cells[0].textContent, [...row.cells].slice(1).map((cell) => `${cell.textContent}:${cell.className}`)]));
      assert.equal(grid.length, 3);
      const cellOf = (pupil, index) => grid.find(([name]) => name === pupil)[1][index];
      assert.equal(cellOf("Ana García", 21), "100:state-clean");   // logica-1
      assert.equal(cellOf("Ana García", 2), "90:state-mistakes");  // ortografia-3
      assert.equal(cellOf("Luis", 13), "s:state-skipped");         // semantica-7
      assert.equal(cellOf("María Pérez", 18), "100:state-clean");  // operaciones-5
      assert.equal(cellOf("Luis", 0), "·:state-not-done");
      assert.equal(await page.$$eval(".legend li", (items) => items.length), 5);
      // The two short lists, as the text report has them.
      assert.deepEqual(await page.$$eval(".short-list", (lists) => lists.map((list) =>
        [list.querySelector("h3").textContent, [...list.querySelectorAll("li")].map((item) => item.textContent)])), [
        ["Quién necesita más ayuda (nota media más baja; luego, más páginas saltadas)", [
          "Luis: nota media 0 en 1 ejercicio; 5 páginas saltadas.",
          "Ana García: nota media 95 en 2 ejercicios; 1 página saltada.",
        ]],
        ["Lo más difícil (nota media más baja; luego, más errores por página)", [
          "Refranes (Semántica 7): nota media 0 de 1 alumno; 0,00 errores por página.",
          "Corrección de Textos_2 (Ortografía 3): nota media 90 de 1 alumno; 0,33 errores por página.",
        ]],
      ]);
      // A pupil's table as the terminal's: the best run's date, errors and
      // skipped pages, and "Veces" a count, also for a run skipped through.
      const luis = await page.$$eval("section.pupil[aria-label='Alumno: Luis'] table.runs tbody tr", (rows) =>
        rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
      assert.deepEqual(luis, [["Semántica 7", "Refranes", "1", "01/12/2026", "0", "5", "01/12/2026", "0", "5",
        "01/12/2026", "0", "5", "s", "12 s"]]);

      // Printed: the class first, then the pupils, no page blank.
      const pdf = join(folder, "informe.pdf");
      await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
      const { stdout: info } = await promisify(execFile)("pdfinfo", [pdf]);
      const pages = Number(/Pages:\s+(\d+)/.exec(info)[1]);
      assert.ok(pages >= 2 && pages <= 4, `${pages} pages`);
      assert.match(info, /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/, "A4 landscape");
      for (let n = 1; n <= pages; ++n) {
        const { stdout: text } = await promisify(execFile)("pdftotext", ["-f", String(n), "-l", String(n), pdf, "-"]);
        assert.ok(text.trim().length > 0, `page ${n} is blank`);
        if (n === 1) {
          assert.match(text, /Informe de la clase: 3 alumnos/);
          assert.doesNotMatch(text, /Alumno: /, "the pupils begin on the next page");
        }
      }

      // The workbook, as LibreOffice opens it.
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#workbook-button")]);
      assert.match(download.suggestedFilename(), /^informe-torvane2-\d{4}-\d\d-\d\d\.xlsx$/);
      const book = join(folder, "informe.xlsx");
      await download.saveAs(book);
      if ((await promisify(execFile)("sh", ["-c", "command -v soffice || true"])).stdout.trim() !== "") {
        await promisify(execFile)("soffice", [`-env:UserInstallation=file://${join(folder, "profile")}`, "--headless",
          "--convert-to", "fods", "--outdir", folder, book], { env: { ...process.env, LC_ALL: "C.UTF-8" } });
        const sheet = readFileSync(join(folder, "informe.fods"), "utf8");
        assert.deepEqual([...sheet.matchAll(/<table:table table:name="([^"]+)"/g)].map((match) => match[1]),
          ["Clase", "Necesitan ayuda", "Lo más difícil", "Veces", "Notas"]);
        assert.match(sheet, /office:value-type="date" office:date-value="2026-12-01T10:00:00"/);
        assert.match(sheet, /María Pérez/);
      }
    } finally {
      await context.close();
    }
  });

  test("names from a file are only ever text on the page", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/informe.html`);
      const names = ["<img src=x onerror=\"window.pwned=1\">", "=1+1", "-Ana", "\x1b]0;PWNED\x07Luis"];
      const lines = [header, ...names.map((name, i) =>
        `2026-12-01T10:0${i}:00,2026-12-01T10:0${i}:00+01:00,"${name.replaceAll('"', '""')}",logica-1,PRUEBAS LÓGICAS,Dominós,3,0,0,20`)];
      await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "clase.csv", { type: "text/csv" }));
        document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
      }, lines.join("\n") + "\n");
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      const titles = await page.$$eval("#pupils .pupil h2", (headings) => headings.map((h) => h.textContent));
      assert.deepEqual(titles.sort(), ["Alumno: -Ana", "Alumno: <img src=x onerror=\"window.pwned=1\">",
        "Alumno: =1+1", "Alumno: ?]0;PWNED?Luis"]);
      assert.equal(await page.$$eval("#pupils img", (images) => images.length), 0);
      assert.equal(await page.evaluate(() => window.pwned), undefined);
    } finally {
      await context.close();
    }
  });

  test("a file dropped on the page is read the same way", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/informe.html`);
      await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "luis.csv", { type: "text/csv" }));
        document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
      }, files["4B-ordenador2.csv"].join("\n") + "\n");
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await page.textContent("#status"), "1 fichero: 1 alumno.");
      assert.equal(await page.isHidden("#problems"), true);
    } finally {
      await context.close();
    }
  });

  // A folder dropped on the page comes as a file whose bytes cannot be read
  // (stood in for here, since a test cannot drop a folder): it is named and
  // left out, and the rest is read.
  test("a file that cannot be read is named and left out, and the rest is read", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/informe.html`);
      await page.evaluate((text) => {
        const unreadable = new File(["x"], "4C", { type: "" });
        unreadable.arrayBuffer = () => Promise.reject(new DOMException("a folder", "NotReadableError"));
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "luis.csv", { type: "text/csv" }));
        const dropped = [...transfer.files, unreadable];
        const event = new DragEvent("drop", { dataTransfer: transfer, bubbles: true });
        Object.defineProperty(event, "dataTransfer", { value: { files: dropped, types: ["Files"] } });
        document.getElementById("drop").dispatchEvent(event);
      }, files["4B-ordenador2.csv"].join("\n") + "\n");
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await page.textContent("#status"), "2 ficheros: 1 alumno.");
      assert.deepEqual(await page.$$eval("#problem-list li", (items) => items.map((item) => item.textContent)),
        ["4C: no se puede leer (si es una carpeta, suelta los ficheros que tiene dentro)"]);
    } finally {
      await context.close();
    }
  });

  // The page's workbook for a large class, under the page's own security
  // policy (which allows no Worker from a blob: address): 100 000 runs, each
  // a row of "Veces"; dates that are no dates written as text, as the
  // native workbook writes them, never as NaN.
  test("the workbook of 100 000 runs is made in the page, dates that are no dates as text", async () => {
    const runs = 100000;
    const lines = [header];
    const start = Date.UTC(2026, 8, 1, 8, 0, 0);
    for (let n = 0; n < runs - 2; ++n) {
      const when = new Date(start + n * 60000).toISOString().slice(0, 19);
      lines.push(`${when},${when}+01:00,Alumno ${n % 25},logica-${1 + (n % 7)},PRUEBAS LÓGICAS,Dominós,3,${n % 4},0,60`);
    }
    lines.push("-001-01-01T00:00:00,-001-01-01T00:00:00,Eva,logica-1,PRUEBAS LÓGICAS,Dominós,3,0,0,60");
    lines.push("y;=4+4,y;=4+4,Eva,logica-2,PRUEBAS LÓGICAS,Dominós,3,0,0,60");
    const big = join(folder, "clase-grande.csv");
    writeFileSync(big, lines.join("\n") + "\n");
    const context = await site.browser.newContext({ acceptDownloads: true });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      page.on("console", (message) => {
        if (message.type() === "error") {
          errors.push(message.text());
        }
      });
      await page.goto(`${site.origin}/informe.html`);
      await page.setInputFiles("#files", [big]);
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined, null, { timeout: 120000 });
      assert.equal(await page.textContent("#status"), "1 fichero: 26 alumnos.");
      const [download] = await Promise.all([page.waitForEvent("download", { timeout: 120000 }),
        page.click("#workbook-button")]);
      const book = join(folder, "grande.xlsx");
      await download.saveAs(book);
      assert.deepEqual(errors, []);
      const sheets = unzipSync(readFileSync(book));
      const names = strFromU8(sheets["xl/workbook.xml"]);
      assert.match(names, /name="Clase".*name="Necesitan ayuda".*name="Lo más difícil".*name="Veces".*name="Notas"/s);
      const veces = strFromU8(sheets["xl/worksheets/sheet4.xml"]);
      assert.equal([...veces.matchAll(/<row /g)].length, runs + 1, "a row a run, and the heading");
      assert.doesNotMatch(veces, /NaN/);
      const strings = strFromU8(sheets["xl/sharedStrings.xml"] ?? new Uint8Array());
      for (const text of ["-001-01-01T00:00:00", "y;=4+4"]) {
        assert.ok(veces.includes(text) || strings.includes(text), `${text} as text`);
      }
    } finally {
      await context.close();
    }
  });

  // A class of 30 over three weeks (tests/fixtures/clase30), printed: the
  // class (heading, grid with marks, legend, the two short lists) on at most
  // two pages of A4 landscape, then each pupil whole on a page of their own
  // at most, their name on it, their chart drawn at its size on paper; no
  // page nearly blank.
  test("a class of 30 prints its class on two pages at most and each pupil whole", async () => {
    const fixtures = join(root, "tests/fixtures/clase30");
    const names = readdirSync(fixtures).filter((name) => name.endsWith(".csv")).sort();
    assert.equal(names.length, 30);
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/informe.html`);
      await page.setInputFiles("#files", names.map((name) => join(fixtures, name)));
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined, null, { timeout: 60000 });
      assert.equal(await page.textContent("#status"), "30 ficheros: 30 alumnos.");
      const pupils = await page.$$eval("#pupils .pupil h2", (headings) => headings.map((h) => h.textContent.slice(8)));
      assert.equal(pupils.length, 30);
      // Spanish order: Álvaro first, Ñoño after Nicolás, Óscar after Olga, Zoe last.
      assert.equal(pupils[0], "Álvaro Gómez");
      assert.ok(pupils.indexOf("Ñoño Cabrera") === pupils.indexOf("Nicolás Herrero") + 1, pupils.join(", "));
      assert.ok(pupils.indexOf("Óscar Navarro") === pupils.indexOf("Olga Rubio") + 1, pupils.join(", "));
      assert.equal(pupils.at(-1), "Zoe Fuentes");
      // A browser lays the page out for paper without a word to Chart.js:
      // each pupil's chart must be drawn before that at its size on paper,
      // or it keeps its size on screen and runs over the next pupil.
      await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
      const drawn = await page.$$eval(".pupil-chart canvas", (canvases) => canvases.map((canvas) => [
        canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height]));
      const pdf = join(folder, "clase30.pdf");
      await page.emulateMedia({ media: "print" });
      const onPaper = await page.$$eval(".pupil-chart", (boxes) => boxes.map((box) => [
        box.getBoundingClientRect().width, box.getBoundingClientRect().height]));
      assert.equal(drawn.length, 30);
      for (const [n, [width, height]] of onPaper.entries()) {
        assert.ok(Math.abs(drawn[n][0] - width) < 1 && Math.abs(drawn[n][1] - height) < 1,
          `${pupils[n]}'s chart drawn ${drawn[n].join("×")} for a box of ${width}×${height} on paper`);
      }
      await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
      const { stdout: info } = await promisify(execFile)("pdfinfo", [pdf]);
      assert.match(info, /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/, "A4 landscape");
      const count = Number(/Pages:\s+(\d+)/.exec(info)[1]);
      const pages = [];
      for (let n = 1; n <= count; ++n) {
        const { stdout: text } = await promisify(execFile)("pdftotext", ["-layout", "-f", String(n), "-l", String(n), pdf, "-"]);
        pages.push(text);
      }
      // The class: the pages before the first pupil's.
      const firstPupil = pages.findIndex((text) => /Alumno: /.test(text));
      assert.ok(firstPupil >= 1 && firstPupil <= 2, `the class takes ${firstPupil} pages`);
      const classText = pages.slice(0, firstPupil).join("\n");
      for (const wanted of ["Informe de la clase: 30 alumnos", "Zoe Fuentes", "sin hacer", "Quién necesita más ayuda",
        "Lo más difícil"]) {
        assert.ok(classText.includes(wanted), `${wanted} in the class's pages`);
      }
      // Each pupil on one page, whole: their heading and the line of what is
      // left (or done) after their table on the same page; at most one page.
      for (const name of pupils) {
        const on = pages.map((text, n) => (text.includes(`Alumno: ${name}`) ? n : -1)).filter((n) => n >= 0);
        assert.equal(on.length, 1, `${name} on ${on.length} pages`);
        const text = pages[on[0]];
        const after = text.slice(text.indexOf(`Alumno: ${name}`));
        assert.match(after, /Sin hacer|Ha hecho todos/, `${name}'s page holds the end of their table`);
      }
      // No page nearly blank.
      for (const [n, text] of pages.entries()) {
        assert.ok(text.replace(/\s+/g, " ").trim().length > 200, `page ${n + 1} is nearly blank`);
      }
    } finally {
      await context.close();
    }
  });
});
