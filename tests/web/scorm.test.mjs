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
const cataloguePath = resolve(root, process.env.TORVANE_CATALOGUE ?? "build-web/src/web/torvane_catalogue.js");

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
// result the page tells of kept, and the package in a frame. `lms.throwing`
// names an API call that throws, as some LMSs' wrappers do on a lost
// session; `lms.answers`, values the LMS hands back whatever it holds;
// `lms.refused`, a file of the package that the LMS's server will not send
// (for launch, below).
function lmsPage(launch, known, lms = {}) {
  return `<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8"><title>LMS</title>
<script src="scorm12.js"></script>
<script>
  const runTime = new Scorm12API({ logLevel: 5, ...${JSON.stringify(lms.settings ?? {})} });
  runTime.loadFromJSON(${JSON.stringify(known)});
  window.calls = { LMSInitialize: 0, LMSCommit: 0, LMSFinish: 0 };
  for (const name of Object.keys(window.calls)) {
    runTime.on(name, () => { window.calls[name] += 1; });
  }
  window.lmsData = () => JSON.parse(JSON.stringify(runTime.cmi));
  const throwing = ${JSON.stringify(lms.throwing ?? null)};
  const answers = ${JSON.stringify(lms.answers ?? {})};
  window.tried = {};
  window.API = throwing === null && Object.keys(answers).length === 0 ? runTime : Object.fromEntries(
    ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError",
      "LMSGetErrorString", "LMSGetDiagnostic"].map((name) => [name, (...parameters) => {
      window.tried[name] = (window.tried[name] ?? 0) + 1;
      if (name === throwing) {
        throw new Error("the LMS's session is lost");
      }
      if (name === "LMSGetValue" && Object.hasOwn(answers, parameters[0])) {
        return answers[parameters[0]];
      }
      return runTime[name](...parameters);
    }]));
</script></head>
<body style="margin:0">${lms.window
    ? `<button id="open" onclick="window.open('${launch}', 'package', 'width=1200,height=760')">Entrar</button>`
    : `<iframe id="package" src="${launch}" style="width:1200px;height:760px;border:0"></iframe>`}</body></html>`;
}

