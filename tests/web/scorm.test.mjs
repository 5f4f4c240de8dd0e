// The SCORM 1.2 package (make scorm) as a school's LMS takes it: its
// manifest read as an LMS reads it, then the package unpacked, served by a
// file server that knows only the commonest file types (as LMSs' do), and
// launched in a frame of a page that hosts scorm-again's SCORM 1.2 run-time,
// the one LMSs embed, as the LMS: each exercise's activity, and the whole
// program's.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";

import { programIn, siteFolder, skipTheDominoes, startBrowserOn, titlePrompt } from "../../tools/browser.mjs";
import { lmsTypes } from "../../tools/serve-site.mjs";
import { personName } from "../../src/web/scorm.js";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const packagePath = resolve(root, process.env.TORVANE_SCORM ?? "build-web/torvane2-scorm.zip");

// The table of contents a teacher sees in the LMS, family by family.
const contents = [
  ["ortografia", "Ejercicios ortográficos", ["Ortografía palabras", "Singular y plural", "Corrección de Textos",
    "Escritura de números", "Acentos 1", "Acentos 2", "Letras-Frases"]],
  ["semantica", "Ejercicios semánticos", ["Exclusión de palabras", "Clasificar palabras",
    "Completar frases (palabras equívocas)", "Masculino y femenino", "Completar frases", "Nominaciones", "Refranes"]],
  ["operaciones", "Ejercicios operatorios", ["Secuencias", "Contar hacia atrás",
    "Problemas aritméticos sencillos (x/:)", "Números Romanos", "Fracciones", "Longitud, peso y volumen",
    "Fechas, años y siglos"]],
  ["logica", "Ejercicios lógicos", ["Dominós", "Palabras cruzadas", "Analogías", "Problemas sin números", "Series",
    "Solución de problemas", "Silogismos"]],
];

// The LMS's page: the run-time as window.API with what the LMS knows of the
// pupil and of this activity, every call the package makes counted, every
// result the page tells of kept, and the package in a frame.
function lmsPage(launch, known) {
  return `<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8"><title>LMS</title>
<script src="scorm12.js"></script>
<script>
  window.API = new Scorm12API({ logLevel: 5 });
  window.API.loadFromJSON(${JSON.stringify(known)});
  window.calls = { LMSInitialize: 0, LMSCommit: 0, LMSFinish: 0 };
  for (const name of Object.keys(window.calls)) {
    window.API.on(name, () => { window.calls[name] += 1; });
  }
  window.lmsData = () => JSON.parse(JSON.stringify(window.API.cmi));
</script></head>
<body style="margin:0"><iframe id="package" src="${launch}" style="width:1200px;height:760px;border:0"></iframe></body></html>`;
}

const pupil = { student_id: "a25", student_name: "García López, Ana" };
const objectivesOf = (lms) => Object.values(lms.objectives.childArray ?? lms.objectives).filter((entry) => entry?.id);
const interactionsOf = (lms) => Object.values(lms.interactions.childArray ?? lms.interactions).filter((entry) => entry?.id);

// The dominoes from their first page: its eight numbers right, then "q" on
// the other two pages, to the score line (a third of the pages done: 33).
async function dominoesFirstPageRight(program) {
  await program.waitFor("Serie de domin");
  await program.type(["30", "8", "35", "4", "9", "26", "6", "23"].map((number) => `${number}\r`).join(""));
  await program.waitFor("Pulsa tecla 'c' para continuar");
  for (const page of [2, 3]) {
    await program.type("c");
    await program.waitFor("Serie de domin");
    await program.type("q\r");
    if (page === 2) {
      await program.waitFor("Pulsa tecla 'c' para continuar");
    }
  }
  await program.waitFor("0 errores  2 saltos de páginas");
}

