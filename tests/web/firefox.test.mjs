// The page in a second browser engine: Debian's Firefox ESR, as schools'
// Linux desktops ship it, driven by Puppeteer over WebDriver BiDi (Playwright
// drives only a Firefox of its own build, which Debian does not have). A
// named subset of the browser tests: one exercise of each family played to
// its score, the words view's status region, the report page, and the site
// opened again with its server gone. Skipped, with a message, where Firefox ESR is not installed.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";

import { siteFolder, titlePrompt } from "../../tools/browser.mjs";
import { lmsTypes, serveSite } from "../../tools/serve-site.mjs";

const firefox = process.env.TORVANE_FIREFOX ?? "/usr/bin/firefox-esr";
const installed = existsSync(firefox);
if (!installed) {
  console.log(`# ${firefox} is not installed: the Firefox tests are skipped (apt-get install firefox-esr)`);
}

// The terminal's rows, as the page shows them.
const showing = (page, text, timeout = 15000) => page.waitForFunction((wanted) => {
  const terminal = window.torvaneTerminal;
  return terminal && [...Array(25).keys()].some((row) => terminal.buffer.active.getLine(row)
    ?.translateToString().includes(wanted));
}, { timeout, polling: 100 }, text);

// From the title, an exercise opened by its identifier, every page left with
// "q", to its score line.
async function skipToScore(page) {
  await showing(page, titlePrompt, 30000);
  await page.keyboard.type("c");
  for (let pages = 0; pages < 20; ++pages) {
    await page.waitForFunction(() => document.activeElement === window.torvaneTerminal.textarea);
    await page.keyboard.type("q");
    await page.keyboard.press("Enter");
    const next = await Promise.race([
      showing(page, "saltos de páginas").then(() => "score"),
      showing(page, "Pulsa tecla 'c' para continuar").then(() => "continue"),
    ]);
    if (next === "score") {
      return;
    }
    await page.keyboard.type("c");
  }
  throw new Error("no score line after 20 pages");
}

describe("the page in Firefox ESR", { skip: !installed, timeout: 300000 }, () => {
  let server;
  let origin;
  let browser;
  before(async () => {
    server = await serveSite(siteFolder);
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await puppeteer.launch({ browser: "firefox", executablePath: firefox, headless: true });
  });
  after(async () => {
    await browser?.close();
    await new Promise((done) => (server ? server.close(done) : done()));
  });

  for (const exercise of ["ortografia-6", "semantica-4", "operaciones-4", "logica-1"]) {
    test(`${exercise} plays to its score`, async () => {
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.setViewport({ width: 1280, height: 800 });
        const errors = [];
        page.on("pageerror", (error) => errors.push(error.message));
        await page.goto(`${origin}/?ejercicio=${exercise}&alumno=Ana`);
        await skipToScore(page);
        assert.match(await page.evaluate(() => localStorage.getItem("torvane2.resultados-por-alumno")),
          new RegExp(`,Ana,${exercise},`));
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  // The words view in the second engine: from the first words, with the
  // keyboard alone, each outcome said once and in order by its status
  // region.
  test("the words view says the page and each outcome once, in order", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      await page.goto(`${origin}/?lector=1&ejercicio=logica-1`);
      const said = (text) => page.waitForFunction((wanted) => window.saidInOrder.join(" ").includes(wanted),
        { timeout: 30000, polling: 100 }, text);
      await page.evaluate(() => {
        const live = document.getElementById("reader-live");
        window.saidInOrder = [...live.children].map((node) => node.textContent);
        new MutationObserver((changes) => {
          for (const change of changes) {
            window.saidInOrder.push(...[...change.addedNodes].map((node) => node.textContent));
          }
        }).observe(live, { childList: true });
      });
      await said(titlePrompt);
      await page.waitForFunction(() => document.activeElement?.id === "reader-answer", { timeout: 15000 });
      await page.keyboard.type("c");
      await said("Serie I, ficha 4, número de arriba");
      await page.keyboard.type("31");
      await page.keyboard.press("Enter");
      await said("Incorrecto.");
      await page.keyboard.type("30");
      await page.keyboard.press("Enter");
      await said("Correcto.");
      await page.keyboard.type("q");
      await page.keyboard.press("Enter");
      await said("Has saltado esta página.");
      const log = (await page.evaluate(() => window.saidInOrder)).join(" ");
      assert.deepEqual(log.match(/(?:Incorrecto|Correcto|Has saltado esta página)\./g),
        ["Incorrecto.", "Correcto.", "Has saltado esta página."], log);
      assert.ok(log.indexOf("Correcto.") < log.indexOf("Serie I, ficha 4, número de abajo"), log);
      assert.doesNotMatch(log, /[\u2500-\u25FF]/);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  // A server that calls everything but pages and scripts
  // application/octet-stream, stylesheets and font included, as many LMSs' do.
  test("on a server that knows only pages and scripts, the page and the report page look as they should", async () => {
    const lms = await serveSite(siteFolder, 0, lmsTypes);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      const address = `http://127.0.0.1:${lms.address().port}`;
      await page.goto(`${address}/`);
      await showing(page, titlePrompt, 30000);
      const seen = await page.evaluate(() => {
        const box = (selector) => document.querySelector(selector).getBoundingClientRect();
        return {
          gridBottom: box(".xterm-screen").bottom, gridTop: box(".xterm-screen").top, barTop: box("#bar").top,
          barBottom: box("#bar").bottom, height: window.innerHeight,
          turn: getComputedStyle(document.getElementById("turn")).display,
          xterm: getComputedStyle(document.querySelector(".xterm-helper-textarea")).position,
          font: [...document.fonts].some((face) => face.family.replace(/"/g, "") === "DejaVu Sans Mono" &&
            face.status === "loaded"),
        };
      });
      assert.ok(seen.gridTop >= 0 && seen.gridBottom <= seen.barTop + 1 && seen.barBottom <= seen.height + 1,
        JSON.stringify(seen));
      assert.deepEqual([seen.turn, seen.xterm, seen.font], ["none", "absolute", true]);
      await page.goto(`${address}/informe.html`);
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).maxWidth), "1120px");
    } finally {
      await context.close();
      await new Promise((done) => lms.close(done));
    }
  });

  test("the report page reads a results file", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(`${origin}/informe.html`);
      await page.evaluate((text) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], "luis.csv", { type: "text/csv" }));
        document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
      }, "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
        + "2026-12-01T11:00:00,2026-12-01T11:00:00+01:00,Luis,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,0,20\n");
      await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined, { timeout: 15000 });
      assert.equal(await page.$eval("#status", (element) => element.textContent), "1 fichero: 1 alumno.");
      assert.equal(await page.$$eval("table.grid tbody tr", (rows) => rows.length), 1);
    } finally {
      await context.close();
    }
  });

  test("after a first visit the site opens and plays with its server gone", async () => {
    const own = await serveSite(siteFolder);
    const address = `http://127.0.0.1:${own.address().port}/`;
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        const files = JSON.parse((await (await fetch("sw.js")).text()).match(/const files = (\[.*?\]);/s)[1]);
        return (await cache.keys()).length >= files.length;
      }, { timeout: 60000, polling: 200 });
      await new Promise((done) => own.close(done));
      own.closeAllConnections?.();
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      await showing(page, titlePrompt, 30000);
      await page.keyboard.type("c");
      await showing(page, "Pulse su opción o use las teclas de flecha");
    } finally {
      await context.close();
    }
  });
});
