// The last step of the site's build (make web): first the pupil's page is
// given the digest of each piece it loads (src/web/pieces.js says why);
// then the offline worker, sw.js, written from src/web/sw.js.in with the
// list of the site's files, their digests and a cache name made from their
// contents; then, beside every file that gains from it, its gzip and Brotli
// forms, which `make serve` (and any server set up for it) sends to
// browsers that take them.
//   node tools/finish-site.mjs SITE_DIR WORKER_TEMPLATE
import { createHash } from "node:crypto";
import { existsSync, readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { reportPageFile } from "./site-files.mjs";

const [site, template] = process.argv.slice(2);
const compressible = /\.(html|js|css|wasm|ttf|svg|txt|webmanifest)$/;

for (const name of readdirSync(site)) {
  if (name.endsWith(".gz") || name.endsWith(".br")) {
    unlinkSync(join(site, name));  // from an earlier build
  }
}
// The pupil's page's pieces, each with its digest as Subresource Integrity
// writes it: its <script> tags and their preloads carry it as their
// `integrity`, which the browser checks; what the page fetches or loads by
// name (the module, xterm.js and what comes later) is listed in
// <html data-integrity>, which pieces.js reads. (Not the font: one of
// another build only draws the same letters.) Written afresh over an
// earlier run's.
const digestOf = (name) => `sha384-${createHash("sha384").update(readFileSync(join(site, name))).digest("base64")}`;
const pageName = "index.html";
const byName = /\.(js|css|wasm)$/;
let page = readFileSync(join(site, pageName), "utf8")
  .replace(/ integrity="[^"]*"/g, "").replace(/(<html[^>]*?) data-integrity="[^"]*"/, "$1");
const tagged = new Set();
page = page.replace(/<(script|link)\b([^>]*?) (src|href)="([^"/]+)"([^>]*)>/g, (tag, element, before, attribute, name, after) => {
  if (!byName.test(name) || !existsSync(join(site, name)) || (element === "link" && !/rel="preload".* as="script"/.test(tag))) {
    return tag;
  }
  if (element === "script") {
    tagged.add(name);
  }
  return `<${element}${before} ${attribute}="${name}" integrity="${digestOf(name)}"${after}>`;
});
const fetchedByName = readdirSync(site).filter((name) => byName.test(name) && !tagged.has(name) &&
  !name.startsWith("LICENSE.") && !reportPageFile.test(name) && name !== "sw.js").sort();
const listed = fetchedByName.map((name) => `${name} ${digestOf(name)}`).join(" ");
const withList = page.replace(/<html\b/, `<html data-integrity="${listed}"`);
if (withList === page) {
  throw new Error(`finish-site: ${pageName} has no <html> element`);
}
writeFileSync(join(site, pageName), withList);

const names = readdirSync(site).filter((name) => name !== "sw.js" && statSync(join(site, name)).isFile()).sort();
const hash = createHash("sha256");
for (const name of names) {
  hash.update(name).update("\0").update(readFileSync(join(site, name)));
}
const cacheName = `torvane2-${hash.digest("hex").slice(0, 16)}`;
// The pupil's page and what its first frame loads, kept on the first visit;
// what the page loads later, if ever (the WebGL renderer from the second
// visit on, the on-screen keyboard, the installed app's icons, the licences'
// page; the LMS's adapter, which only a page inside an LMS loads, and there
// without this worker), is kept as it is first fetched. Not the teachers'
// report page.
const later = /^(addon-webgl\.js|simple-keyboard\.(js|css)|keyboard\.js|scorm\.js|icon-\d+\.png|licencias\.html)$/;
const pupils = names.filter((name) => !name.startsWith("LICENSE.") && !reportPageFile.test(name));
const files = ["./", ...pupils.filter((name) => !later.test(name))];
const whenFetched = pupils.filter((name) => later.test(name));
// Each kept file's digest, for the worker to keep only the files of its own
// build (the page's address is the page).
const digests = Object.fromEntries([...files, ...whenFetched].map((name) => [name, digestOf(name === "./" ? pageName : name)]));
writeFileSync(join(site, "sw.js"), readFileSync(template, "utf8").replace("@CACHE_NAME@", cacheName)
  .replace("@FILES@", JSON.stringify(files)).replace("@LATER@", JSON.stringify(whenFetched))
  .replace("@DIGESTS@", JSON.stringify(digests)));

for (const name of readdirSync(site)) {
  if (!compressible.test(name)) {
    continue;
  }
  const body = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.gz`), gzipSync(body, { level: 9 }));
  writeFileSync(join(site, `${name}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
}
console.log(`${site}: ${files.length} files in the offline cache ${cacheName}`);
