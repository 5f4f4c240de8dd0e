// The site replaced by another build while pupils' browsers keep the old
// one: the offline worker serves one build whole, the page whose pieces do
// not match loads again once into one build, and never stops at a blank
// page. And the rule by which the browser tests tell the page's faults
// from the browser's own diagnostics.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { tmpdir } from "node:os";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { notePageFaults, siteFolder, startSiteAndBrowser, titlePrompt, waitInPage } from "../../tools/browser.mjs";
import { serveSite } from "../../tools/serve-site.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

// A WebAssembly custom section (id 0) named `name` holding `text`: any
// module may end with one, and it changes nothing it does.
function customSection(name, text) {
  const leb = (value) => {
    const bytes = [];
    do {
      let byte = value & 0x7f;
      value >>>= 7;
      if (value !== 0) {
        byte |= 0x80;
      }
      bytes.push(byte);
    } while (value !== 0);
    return bytes;
  };
  const body = [...leb(name.length), ...Buffer.from(name), ...Buffer.from(text)];
  return Buffer.from([0, ...leb(body.length), ...body]);
}

// The built site as build `build` ("A", "B"): every piece the pupil's page
// runs carries the build's name, so that a test can read back which build
// each piece came from; so every piece's bytes differ between two builds,
// as after a real rebuild. Finished as the build finishes a site (digests,
// worker, compressed forms).
const marks = {
  "boot.js": (build) => `\nwindow.torvaneBuildOf = { ...window.torvaneBuildOf, boot: "${build}" };\n`,
  "torvane2.js": (build) => `\nwindow.torvaneBuildOf = { ...window.torvaneBuildOf, program: "${build}" };\n`,
  "page.js": (build) => `\nwindow.torvaneBuildOf = { ...window.torvaneBuildOf, page: "${build}" };\n`,
  "xterm.js": (build) => `\nwindow.torvaneBuildOf = { ...window.torvaneBuildOf, xterm: "${build}" };\n`,
};
function makeBuild(folder, build) {
  rmSync(folder, { recursive: true, force: true });
  cpSync(siteFolder, folder, { recursive: true });
  for (const [name, mark] of Object.entries(marks)) {
    appendFileSync(join(folder, name), mark(build));
  }
  appendFileSync(join(folder, "torvane2.wasm"), customSection("torvane-build", build));
  const page = readFileSync(join(folder, "index.html"), "utf8");
  writeFileSync(join(folder, "index.html"), page.replace("<title>", `<meta name="torvane-build" content="${build}">\n<title>`));
  execFileSync("node", [join(root, "tools/finish-site.mjs"), folder, join(root, "src/web/sw.js.in")]);
}

// Which build each piece of the page came from: the page itself, its
// scripts, xterm.js once it has come, and the module boot.js compiled.
function buildsOfPieces(page) {
  return page.evaluate(async () => {
    const builds = { html: document.querySelector('meta[name="torvane-build"]')?.content, ...window.torvaneBuildOf };
    const module = await (window.torvaneCompiled ?? Promise.resolve(null));
    if (module !== null) {
      builds.module = new TextDecoder().decode(WebAssembly.Module.customSections(module, "torvane-build")[0]);
    }
    return builds;
  });
}

// The title, in xterm.js's terminal (once it has taken over from the first
// frames), and the build it came from, every piece the same.
async function titleOfOneBuild(page, what) {
  await page.waitForFunction((wanted) => {
    const buffer = window.torvaneTerminal?.buffer.active;
    return buffer !== undefined && [...Array(25).keys()].some((row) => buffer.getLine(row)?.translateToString().includes(wanted));
  }, titlePrompt, { timeout: 60000 });
  const builds = await buildsOfPieces(page);
  const kinds = new Set(Object.values(builds));
  assert.equal(kinds.size, 1, `${what}: the pieces of one build: ${JSON.stringify(builds)}`);
  assert.deepEqual(Object.keys(builds).sort(), ["boot", "html", "module", "page", "program", "xterm"], what);
  return [...kinds][0];
}

// Waits, up to a generous minute, for what the test's own side sees.
async function until(condition, what) {
  for (const start = Date.now(); !condition();) {
    if (Date.now() - start > 60000) {
      throw new Error(`waited a minute for ${what}`);
    }
    await new Promise((done) => setTimeout(done, 50));
  }
}

// The page's loads of itself (the first, and each reload), counted.
function countLoads(page) {
  const loads = { count: 0 };
  page.on("framenavigated", (frame) => {
    if (frame === page.mainFrame()) {
      ++loads.count;
    }
  });
  return loads;
}

