// The SCORM 1.2 package (make scorm) as a school's LMS takes it: its
// manifest read as an LMS reads it, then the package unpacked and launched
// in a frame of a page that hosts scorm-again's SCORM 1.2 run-time, the one
// LMSs embed, as the LMS.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";

import { programIn, skipTheDominoes, startBrowserOn, titlePrompt } from "../../tools/browser.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const packagePath = resolve(root, process.env.TORVANE_SCORM ?? "build-web/torvane2-scorm.zip");

// The LMS's page: the run-time as window.API, the pupil it knows, every
// call the package makes to it counted, and the package in a frame.
const lmsPage = (launch) => `<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8"><title>LMS</title>
<script src="scorm12.js"></script>
<script>
  window.API = new Scorm12API({ logLevel: 5 });
  window.API.loadFromJSON({ core: { student_id: "a25", student_name: "García López, Ana" } });
  window.calls = { LMSInitialize: 0, LMSCommit: 0, LMSFinish: 0 };
  for (const name of Object.keys(window.calls)) {
    window.API.on(name, () => { window.calls[name] += 1; });
  }
  window.lmsData = () => JSON.parse(JSON.stringify(window.API.cmi));
</script></head>
<body style="margin:0"><iframe id="package" src="${launch}" style="width:1200px;height:760px;border:0"></iframe></body></html>`;

