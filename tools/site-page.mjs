// A page of the site as it is built (make web), from its source in src/web:
// each <link rel="stylesheet" href="NAME"> of the page becomes a <style>
// holding NAME's text. A stylesheet fetched on its own is refused by the
// browser unless the server calls it text/css, and many LMSs' file stores
// call it application/octet-stream; a page's own <style> has no type to
// refuse (the pages' policy allows it: style-src 'unsafe-inline'). With
// --catalogue, the page's <html> also names the program's exercises
// (data-exercises, their identifiers between blanks), from the program's
// catalogue (src/web/catalogue_main.cpp, built for node): those an LMS
// records.
//   node tools/site-page.mjs PAGE.html OUT.html [--catalogue CATALOGUE.js] NAME=PATH...
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

import { readCatalogue, withExercises } from "./site-files.mjs";

const [page, out, ...rest] = process.argv.slice(2);
let catalogue = null;
if (rest[0] === "--catalogue") {
  catalogue = readCatalogue(execFileSync(process.execPath, [rest[1]], { encoding: "utf8" }));
  rest.splice(0, 2);
}
const pairs = rest;
const sheets = new Map(pairs.map((pair) => {
  const equals = pair.indexOf("=");
  if (equals <= 0) {
    throw new Error(`site-page: "${pair}" is not NAME=PATH`);
  }
  return [pair.slice(0, equals), pair.slice(equals + 1)];
}));

const used = new Set();
const html = readFileSync(page, "utf8").replace(/<link rel="stylesheet" href="([^"]+)">/g, (link, name) => {
  const path = sheets.get(name);
  if (path === undefined) {
    throw new Error(`site-page: ${page} links ${name}, which was not given`);
  }
  const css = readFileSync(path, "utf8").trim();
  // Only "</style" could end the element early.
  if (/<\/style/i.test(css)) {
    throw new Error(`site-page: ${path} holds "</style"`);
  }
  used.add(name);
  return `<style>/* ${name} */\n${css}\n</style>`;
});
for (const name of sheets.keys()) {
  if (!used.has(name)) {
    throw new Error(`site-page: ${page} does not link ${name}`);
  }
}
if (/<link[^>]*stylesheet/i.test(html)) {
  throw new Error(`site-page: ${page} still links a stylesheet in another form`);
}
writeFileSync(out, catalogue === null ? html : withExercises(html, catalogue.map((entry) => entry.identifier)));