describe("the SCORM 1.2 package", { timeout: 300000, concurrency: 3 }, () => {
  let folder;
  let files;
  let site;
  let pages = 0;
  before(async () => {
    assert.ok(existsSync(packagePath), `no ${packagePath}: run make scorm first`);
    folder = mkdtempSync(join(tmpdir(), "torvane2-lms-"));
    const content = join(folder, "content");
    execFileSync("cmake", ["-E", "make_directory", content]);
    execFileSync("cmake", ["-E", "tar", "xf", packagePath], { cwd: content });
    files = readdirSync(content).sort();
    copyFileSync(resolve(root, "node_modules/scorm-again/dist/scorm12.js"), join(folder, "scorm12.js"));
    site = await startBrowserOn(folder, lmsTypes);
  });
  after(async () => {
    await site?.close();
    if (folder) {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  // An LMS page of its own launching one activity, its program in the
  // frame, with the page's errors, its refused LMS calls, the requests it
  // makes and the results it tells of noted.
  async function launch(address, known) {
    const name = `lms-${++pages}.html`;
    writeFileSync(join(folder, name), lmsPage(`content/${address}`, known));
    const context = await site.browser.newContext({ viewport: { width: 1200, height: 760 } });
    const page = await context.newPage();
    const errors = [];
    const requests = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => {
      if (message.text().startsWith("torvane2")) {  // the page's own: a call the LMS refused
        errors.push(message.text());
      }
    });
    page.on("request", (request) => requests.push(new URL(request.url()).pathname));
    await page.goto(`${site.origin}/${name}`);
    const frame = await (await page.$("#package")).contentFrame();
    const program = programIn(page, frame, () => context.close(), { errors, requests });
    await program.waitFor(titlePrompt, 30000);
    await frame.evaluate(() => {
      window.told = [];
      window.addEventListener("torvane-result", (event) => window.told.push(event.detail.line));
    });
    program.lms = () => page.evaluate(() => window.lmsData());
    program.calls = () => page.evaluate(() => window.calls);
    return program;
  }

  test("its manifest is the program's table of contents: 29 activities on one resource of every file", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/scorm12.js`);
      const manifest = readFileSync(join(folder, "content", "imsmanifest.xml"), "utf8");
      const launchPage = readFileSync(join(folder, "content", "index.html"), "utf8");
      const read = await page.evaluate(([text, html]) => {
        const xml = new DOMParser().parseFromString(text, "application/xml");
        const cp = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
        const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
        const all = (name, within = xml) => [...within.getElementsByTagNameNS(cp, name)];
        const children = (element, name) => [...element.children].filter((child) => child.localName === name);
        const itemOf = (item) => ({
          identifier: item.getAttribute("identifier"),
          resource: item.getAttribute("identifierref"),
          title: children(item, "title")[0]?.textContent,
          mastery: [...item.getElementsByTagNameNS(adlcp, "masteryscore")].map((m) => m.textContent).join(),
          items: children(item, "item").map(itemOf),
        });
        const organizations = all("organizations")[0];
        const launched = new DOMParser().parseFromString(html, "text/html");
        return {
          error: xml.getElementsByTagName("parsererror").length,
          root: xml.documentElement.namespaceURI + " " + xml.documentElement.localName,
          identifier: xml.documentElement.getAttribute("identifier"),
          schema: all("schema")[0]?.textContent,
          version: all("schemaversion")[0]?.textContent,
          defaultOrganization: organizations?.getAttribute("default"),
          organizations: all("organization").map((o) => o.getAttribute("identifier")),
          items: children(all("organization")[0], "item").map(itemOf),
          resources: all("resource").map((r) => ({
            identifier: r.getAttribute("identifier"), type: r.getAttribute("type"),
            scormtype: r.getAttributeNS(adlcp, "scormtype"), href: r.getAttribute("href"),
            files: all("file", r).map((f) => f.getAttribute("href")),
            dependencies: all("dependency", r).map((d) => d.getAttribute("identifierref")),
          })),
          loaded: [...launched.querySelectorAll("script[src], link[href]")].map((e) => e.getAttribute("src") ?? e.getAttribute("href")),
          offline: launched.documentElement.dataset.offline ?? null,
        };
      }, [manifest, launchPage]);
      assert.equal(read.error, 0);
      assert.equal(read.root, "http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest");
      assert.match(read.identifier, /^[A-Za-z0-9._-]+$/);
      assert.equal(read.schema, "ADL SCORM");
      assert.equal(read.version, "1.2");
      assert.deepEqual(read.organizations, [read.defaultOrganization]);

      // The whole program first, then the families with their exercises,
      // titled as the menus name them, each exercise passed from 50 on.
      const [whole, ...families] = read.items;
      assert.equal(whole.title, "Práctica libre: todos los ejercicios");
      assert.equal(whole.mastery, "");
      assert.deepEqual(families.map((family) => [family.title, family.resource, family.items.map((item) => item.title)]),
        contents.map(([, title, exercises]) => [title, null, exercises]));
      const resources = new Map(read.resources.map((resource) => [resource.identifier, resource]));
      const launches = [whole, ...families.flatMap((family) => family.items)].map((item) => {
        const resource = resources.get(item.resource);
        assert.ok(resource, `${item.identifier} names no resource`);
        assert.deepEqual([resource.type, resource.scormtype, resource.files, resource.dependencies],
          ["webcontent", "sco", ["index.html"], ["torvane2-ficheros"]], item.identifier);
        return resource.href;
      });
      assert.deepEqual(launches, ["index.html", ...contents.flatMap(([family, , exercises]) =>
        exercises.map((_, i) => `index.html?ejercicio=${family}-${i + 1}`))]);
      assert.ok(families.every((family) => family.items.every((item) => item.mastery === "50")));

      // One resource holds every file, once: every file of the package but
      // the manifest, all that the page loads, no offline worker.
      const assets = read.resources.filter((resource) => resource.scormtype === "asset");
      assert.deepEqual(assets.map((asset) => asset.identifier), ["torvane2-ficheros"]);
      assert.deepEqual([...assets[0].files].sort(), files.filter((name) => name !== "imsmanifest.xml"));
      for (const loaded of read.loaded) {
        assert.ok(files.includes(loaded), `the page loads ${loaded}, which the package lacks`);
      }
      assert.equal(read.offline, null, "the package's page names no offline worker");
      assert.doesNotMatch(readFileSync(join(folder, "content", "page.js"), "utf8"), /^\s*import\s/m,
        "the page is one classic script");
      for (const name of files) {
        assert.doesNotMatch(name, /^sw\.js$|\.gz$|\.br$|^informe/, "no offline worker, compressed form or report page");
      }
    } finally {
      await context.close();
    }
  });

  test("an exercise's activity, played to its score, is passed or failed against the mastery score, or completed", async () => {
    for (const [mastery, status] of [["30", "passed"], ["50", "failed"], ["", "completed"]]) {
      const program = await launch("index.html?ejercicio=logica-1",
        { core: pupil, student_data: { mastery_score: mastery } });
      try {
        assert.equal((await program.lms()).core.lesson_status, "incomplete");
        assert.equal(await program.frame.inputValue("#pupil"), "Ana García López");
        await program.frame.click("#screen");
        await program.type("c");
        await dominoesFirstPageRight(program);
        let lms = await program.lms();
        assert.equal(lms.core.lesson_status, status, `mastery "${mastery}"`);
        assert.equal(lms.core.score.raw, "33");
        const [interaction] = interactionsOf(lms);
        assert.equal(interaction.id, "logica-1");
        assert.equal(interaction.result, "33");
        assert.match(interaction.student_response, /^paginas=3;errores=0;saltos=2;segundos=\d+$/);
        assert.equal(objectivesOf(lms)[0].score.raw, "33");
        // The recorded result names the pupil as a person writes the name.
        const [line] = await program.frame.evaluate(() => window.told);
        assert.match(line, /,Ana García López,logica-1,PRUEBAS LÓGICAS,Dominós,3,0,2,\d+\n$/);
        // The exercise's end ends the activity: finished, and over for good.
        await program.type("c");
        await program.waitFor("El ejercicio ha terminado.");
        await program.page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
        lms = await program.lms();
        assert.equal(lms.core.exit, "");
        assert.match(lms.core.session_time, /^\d{2,4}:\d\d:\d\d/);
        await program.type("x");
        await program.page.waitForTimeout(500);
        assert.match(await program.screenText(), /El ejercicio ha terminado\./);
        assert.deepEqual(program.errors, []);
        assert.deepEqual(program.requests.filter((path) => path.endsWith("sw.js")), []);
      } finally {
        await program.close();
      }
    }
  });

  test("an exercise gone through with every page skipped leaves its activity incomplete, with its score", async () => {
    const program = await launch("index.html?ejercicio=logica-1", { core: pupil, student_data: { mastery_score: "0" } });
    try {
      await program.frame.click("#screen");
      await program.type("c");
      await skipTheDominoes(program);
      const lms = await program.lms();
      assert.equal(lms.core.lesson_status, "incomplete");
      assert.equal(lms.core.score.raw, "0");
      assert.equal(objectivesOf(lms)[0].status, "incomplete");
      await program.type("c");
      await program.page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
      assert.equal((await program.lms()).core.exit, "suspend");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  test("an exercise left half done is incomplete and suspended, and taken up again from its first page", async () => {
    const first = await launch("index.html?ejercicio=logica-2", { core: pupil, student_data: { mastery_score: "50" } });
    let kept;
    try {
      await first.frame.click("#screen");
      await first.type("c");
      await first.waitFor("CRUCE DE PALABRAS");
      await first.page.evaluate(() => document.getElementById("package").remove());
      await first.page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
      kept = await first.lms();
      assert.equal(kept.core.lesson_status, "incomplete");
      assert.equal(kept.core.exit, "suspend");
      assert.match(kept.core.session_time, /^\d{2,4}:\d\d:\d\d/);
      assert.deepEqual(first.errors, []);
    } finally {
      await first.close();
    }
    const again = await launch("index.html?ejercicio=logica-2", { core: { ...pupil, entry: "resume",
      lesson_status: kept.core.lesson_status }, suspend_data: kept.suspend_data, student_data: { mastery_score: "50" } });
    try {
      await again.frame.click("#screen");
      await again.type("c");
      await again.waitFor("CRUCE DE PALABRAS");
      assert.deepEqual(again.errors, []);
    } finally {
      await again.close();
    }
  });

  test("the whole program's activity records every exercise; its score is the mean over all 28; taken up again at the last family", async () => {
    const program = await launch("index.html", { core: pupil });
    let kept;
    try {
      assert.equal(await program.frame.evaluate(() => document.documentElement.dataset.lms), "scorm-1.2");
      await program.frame.click("#screen");
      await program.type("c");
      await program.waitFor("Pulse su opción");
      await program.type("4");
      await program.waitFor("PRUEBAS L");
      await program.type("1");
      await skipTheDominoes(program);
      let lms = await program.lms();
      assert.equal(lms.core.lesson_status, "incomplete");
      assert.equal(lms.core.score.raw, "0");
      assert.equal(lms.core.lesson_location, "logica-1");
      // A second exercise (as the page tells of it): its own interaction and
      // objective, and the score the mean of all 28 exercises' bests.
      await program.frame.evaluate(() => window.dispatchEvent(new CustomEvent("torvane-result", {
        detail: { identifier: "ortografia-3", pages: 10, errors: 2, skips: 1, seconds: 3725, score: 70,
          skippedThrough: false, exerciseCount: 28 } })));
      lms = await program.lms();
      assert.equal(lms.core.score.raw, String(Math.round(70 / 28)));
      assert.equal(lms.core.lesson_location, "ortografia-3");
      const second = interactionsOf(lms).find((entry) => entry.id === "ortografia-3");
      assert.match(second.latency, /^0*1:02:05$/);
      assert.equal(second.result, "70");
      assert.equal(objectivesOf(lms).length, 2);
      // Every exercise done once: completed.
      await program.frame.evaluate(() => {
        for (const family of ["ortografia", "semantica", "operaciones", "logica"]) {
          for (let n = 1; n <= 7; ++n) {
            window.dispatchEvent(new CustomEvent("torvane-result", {
              detail: { identifier: `${family}-${n}`, pages: 4, errors: 0, skips: 0, seconds: 60, score: 100,
                skippedThrough: false, exerciseCount: 28 } }));
          }
        }
      });
      lms = await program.lms();
      assert.equal(lms.core.lesson_status, "completed");
      assert.equal(lms.core.score.raw, "100");
      // Left with " SALIR" and started again with a key: the same session.
      await program.type("c");
      await program.waitFor("PRUEBAS L");
      await program.type("S");
      await program.waitFor("Pulse su opción");
      await program.type("S");
      await program.waitFor("torvane2 ha terminado.");
      await program.type("x");
      await program.waitFor(titlePrompt, 30000);
      assert.equal((await program.calls()).LMSInitialize, 1);
      assert.equal((await program.calls()).LMSFinish, 0);
      await program.page.evaluate(() => document.getElementById("package").remove());
      await program.page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
      kept = await program.lms();
      assert.equal(kept.core.exit, "suspend");
      assert.match(kept.core.session_time, /^\d{2,4}:\d\d:\d\d/);
      assert.deepEqual(program.errors, []);
      assert.deepEqual(program.requests.filter((path) => path.endsWith("sw.js")), []);
    } finally {
      await program.close();
    }
    const again = await launch("index.html", { core: { ...pupil, entry: "resume", lesson_location: "logica-5",
      lesson_status: "incomplete" }, suspend_data: kept.suspend_data });
    try {
      await again.frame.click("#screen");
      await again.type("c");
      await again.waitFor("PRUEBAS L");
      await again.waitFor("SALIR al men");
    } finally {
      await again.close();
    }
    // What the LMS kept is no exercise's identifier: the program starts at
    // its main menu, as a new start.
    const astray = await launch("index.html", { core: { ...pupil, entry: "resume", lesson_location: "logica-9",
      lesson_status: "incomplete" }, suspend_data: kept.suspend_data });
    try {
      await astray.frame.click("#screen");
      await astray.type("c");
      await astray.waitFor("Ejercicios ortogr");
    } finally {
      await astray.close();
    }
  });

  // The score itself is the program's (run_rules.hpp, tested there): the
  // adapter is given it with each result.
  test("the name as the adapter reads it", () => {
    assert.deepEqual(["García López, Ana", "Ana", " Pérez, Luis ", "de la Vega, Juan, Mª", "Luis,", ""].map(personName),
      ["Ana García López", "Ana", "Luis Pérez", "Mª de la Vega, Juan", "Luis", ""]);
  });

  test("alone, outside any LMS, the page finds no API and keeps its results in the browser", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/content/index.html?alumno=Luis`);
      const program = programIn(page, page, () => context.close());
      await program.waitFor(titlePrompt, 30000);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.lms), undefined);
      assert.equal(await page.inputValue("#pupil"), "Luis");
      assert.equal(await page.evaluate(() => document.getElementById("pupil").readOnly), false);
    } finally {
      await context.close();
    }
  });
});

