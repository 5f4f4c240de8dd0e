// The licences of what the site bundles: debian/copyright names every npm
// package the site is made of (tools/licences.mjs fails when one is missing),
// and the site's own "Licencias" page, linked from the pupil's bar, gives
// each with its licence, and logs no error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";

import { openProgram, startSiteAndBrowser, titlePrompt } from "../../tools/browser.mjs";
import { bundledPackages } from "../../tools/licences.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

describe("the licences of the site", { timeout: 120000 }, () => {
  let site;
  before(async () => {
    site = await startSiteAndBrowser();
  });
  after(async () => {
    await site?.close();
  });

  test("debian/copyright and the Licencias page name every bundled work", async () => {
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
