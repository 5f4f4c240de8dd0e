// The teachers' report page (informe.html): two pupils' results files, one
// with a line that is not a result, read in the browser into the same
// report as the native --informe-csv, a table and a chart per pupil, and a
// chart per family.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { after, before, describe, test } from "node:test";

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
      page.on("request", (request) => {
        if (!request.url().startsWith(site.origin + "/")) {
          outside.push(request.url());
        }
      });
      await page.goto(`${site.origin}/informe.html`);
      await page.setInputFiles("#files", paths);
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await page.textContent("#status"), "2 ficheros: 2 alumnos.");

      // The bad line, by file and line, as the native report gives it.
      const problems = await page.$$eval("#problem-list li", (items) => items.map((item) => item.textContent));
      assert.deepEqual(problems, ["4B-ordenador1.csv:4: línea no válida: no tiene los campos de las demás"]);
      assert.ok(stderr.includes("4B-ordenador1.csv:4: línea no válida: no tiene los campos de las demás"), stderr);

      const pupils = await page.$$eval("#pupils .pupil", (sections) => sections.map((section) => ({
        title: section.querySelector("h2").textContent,
        rows: [...section.querySelectorAll("tbody tr:not(.total)")].map((row) =>
          [...row.cells].map((cell) => cell.textContent)),
        total: section.querySelector("tr.total").lastChild.textContent,
        notDone: section.querySelector(".not-done").textContent,
        chart: (() => {
          const chart = Chart.getChart(section.querySelector("canvas"));
          return { labels: chart.data.labels, data: chart.data.datasets.map((set) => [set.label, set.data]) };
        })(),
      })));
      assert.deepEqual(pupils.map((pupil) => pupil.title), ["Alumno: Luis", "Alumno: Pérez, Ana"]);
      const minutes = (seconds) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
      for (const pupil of pupils) {
        const name = pupil.title.slice("Alumno: ".length);
        const done = native.filter((row) => row.alumno === name && row.veces !== "0");
        assert.deepEqual(pupil.rows, done.map((row) => [row.familia, `${row.ejercicio} (${row.ejercicio_id})`,
          row.veces, row.ultimos_errores, row.ultimos_saltos, row.mejores_errores, row.mejores_saltos,
          minutes(Number(row.segundos))]));
        assert.match(pupil.notDone, new RegExp(`^Sin hacer \\(${28 - done.length}\\): Ortografía palabras_3; Singular y plural; `));
      }
      // Ana: the dominoes twice (last 0/0, best 0/0, 2:45), the text
      // correction once counted.
      assert.deepEqual(pupils[1].rows[1], ["PRUEBAS LÓGICAS", "Dominós (logica-1)", "2", "0", "0", "0", "0", "2:45"]);
      assert.equal(pupils[1].total, "12:45");
      assert.deepEqual(pupils[1].chart, {
        labels: ["Corrección de Textos_2", "Dominós"],
        data: [["Errores", [1, 0]], ["Páginas saltadas", [0, 0]]],
      });
      assert.deepEqual(pupils[0].chart.labels, ["Refranes", "Dominós"]);

      // The class, family by family: of the logic family's dominoes, both
      // pupils have done it, and one without errors or skips.
      const families = await page.$$eval("#family-charts canvas", (canvases) => canvases.map((canvas) => {
        const chart = Chart.getChart(canvas);
        return { name: canvas.dataset.chart, labels: chart.data.labels, data: chart.data.datasets.map((set) => set.data) };
      }));
      assert.deepEqual(families.map((family) => family.name),
        ["EJERCICIOS ORTOGRÁFICOS", "EJERCICIOS SEMÁNTICOS", "EJERCICIOS OPERATORIOS", "PRUEBAS LÓGICAS"]);
      assert.ok(families.every((family) => family.labels.length === 7));
      assert.equal(families[3].labels[0], "Dominós");
      assert.deepEqual(families[3].data.map((counts) => counts[0]), [2, 1]);
      assert.deepEqual(families[1].data.map((counts) => counts[6]), [1, 0]);
      assert.deepEqual(outside, []);
    } finally {
      await context.close();
    }
  });

  // Names as anyone may write them into a file: shown as text, never as
  // markup, and a formula's guard taken off.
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
});