// The site itself on such a server: the page plays an exercise to its
// score, and the report page reads a file.
describe("the site on a server that knows only the commonest file types", { timeout: 300000 }, () => {
  let site;
  before(async () => {
    site = await startBrowserOn(siteFolder, lmsTypes);
  });
  after(async () => {
    await site?.close();
  });

  test("the page starts and plays, and the report page reads a file", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      const types = new Map();
      page.on("response", (response) => types.set(new URL(response.url()).pathname, response.headers()["content-type"]));
      await page.goto(`${site.origin}/?ejercicio=logica-1`);
      const program = programIn(page, page, () => {});
      await program.waitFor(titlePrompt, 30000);
      assert.equal(types.get("/torvane2.wasm"), "application/octet-stream");
      assert.equal(types.get("/page.js"), "application/x-javascript");
      await program.type("c");
      await skipTheDominoes(program);

      const report = await context.newPage();
      await report.goto(`${site.origin}/informe.html`);
      await report.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "luis.csv", { type: "text/csv" }));
        document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
      }, "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
        + "2026-12-01T11:00:00,2026-12-01T11:00:00+01:00,Luis,logica-1,PRUEBAS LÓGICAS,Dominós,3,0,3,20\n");
      await report.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
      assert.equal(await report.textContent("#status"), "1 fichero: 1 alumno.");
    } finally {
      await context.close();
    }
  });
});