// Serves `folder` on a port of its own and opens a page on it in a fresh
// browser context; `use` runs with them, and the context and the server are
// closed after it, whatever it does.
async function withServedPage(site, folder, use, contextOptions = { viewport: { width: 1280, height: 800 } }) {
  const server = await serveSite(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const context = await site.browser.newContext(contextOptions);
  try {
    return await use({ context, page: await context.newPage(), origin, server });
  } finally {
    await context.close();
    await new Promise((done) => server.close(done));
  }
}

describe("a site replaced by another build", { timeout: 600000, concurrency: 3 }, () => {
  let site;
  let scratch;
  before(async () => {
    site = await startSiteAndBrowser();
    scratch = mkdtempSync(join(tmpdir(), "torvane-builds-"));
  });
  after(async () => {
    await site?.close();
    if (scratch) {
      rmSync(scratch, { recursive: true, force: true });
    }
  });

  test("a pupil's browser with the old build's offline worker gets a title of one build at every visit", async () => {
    const folder = join(scratch, "update");
    makeBuild(folder, "A");
    await withServedPage(site, folder, async ({ context, page, origin }) => {
      const faults = notePageFaults(page, origin);
      const loads = countLoads(page);
      await page.goto(origin + "/");
      assert.equal(await titleOfOneBuild(page, "the first visit"), "A");
      // The old build's worker, its cache filled.
      await waitInPage(page, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = await caches.keys();
        if (navigator.serviceWorker.controller === null || registration?.installing || names.length !== 1) {
          return false;
        }
        const listed = (await (await fetch("sw.js")).text()).match(/const files = (\[.*?\]);/s);
        return (await (await caches.open(names[0])).keys()).length >= JSON.parse(listed[1]).length;
      }, null, { timeout: 60000, polling: 200 });
      const [oldCache] = await page.evaluate(() => caches.keys());

      // The school updates the site: every piece's bytes change.
      makeBuild(folder, "B");
      // The second visit: the old worker answers, the new one comes in and
      // takes over, meanwhile or after; whichever build the page is of, it
      // is of one (a page that met a piece of the other has loaded again,
      // once).
      const before = loads.count;
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      await titleOfOneBuild(page, "the second visit");
      assert.ok(loads.count - before <= 2, `the second visit loaded the page ${loads.count - before} times`);
      // The new build's worker in charge, its cache alone and whole.
      await waitInPage(page, async (old) => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = await caches.keys();
        if (registration?.installing || registration?.waiting || names.length !== 1 || names[0] === old) {
          return false;
        }
        const listed = (await (await fetch("sw.js")).text()).match(/const files = (\[.*?\]);/s);
        return (await (await caches.open(names[0])).keys()).length >= JSON.parse(listed[1]).length;
      }, oldCache, { timeout: 60000, polling: 200 });
      // Each piece it keeps is the new build's (as the page's address
      // gives it).
      const [newCache] = await page.evaluate(() => caches.keys());
      const keptPage = await page.evaluate(async () => (await caches.match("./", { ignoreSearch: true })).text());
      assert.match(keptPage, /<meta name="torvane-build" content="B">/);

      // The third visit, with the network gone: the new build, whole.
      await context.setOffline(true);
      const third = loads.count;
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      assert.equal(await titleOfOneBuild(page, "the third visit, offline"), "B");
      assert.equal(loads.count - third, 1, "the offline visit loaded the page once");
      // The old build's cache has not come back (its worker may have
      // answered the second visit's late files after the new one took over).
      assert.deepEqual(await page.evaluate(() => caches.keys()), [newCache]);
      assert.deepEqual(faults, [], "the three visits");
    });
  });

  test("a worker that meets another build's file as it fills its cache keeps nothing, and the next one keeps its build whole", async () => {
    // The site is B's, but for its worker, which is still A's: as when the
    // site is replaced between the worker's script and its files.
    const folder = join(scratch, "filling");
    makeBuild(folder, "A");
    const oldWorker = readFileSync(join(folder, "sw.js"));
    makeBuild(folder, "B");
    const newWorker = readFileSync(join(folder, "sw.js"));
    // (Its compressed forms, which the server would send instead, go.)
    rmSync(join(folder, "sw.js.br"));
    rmSync(join(folder, "sw.js.gz"));
    writeFileSync(join(folder, "sw.js"), oldWorker);
    await withServedPage(site, folder, async ({ context, page, origin, server }) => {
      const asked = [];
      server.on("request", (request) => asked.push(request.url));
      const faults = notePageFaults(page, origin);
      await page.goto(origin + "/");
      assert.equal(await titleOfOneBuild(page, "the first visit"), "B");
      // Once the worker's script has been asked for, its registration is
      // there until its fill fails, which takes it away, and its cache.
      await until(() => asked.includes("/sw.js"), "the worker asked for");
      await waitInPage(page, async () => (await navigator.serviceWorker.getRegistration()) === undefined &&
        (await caches.keys()).length === 0, null, { timeout: 60000, polling: 200 });

      // The site's own worker: the next visit's brings B's, whole.
      writeFileSync(join(folder, "sw.js"), newWorker);
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      assert.equal(await titleOfOneBuild(page, "the second visit"), "B");
      await waitInPage(page, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = await caches.keys();
        if (navigator.serviceWorker.controller === null || registration?.installing || names.length !== 1) {
          return false;
        }
        const listed = (await (await fetch("sw.js")).text()).match(/const files = (\[.*?\]);/s);
        return (await (await caches.open(names[0])).keys()).length >= JSON.parse(listed[1]).length;
      }, null, { timeout: 60000, polling: 200 });
      await context.setOffline(true);
      await page.reload({ waitUntil: "domcontentloaded", timeout: 60000 });
      assert.equal(await titleOfOneBuild(page, "offline"), "B");
      assert.deepEqual(faults, [], "the visits");
    });
  });

  // A page (with no offline worker) that meets one piece of another build
  // on its first load, as from a browser's cache holding an older file.
  const mismatches = [
    { piece: "torvane2.js", shows: "the program's script" },
    { piece: "page.js", shows: "the page's script" },
    { piece: "torvane2.wasm", shows: "the program's module" },
    { piece: "xterm.js", shows: "the terminal, loaded after the first frames" },
  ];
  for (const { piece, shows } of mismatches) {
    test(`a page given ${shows} of another build loads again once, and shows the title`, async () => {
      const folder = join(scratch, `mismatch-${piece}`);
      makeBuild(folder, "B");
      const other = readFileSync(join(folder, piece));
      makeBuild(folder, "A");
      await withServedPage(site, folder, async ({ page, origin }) => {
        const faults = notePageFaults(page, origin);
        const loads = countLoads(page);
        const notes = [];
        page.on("console", (message) => notes.push(message.text()));
        // B's piece, only while the page is at its first load.
        await page.route(`**/${piece}`, (route) => (loads.count <= 1
          ? route.fulfill({ body: other, contentType: piece.endsWith(".wasm") ? "application/wasm" : "text/javascript" })
          : route.continue()));
        await page.goto(origin + "/");
        assert.equal(await titleOfOneBuild(page, "after the reload"), "A");
        assert.equal(loads.count, 2, "one reload");
        assert.ok(notes.some((note) => note.includes(`${piece} is not of this page's build`)), JSON.stringify(notes));
        // A piece of another build is no fault of the page's: the browser
        // says it refused it, and the page that it loads again.
        assert.deepEqual(faults, [], piece);
      });
    });
  }

  test("a page whose module stays of another build says it cannot load torvane2, after one reload only", async () => {
    const folder = join(scratch, "mismatch-always");
    makeBuild(folder, "B");
    const other = readFileSync(join(folder, "torvane2.wasm"));
    makeBuild(folder, "A");
    await withServedPage(site, folder, async ({ page, origin }) => {
      const loads = countLoads(page);
      await page.route("**/torvane2.wasm", (route) => route.fulfill({ body: other, contentType: "application/wasm" }));
      await page.goto(origin + "/");
      await page.waitForFunction(() => document.documentElement.dataset.exitCode === "failed", null, { timeout: 60000 });
      assert.match(await page.evaluate(() => window.torvaneFirstFrames().rowTexts().join("\n")),
        /No se ha podido cargar torvane2/);
      assert.equal(loads.count, 2, "one reload, no more");
    });
  });

  test("the page's own warnings, errors, uncaught exceptions and missing files are noted; the browser's diagnostics are not", async () => {
    // A page of its own beside the site: each kind of fault once, and one
    // diagnostic of the browser's (a preload with an integrity the browser
    // cannot check for such a file, which Chromium notes in its log).
    const folder = join(scratch, "faults");
    cpSync(siteFolder, folder, { recursive: true });
    writeFileSync(join(folder, "faults.html"), `<!DOCTYPE html><html><head>
<link rel="preload" href="DejaVuSansMono.ttf" as="fetch" crossorigin="anonymous" integrity="sha384-AAAA">
<script src="faults.js"></script></head><body></body></html>`);
    writeFileSync(join(folder, "faults.js"), `
console.log("a note");
console.info("an intended reload");
console.warn("a warning");
console.error("an error");
fetch("missing.js").catch(() => {});
setTimeout(() => { throw new Error("uncaught"); }, 0);
setTimeout(() => document.title = "done", 100);`);
    await withServedPage(site, folder, async ({ page, origin }) => {
      const faults = notePageFaults(page, origin);
      const browsers = [];
      page.on("console", (message) => {
        if (message.args().length === 0) {
          browsers.push(message.text());
        }
      });
      await page.goto(origin + "/faults.html");
      await page.waitForFunction(() => document.title === "done");
      await until(() => faults.length === 4, "the four faults");
      assert.deepEqual(faults.sort(), ["error: an error", `not loaded: ${origin}/missing.js (404)`, "uncaught: uncaught",
        "warning: a warning"].sort());
      assert.ok(browsers.some((text) => /integrity/.test(text)), `the browser's own note: ${JSON.stringify(browsers)}`);
    }, {});
  });
});