describe("the SCORM 1.2 package", { timeout: 300000 }, () => {
  let folder;
  let files;
  let site;
  before(async () => {
    assert.ok(existsSync(packagePath), `no ${packagePath}: run make scorm first`);
    folder = mkdtempSync(join(tmpdir(), "torvane2-lms-"));
    const content = join(folder, "content");
    execFileSync("cmake", ["-E", "make_directory", content]);
    execFileSync("cmake", ["-E", "tar", "xf", packagePath], { cwd: content });
    files = readdirSync(content).sort();
    copyFileSync(resolve(root, "node_modules/scorm-again/dist/scorm12.js"), join(folder, "scorm12.js"));
    writeFileSync(join(folder, "lms.html"), lmsPage("content/index.html?ejercicio=logica-1"));
    site = await startBrowserOn(folder);
  });
  after(async () => {
    await site?.close();
    if (folder) {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("its manifest names one SCO launching the page, and every file of the package", async () => {
    const context = await site.browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(`${site.origin}/lms.html`);
      const manifest = readFileSync(join(folder, "content", "imsmanifest.xml"), "utf8");
      const launchPage = readFileSync(join(folder, "content", "index.html"), "utf8");
      const read = await page.evaluate(([text, html]) => {
        const xml = new DOMParser().parseFromString(text, "application/xml");
        const cp = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
        const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
        const all = (name) => [...xml.getElementsByTagNameNS(cp, name)];
        const organizations = all("organizations")[0];
        const resources = all("resource");
        const launched = new DOMParser().parseFromString(html, "text/html");
        return {
          error: xml.getElementsByTagName("parsererror").length,
          root: xml.documentElement.namespaceURI + " " + xml.documentElement.localName,
          identifier: xml.documentElement.getAttribute("identifier"),
          schema: all("schema")[0]?.textContent,
          version: all("schemaversion")[0]?.textContent,
          defaultOrganization: organizations?.getAttribute("default"),
          organizations: all("organization").map((o) => o.getAttribute("identifier")),
          items: all("item").map((item) => [item.getAttribute("identifierref"), item.getElementsByTagNameNS(cp, "title")[0]?.textContent]),
          resources: resources.map((r) => [r.getAttribute("identifier"), r.getAttribute("type"),
            r.getAttributeNS(adlcp, "scormtype"), r.getAttribute("href")]),
          files: resources.flatMap((r) => [...r.getElementsByTagNameNS(cp, "file")].map((f) => f.getAttribute("href"))),
          loaded: [...launched.querySelectorAll("script[src], link[href]")].map((e) => e.getAttribute("src") ?? e.getAttribute("href")),
        };
      }, [manifest, launchPage]);
      assert.equal(read.error, 0);
      assert.equal(read.root, "http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest");
      assert.match(read.identifier, /^[A-Za-z0-9._-]+$/);
      assert.equal(read.schema, "ADL SCORM");
      assert.equal(read.version, "1.2");
      assert.deepEqual(read.organizations, [read.defaultOrganization]);
      assert.equal(read.items.length, 1);
      assert.deepEqual(read.resources.map((r) => r[0]), [read.items[0][0]]);
      assert.ok(read.items[0][1].startsWith("torvane2"));
      assert.deepEqual(read.resources[0].slice(1), ["webcontent", "sco", "index.html"]);
      // Every file listed is in the package and every file of the package
      // but the manifest is listed; all that the page loads is there.
      assert.deepEqual([...read.files].sort(), files.filter((name) => name !== "imsmanifest.xml"));
      const imported = [...readFileSync(join(folder, "content", "page.js"), "utf8")
        .matchAll(/^import .* from "\.\/([^"]+)";$/gm)].map((match) => match[1]);
      assert.ok(imported.length > 0);
      for (const loaded of [...read.loaded, ...imported]) {
        assert.ok(files.includes(loaded), `the page loads ${loaded}, which the package lacks`);
      }
      for (const name of files) {
        assert.doesNotMatch(name, /^sw\.js$|\.gz$|\.br$|^informe/, "no offline worker, compressed form or report page");
      }
    } finally {
      await context.close();
    }
  });

  test("launched by the LMS: the pupil's name, incomplete, then one exercise completed, scored, committed, and finished when closed", async () => {
    const context = await site.browser.newContext({ viewport: { width: 1200, height: 760 } });
    try {
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      page.on("console", (message) => {
        if (message.text().startsWith("torvane2")) {  // the page's own: a call the LMS refused
          errors.push(message.text());
        }
      });
      await page.goto(`${site.origin}/lms.html`);
      const frame = await (await page.$("#package")).contentFrame();
      const program = programIn(page, frame, () => context.close());
      await program.waitFor(titlePrompt, 30000);
      let lms = await page.evaluate(() => window.lmsData());
      assert.equal(lms.core.lesson_status, "incomplete");
      assert.equal(await frame.evaluate(() => document.documentElement.dataset.lms), "scorm-1.2");
      assert.equal(await frame.inputValue("#pupil"), "García López, Ana");
      assert.equal(await page.evaluate(() => window.calls.LMSInitialize), 1);

      // ?ejercicio=logica-1: the dominoes right after the title; "q" on
      // each of its three pages skips it, which still reaches its score.
      await frame.click("#screen");
      await program.type("c");
      await skipTheDominoes(program);
      await page.waitForFunction(() => window.API.cmi.core.lesson_status === "completed", null, { timeout: 5000 });
      const commits = await page.evaluate(() => window.calls.LMSCommit);
      lms = await page.evaluate(() => window.lmsData());
      assert.equal(lms.core.score.raw, "0");
      assert.equal(lms.core.score.min, "0");
      assert.equal(lms.core.score.max, "100");
      const interactions = Object.values(lms.interactions.childArray ?? lms.interactions);
      const interaction = interactions.find((entry) => entry && entry.id === "logica-1");
      assert.ok(interaction, JSON.stringify(lms.interactions));
      assert.equal(interaction.type, "performance");
      assert.equal(interaction.student_response, "paginas=3;errores=0;saltos=3;segundos=" + interaction.latency.split(":").reduce((sum, part) => sum * 60 + Number(part), 0));
      assert.equal(interaction.result, "0");
      const objectives = Object.values(lms.objectives.childArray ?? lms.objectives);
      const objective = objectives.find((entry) => entry && entry.id === "logica-1");
      assert.ok(objective, JSON.stringify(lms.objectives));
      assert.equal(objective.status, "completed");
      assert.equal(objective.score.raw, "0");
      assert.equal(JSON.parse(lms.suspend_data)["logica-1"], 0);
      assert.ok(commits >= 2, `committed after the exercise (${commits} commits)`);
      // The exercise's end leads back to its family's menu.
      await program.type("c");
      await program.waitFor("PRUEBAS L");

      // A second exercise (as the page tells of it): its own interaction
      // and objective, and the attempt's score the mean of the two.
      await frame.evaluate(() => window.dispatchEvent(new CustomEvent("torvane-result", {
        detail: { identifier: "ortografia-3", pages: 10, errors: 2, skips: 1, seconds: 3725 } })));
      lms = await page.evaluate(() => window.lmsData());
      assert.equal(lms.core.score.raw, "35");
      const second = Object.values(lms.interactions.childArray ?? lms.interactions).find((entry) => entry?.id === "ortografia-3");
      assert.match(second.latency, /^0*1:02:05$/);
      assert.equal(second.result, "70");
      assert.equal(Object.values(lms.objectives.childArray ?? lms.objectives).filter((entry) => entry?.id).length, 2);
      assert.deepEqual(JSON.parse(lms.suspend_data), { "logica-1": 0, "ortografia-3": 70 });

      // The score a teacher reads: the share of pages not skipped, less 10
      // points a wrong answer, never below 0.
      const scores = await frame.evaluate(async () => {
        const { exerciseScore } = await import("./scorm.js");
        return [[10, 0, 0], [10, 2, 1], [3, 0, 1], [3, 0, 3], [4, 20, 0], [0, 0, 0]]
          .map(([pages, errors, skips]) => exerciseScore({ pages, errors, skips }));
      });
      assert.deepEqual(scores, [100, 70, 67, 0, 0, 0]);

      // Left, and started again with a key: the same page, in the same
      // session with the LMS.
      await program.type("S");
      await program.waitFor("Pulse su opción");
      await program.type("S");
      await program.waitFor("torvane2 ha terminado.");
      await program.type("x");
      await program.waitFor(titlePrompt, 30000);
      assert.deepEqual(await page.evaluate(() => window.calls), { LMSInitialize: 1, LMSCommit: commits + 1, LMSFinish: 0 });

      // The package closed: the session is finished, with its time.
      await page.evaluate(() => document.getElementById("package").remove());
      await page.waitForFunction(() => window.calls.LMSFinish === 1, null, { timeout: 5000 });
      lms = await page.evaluate(() => window.lmsData());
      assert.match(lms.core.session_time ?? "", /^\d{2,4}:\d\d:\d\d/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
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