// Where the page's parts are in its window: the grid inside the room above
// the bar, the bar inside the window, and no "Gira el dispositivo" shown.
async function assertLaidOut(frame, what) {
  const seen = await frame.evaluate(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect();
    const turn = document.getElementById("turn");
    return {
      grid: box(".xterm-screen").toJSON(), bar: box("#bar").toJSON(),
      window: [window.innerWidth, window.innerHeight],
      turn: getComputedStyle(turn).display !== "none" && turn.getBoundingClientRect().height > 0,
      font: [...document.fonts].some((face) => face.family.replace(/"/g, "") === "DejaVu Sans Mono" &&
        face.status === "loaded"),
      xtermStyled: getComputedStyle(document.querySelector(".xterm-helper-textarea")).position === "absolute",
    };
  });
  const [width, height] = seen.window;
  assert.ok(seen.grid.width > width / 2 && seen.grid.left >= 0 && seen.grid.right <= width, `${what}: ${JSON.stringify(seen)}`);
  assert.ok(seen.grid.top >= 0 && seen.grid.bottom <= seen.bar.top + 1, `${what}: the grid is not above the bar: ${JSON.stringify(seen)}`);
  assert.ok(seen.bar.bottom <= height + 1, `${what}: the bar is below the window: ${JSON.stringify(seen)}`);
  assert.equal(seen.turn, false, `${what}: "Gira el dispositivo" shows`);
  assert.ok(seen.font, `${what}: DejaVu Sans Mono is not loaded`);
  assert.ok(seen.xtermStyled, `${what}: xterm.js's stylesheet does not apply`);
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
    // The package of two exercises, as make scorm EJERCICIOS=logica-1,logica-2 makes it.
    execFileSync(process.execPath, [resolve(root, "tools/make-scorm.mjs"), siteFolder, join(folder, "subset"),
      join(folder, "subset.zip"), "0.0.0", cataloguePath, "50", "logica-1,logica-2"], { stdio: "pipe" });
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
  async function launch(address, known, lms = {}) {
    const name = `lms-${++pages}.html`;
    writeFileSync(join(folder, name), lmsPage(`${lms.content ?? "content"}/${address}`, known, lms));
    const context = await site.browser.newContext({ viewport: { width: 1200, height: 760 } });
    if (lms.refused) {
      await context.route(`**/content/${lms.refused}`, (route) => route.abort());
    }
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
    program.tried = () => page.evaluate(() => window.tried);
    // A finished exercise as the page tells of it.
    program.tell = (results) => frame.evaluate((told) => {
      for (const detail of told) {
        window.dispatchEvent(new CustomEvent("torvane-result", { detail }));
      }
    }, results);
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
          exercises: launched.documentElement.dataset.exercises ?? null,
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
      // The page names the package's exercises, which alone its LMS side records.
      assert.deepEqual(read.exercises.split(" "), launches.slice(1).map((address) => address.split("=")[1]));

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
        // Its stylesheets and font, which the LMS's server calls
        // application/octet-stream, apply all the same.
        await assertLaidOut(program.frame, `an exercise's activity, mastery "${mastery}"`);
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

  // An LMS that works out passed or failed at the session's end from any
  // score it has against the mastery score (scorm-again's mastery_override,
  // Moodle's "Mastery score overrides status") must not fail a pupil who has
  // only gone through the exercise: no score is sent, and it stays incomplete.
  test("an exercise gone through with every page skipped leaves its activity incomplete, with no score", async () => {
    for (const [mastery, override] of [["50", true], ["0", true], ["50", false]]) {
      const program = await launch("index.html?ejercicio=logica-1", {
        core: { ...pupil, lesson_mode: "normal", credit: "credit" }, student_data: { mastery_score: mastery } },
      { settings: { mastery_override: override } });
      const what = `mastery "${mastery}", override ${override}`;
      try {
        await program.frame.click("#screen");
        await program.type("c");
        await skipTheDominoes(program);
        let lms = await program.lms();
        assert.equal(lms.core.lesson_status, "incomplete", what);
        assert.equal(lms.core.score.raw, "", what);
        assert.equal(objectivesOf(lms)[0].status, "incomplete", what);
        assert.equal(objectivesOf(lms)[0].score.raw, "0", what);
        await program.type("c");
        await program.page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
        lms = await program.lms();
        assert.equal(lms.core.lesson_status, "incomplete", what);
        assert.equal(lms.core.score.raw, "", what);
        assert.equal(lms.core.exit, "suspend", what);
        assert.deepEqual(program.errors, [], what);
      } finally {
        await program.close();
      }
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
          skippedThrough: false } })));
      lms = await program.lms();
      assert.equal(lms.core.score.raw, String(Math.round(70 / 28)));
      assert.equal(lms.core.lesson_location, "ortografia-3");
      const second = interactionsOf(lms).find((entry) => entry.id === "ortografia-3");
      assert.match(second.latency, /^0*1:02:05$/);
      assert.equal(second.result, "70");
      assert.equal(objectivesOf(lms).length, 2);
      // Every exercise done once: completed at the 28th, not before. (The
      // dominoes, gone through, are not done until done again.)
      const everyExercise = ["ortografia", "semantica", "operaciones", "logica"]
        .flatMap((family) => [1, 2, 3, 4, 5, 6, 7].map((n) => `${family}-${n}`));
      const doneOnce = (identifier) => ({ identifier, pages: 4, errors: 0, skips: 0, seconds: 60, score: 100,
        skippedThrough: false });
      await program.tell(everyExercise.slice(0, 27).map(doneOnce));
      lms = await program.lms();
      assert.equal(lms.core.lesson_status, "incomplete", "27 exercises of 28 done");
      assert.equal(lms.core.score.raw, String(Math.round((27 * 100) / 28)));
      await program.tell([doneOnce(everyExercise[27])]);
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

  // Moodle's "New window": the package in a window of its own, the API in the
  // window that opened it.
  test("an exercise's activity in a new window records through the opener's API and finishes as the window closes", async () => {
    const name = `lms-${++pages}.html`;
    writeFileSync(join(folder, name), lmsPage("content/index.html?ejercicio=logica-1",
      { core: pupil, student_data: { mastery_score: "50" } }, { window: true }));
    const context = await site.browser.newContext({ viewport: { width: 1200, height: 760 } });
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/${name}`);
      const [popup] = await Promise.all([context.waitForEvent("page"), page.click("#open")]);
      const errors = [];
      popup.on("pageerror", (error) => errors.push(error.message));
      const program = programIn(popup, popup, () => {});
      await program.waitFor(titlePrompt, 30000);
      assert.equal(await popup.evaluate(() => document.documentElement.dataset.lms), "scorm-1.2");
      assert.equal(await popup.inputValue("#pupil"), "Ana García López");
      await popup.evaluate(() => window.dispatchEvent(new CustomEvent("torvane-result", {
        detail: { identifier: "logica-1", pages: 3, errors: 0, skips: 0, seconds: 30, score: 100,
          skippedThrough: false } })));
      assert.equal(await page.evaluate(() => window.lmsData().core.lesson_status), "passed");
      await popup.close({ runBeforeUnload: true });
      await page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // Some LMSs' wrappers throw on a lost session instead of answering
  // "false": the page goes on, as with an LMS that would not start a session
  // (the program alone, its results kept in the browser), or, once the
  // session has started, records what it can and still ends the session.
  test("an LMS whose every call of one kind throws: the program runs and the session it began is finished", async () => {
    for (const throwing of ["LMSInitialize", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSFinish", "LMSGetLastError"]) {
      const program = await launch("index.html?ejercicio=logica-1", { core: pupil, student_data: { mastery_score: "50" } },
        { throwing });
      try {
        const started = throwing !== "LMSInitialize";
        assert.equal(await program.frame.evaluate(() => document.documentElement.dataset.lms), started ? "scorm-1.2" : undefined,
          throwing);
        await program.frame.click("#screen");
        await program.type("c");
        await skipTheDominoes(program);
        await program.type("c");
        if (started) {
          // The exercise's activity ends with the exercise.
          await program.waitFor("El ejercicio ha terminado.");
          await program.page.waitForFunction(() => window.tried.LMSFinish === 1, null, { timeout: 5000 });
        } else {
          // The program alone: back at its family's menu; nothing more asked of the LMS.
          await program.waitFor("SALIR al men");
          assert.deepEqual(await program.tried(), { LMSInitialize: 1 }, throwing);
        }
        // Only the page's own warnings: nothing stopped its script.
        assert.deepEqual(program.errors.filter((error) => !error.startsWith("torvane2: ")), [], throwing);
        if (throwing !== "LMSGetLastError") {
          assert.ok(program.errors.some((error) => error.includes(`the LMS's ${throwing} failed`)), throwing);
        }
        const lms = await program.lms();
        if (["LMSGetValue", "LMSCommit", "LMSGetLastError"].includes(throwing)) {
          // What could be set was set.
          assert.equal(lms.core.lesson_status, "incomplete", throwing);
          assert.equal(objectivesOf(lms)[0]?.id, throwing === "LMSGetValue" ? undefined : "logica-1", throwing);
        }
      } finally {
        await program.close();
      }
    }
  });

  // The LMS's adapter is the page's own script, loaded only where the page
  // finds an LMS: where it cannot come, the program runs alone, as with an
  // LMS that would not start a session.
  test("an LMS whose server will not send the page's LMS adapter: the program runs alone", async () => {
    const program = await launch("index.html?ejercicio=logica-1", { core: pupil, student_data: { mastery_score: "50" } },
      { refused: "scorm.js" });
    try {
      assert.ok(program.requests.includes("/content/scorm.js"), "the adapter was asked for");
      assert.equal(await program.frame.evaluate(() => document.documentElement.dataset.lms), undefined);
      await program.frame.click("#screen");
      await program.type("c");
      await skipTheDominoes(program);
      await program.type("c");
      await program.waitFor("SALIR al men");
      assert.deepEqual(await program.calls(), { LMSInitialize: 0, LMSCommit: 0, LMSFinish: 0 });
      // Its results kept in the browser, as alone.
      assert.match(await program.frame.evaluate(() => localStorage.getItem("torvane2.resultados-por-alumno")), /,logica-1,/);
      assert.deepEqual(program.errors.filter((error) => !error.startsWith("torvane2: the LMS could not be used")), []);
    } finally {
      await program.close();
    }
  });

  // What the LMS hands back may have been written by anything: it is read
  // through the adapter's validator, and only the page's own state is
  // written back.
  test("the whole program's activity with stored data that lies: nothing of it counted or written back", async () => {
    const manyUnknown = Object.fromEntries([...Array(600).keys()].map((n) => [`extra-${n}`, 100]));
    // Scores as text, 1e400, a __proto__ key, 600 unknown keys (over SCORM
    // 1.2's 4 096 characters), 28 numbers in done, a name in it twice.
    const lying = JSON.stringify({ best: { "ortografia-1": "50", "semantica-1": 7, ...manyUnknown },
      done: [...Array(28).keys(), "semantica-1", "semantica-1"] })
      .replace('{"best":{', '{"best":{"__proto__":100,"logica-1":1e400,');
    const program = await launch("index.html", { core: { ...pupil, entry: "resume", lesson_location: "../../x" },
      suspend_data: lying }, { answers: { "cmi.objectives._count": "1000000", "cmi.interactions._count": "1000000" } });
    try {
      // Not at a family's menu: the last exercise named is not one of ours.
      await program.frame.click("#screen");
      await program.type("c");
      await program.waitFor("Pulse su opción");
      await program.tell([{ identifier: "logica-1", pages: 3, errors: 0, skips: 2, seconds: 30, score: 33,
        skippedThrough: false }]);
      const lms = await program.lms();
      // semantica-1's 7 is the only score kept; logica-1 gives 33.
      assert.equal(lms.core.score.raw, String(Math.round((7 + 33) / 28)));
      assert.equal(lms.core.lesson_status, "incomplete");
      assert.deepEqual(JSON.parse(lms.suspend_data), { best: { "semantica-1": 7, "logica-1": 33 },
        done: ["semantica-1", "logica-1"] });
      // No objective and no interaction written at a count the program
      // cannot have made, and no million calls to look for one.
      assert.deepEqual(objectivesOf(lms), []);
      assert.deepEqual(interactionsOf(lms), []);
      assert.ok((await program.tried()).LMSGetValue < 100, `${(await program.tried()).LMSGetValue} values asked`);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  test("an exercise's activity whose kept best is 1e400 is failed on the pupil's own score", async () => {
    const program = await launch("index.html?ejercicio=logica-1", { core: { ...pupil, entry: "resume" },
      suspend_data: '{"best":{"logica-1":1e400},"done":[]}', student_data: { mastery_score: "50" } });
    try {
      await program.tell([{ identifier: "logica-1", pages: 3, errors: 0, skips: 2, seconds: 30, score: 33,
        skippedThrough: false }]);
      const lms = await program.lms();
      assert.equal(lms.core.lesson_status, "failed");
      assert.equal(lms.core.score.raw, "33");
      assert.deepEqual(JSON.parse(lms.suspend_data), { best: { "logica-1": 33 }, done: ["logica-1"] });
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });

  // make scorm EJERCICIOS=logica-1,logica-2: the package of those two.
  test("a package of some exercises: their activities alone, and the whole program counted and completed over them", async () => {
    const manifest = readFileSync(join(folder, "subset", "imsmanifest.xml"), "utf8");
    assert.match(manifest, /<title>Práctica libre: estos ejercicios<\/title>/);
    assert.deepEqual([...manifest.matchAll(/identifierref="(sco-[^"]+)"/g)].map((match) => match[1]),
      ["sco-practica-libre", "sco-logica-1", "sco-logica-2"]);
    assert.deepEqual([...manifest.matchAll(/<title>([^<]+)<\/title>/g)].map((match) => match[1]).slice(1),
      ["Práctica libre: estos ejercicios", "Ejercicios lógicos", "Dominós", "Palabras cruzadas"]);
    assert.equal([...manifest.matchAll(/adlcp:scormtype="sco"/g)].length, 3);
    assert.match(readFileSync(join(folder, "subset", "index.html"), "utf8"), /<html data-exercises="logica-1 logica-2"/);
    const program = await launch("index.html", { core: pupil }, { content: "subset" });
    try {
      const done = (identifier) => ({ identifier, pages: 4, errors: 0, skips: 0, seconds: 60, score: 100,
        skippedThrough: false });
      await program.tell([done("logica-1"), done("ortografia-1")]);
      let lms = await program.lms();
      assert.equal(lms.core.lesson_status, "incomplete");
      assert.equal(lms.core.score.raw, "50");
      // An exercise outside the package is practice the LMS is not told of.
      assert.deepEqual(interactionsOf(lms).map((entry) => entry.id), ["logica-1"]);
      await program.tell([done("logica-2")]);
      lms = await program.lms();
      assert.equal(lms.core.lesson_status, "completed");
      assert.equal(lms.core.score.raw, "100");
      assert.deepEqual(JSON.parse(lms.suspend_data).done, ["logica-1", "logica-2"]);
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
    // Names the program does not have are refused, with the program's.
    assert.throws(() => execFileSync(process.execPath, [resolve(root, "tools/make-scorm.mjs"), siteFolder,
      join(folder, "refused"), join(folder, "refused.zip"), "0.0.0", cataloguePath, "50", "logica-1,logica-9"],
    { stdio: "pipe" }), /logica-9.*ortografia-1,/s);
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
      const requests = [];
      page.on("request", (request) => requests.push(new URL(request.url()).pathname));
      await page.goto(`${site.origin}/content/index.html?alumno=Luis`);
      const program = programIn(page, page, () => context.close());
      await program.waitFor(titlePrompt, 30000);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.lms), undefined);
      // Nor is the LMS's adapter ever loaded.
      assert.deepEqual(requests.filter((path) => path.endsWith("/scorm.js")), []);
      assert.equal(await page.inputValue("#pupil"), "Luis");
      assert.equal(await page.evaluate(() => document.getElementById("pupil").readOnly), false);
    } finally {
      await context.close();
    }
  });
});

