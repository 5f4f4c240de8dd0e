// The licences of the works of others the site is made of (what emscripten
// compiles into the module, the npm packages, the font): debian/copyright's
// Comment is the list tools/licences.mjs writes from them (its --check fails
// otherwise), and the site's own "Licencias" page, linked from the pupil's
// bar, gives each with its licence text, and logs no error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";

import { openProgram, startSiteAndBrowser, titlePrompt } from "../../tools/browser.mjs";
import { bundledPackages, siteWorks, titleOf } from "../../tools/licences.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

describe("the licences of the site", { timeout: 120000 }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  test("debian/copyright and the Licencias page name every work of the site", async () => {
    execFileSync("node", [resolve(root, "tools/licences.mjs"), "--check"], { stdio: "pipe" });
    const packages = bundledPackages();
    assert.ok(packages.some((p) => p.name === "@kurkle/color"), "a package inside another's bundle");
    const program = await openProgram(site);
    try {
      await program.waitFor(titlePrompt, 30000);
      await program.page.click("#licences-link");
      await program.page.waitForSelector("h1");
      const headings = await program.page.$$eval("main h2", (items) => items.map((item) => item.textContent));
      for (const p of packages) {
        assert.ok(headings.includes(`${p.name} ${p.version}`), `${p.name} is not on the page`);
      }
      const works = siteWorks();
      for (const name of ["emscripten", "musl", "libc++", "libc++abi", "compiler-rt", "dlmalloc"]) {
        assert.ok(works.some((work) => work.name.startsWith(`${name} `) || work.name.startsWith(`${name}'`)),
          `${name} is not among the works compiled into the module`);
      }
      for (const work of works) {
        assert.ok(headings.includes(titleOf(work)), `${titleOf(work)} is not on the page`);
        assert.ok(work.text.length > 200, `${titleOf(work)} has no licence text`);
      }
      // Years as the licence files give them (chart.js's bundled colour library's file says 2018-2024).
      const kurkle = packages.find((p) => p.name === "@kurkle/color");
      const copyright = readFileSync(resolve(root, "debian/copyright"), "utf8").replace(/\s+/g, " ");
      assert.ok(copyright.includes(kurkle.copyright), `debian/copyright does not say ${kurkle.copyright}`);
      assert.match(await program.page.textContent("main"), /Apache License/);
      assert.match(await program.page.textContent("main"), /Rich Felker/);
      assert.ok(headings.some((heading) => heading.startsWith("DejaVu Sans Mono")));
      assert.match(await program.page.textContent("main"), /Permission is hereby granted/);
      // The page names its icon, so that no browser asks for /favicon.ico.
      assert.equal(await program.page.getAttribute('link[rel="icon"]', "href"), "icon.svg");
      await program.page.waitForLoadState("networkidle");
      assert.deepEqual(program.errors, []);
    } finally {
      await program.close();
    }
  });
});