// The site itself on such a server: the page plays an exercise to its
// score, and the report page reads a file; every page looks as it should,
// its stylesheets and font called application/octet-stream.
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

  test("every page looks as it should: the grid in its window, the report's and the licences' pages styled", async () => {
    const context = await site.browser.newContext({ viewport: { width: 1200, height: 760 } });
    try {
      const page = await context.newPage();
      const types = new Map();
      page.on("response", (response) => types.set(new URL(response.url()).pathname, response.headers()["content-type"]));
      // With the on-screen keyboard; its stylesheet and xterm.js's are loaded later.
      await page.goto(`${site.origin}/?teclado=1`);
      const program = programIn(page, page, () => {});
      await program.waitFor(titlePrompt, 30000);
      await page.waitForSelector("#keys .hg-row");
      assert.equal(types.get("/DejaVuSansMono.ttf"), "application/octet-stream");
      assert.equal(types.get("/simple-keyboard.css"), "application/octet-stream");
      assert.equal(types.get("/xterm.css"), "application/octet-stream");
      await assertLaidOut(page, "the page with its keyboard");
      assert.equal(await page.$eval("#keys .hg-row", (row) => getComputedStyle(row).display), "flex");
      assert.ok(await page.$eval("#keys", (keys) => keys.getBoundingClientRect().bottom <= window.innerHeight + 1));

      // Styled as their stylesheets say: the report's body and drop zone,
      // the licences' body.
      await page.goto(`${site.origin}/informe.html`);
      assert.deepEqual(await page.evaluate(() => [getComputedStyle(document.body).maxWidth,
        getComputedStyle(document.getElementById("drop")).borderTopStyle]), ["1120px", "dashed"]);
      await page.goto(`${site.origin}/licencias.html`);
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).maxWidth), "960px");
      // No stylesheet is asked for as a file of its own but those loaded
      // later, xterm.js's (with xterm.js) and the keyboard's.
      assert.deepEqual([...types.keys()].filter((path) => path.endsWith(".css")).sort(),
        ["/simple-keyboard.css", "/xterm.css"]);
    } finally {
      await context.close();
    }
  });
});
