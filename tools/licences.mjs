// The works of others that the site is made of, and their licences: one
// list, from which both the site's "Licencias" page and the Comment of
// debian/copyright are written. Every copyright line and licence text is
// taken from the works' own files, never written here:
//  - compiled by emscripten into the program's module and its loader
//    (torvane2.wasm, torvane2.js) and the report page's (torvane2-informe.wasm,
//    torvane2-informe.js): its runtime
//    and its libc, musl, libc++, libc++abi, compiler-rt and dlmalloc, as
//    Debian's emscripten package states them (its copyright file, and
//    musl's own COPYRIGHT);
//  - every npm package bundled into the page (its dependencies and theirs,
//    as npm lists them without the development tools), from its LICENSE;
//  - DejaVu Sans Mono, from Debian's fonts-dejavu-core.
// The development tools (the tests' browser drivers, the bundler) are named
// in the Comment too, as what is not in the site.
//   node tools/licences.mjs --check [COPYRIGHT]   fails when debian/copyright's
//                                                 Comment is not the one written here
//   node tools/licences.mjs --comment             prints that Comment
//   node tools/licences.mjs --write [COPYRIGHT]   puts it into debian/copyright
//   node tools/licences.mjs --page OUT.html       writes the site's "Licencias" page
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");

// The lines of a licence file that give a copyright: "Copyright" and a year.
function copyrightLines(text) {
  const lines = text.split("\n").map((line) => line.trim()).filter((line) => /^Copyright\b.*\d{4}/i.test(line));
  return [...new Set(lines)];
}

function licenceFileOf(folder) {
  return ["LICENSE", "LICENSE.md", "LICENSE.txt", "license", "LICENCE"].map((name) => join(folder, name))
    .find((path) => existsSync(path));
}

function npmPackage(folder) {
  const manifest = JSON.parse(readFileSync(join(folder, "package.json"), "utf8"));
  const licenceFile = licenceFileOf(folder);
  const text = licenceFile ? readFileSync(licenceFile, "utf8") : "";
  return { name: manifest.name, version: manifest.version, licence: manifest.license,
           copyright: copyrightLines(text)[0] ?? "", text };
}

function npmFolders(omit) {
  const listed = execFileSync("npm", ["ls", `--omit=${omit}`, "--all", "--parseable"], { cwd: root, encoding: "utf8" });
  return [...new Set(listed.split("\n").filter((line) => line.includes("/node_modules/")))].sort();
}

// The site's npm packages: what `npm ls` lists beyond the project, without
// its development dependencies.
export function bundledPackages() {
  return npmFolders("dev").map(npmPackage);
}

// The development tools named in package.json (not their own dependencies):
// the tests' and the build's, none of them in the site.
export function developmentTools() {
  const manifest = JSON.parse(readFileSync(join(root, "package.json"), "utf8"));
  return Object.keys(manifest.devDependencies ?? {}).sort().map((name) => npmPackage(join(root, "node_modules", name)));
}

// A Debian machine-readable copyright file, as paragraphs of fields; a
// continuation line loses its first blank, and " ." is an empty line.
function dep5(path) {
  const paragraphs = [];
  for (const block of readFileSync(path, "utf8").split(/\n\s*\n/)) {
    const fields = {};
    let last = null;
    for (const line of block.split("\n")) {
      if (/^\s/.test(line) && last) {
        fields[last].push(line.trim() === "." ? "" : line.slice(1));
      } else if (/^[A-Za-z-]+:/.test(line)) {
        last = line.slice(0, line.indexOf(":"));
        fields[last] = [line.slice(line.indexOf(":") + 1).trim()];
      }
    }
    paragraphs.push(fields);
  }
  return paragraphs;
}

const joined = (lines) => (lines ?? []).join("\n").trim();

// The licence names of a License field's first line, without Debian's
// "~variant" marks: "Expat or NCSA~Mozilla" is "Expat or NCSA".
const licenceName = (field) => field.replace(/~[A-Za-z0-9]+/g, "");

// A work as a paragraph of a Debian package's copyright file states it: its
// Copyright (or, when its files hold none, the paragraph's Comment), and
// the licence's grant, text and exception, with the full text of each licence
// it names from that file's stand-alone paragraphs or the file they refer to.
function debianWork({ name, version, copyrightFile, files, text }) {
  if (!existsSync(copyrightFile)) {
    throw new Error(`licences: ${copyrightFile} is missing: is the package that built the site installed?`);
  }
  const paragraphs = dep5(copyrightFile);
  const paragraph = paragraphs.find((p) => p.Files && p.Files.join(" ").split(/\s+/).includes(files));
  if (!paragraph) {
    throw new Error(`licences: ${copyrightFile} has no paragraph for ${files}`);
  }
  const [expression, ...body] = paragraph.License;
  const parts = [joined(paragraph["License-Grant"]), joined(body)];
  for (const short of expression.split(/\s+(?:or|and|with)\s+/).map((s) => s.trim())) {
    const own = paragraphs.find((p) => !p.Files && p.License && p.License[0] === short);
    if (own?.Reference) {
      const reference = own.Reference[0];
      parts.push(existsSync(reference) ? readFileSync(reference, "utf8").trim() : `(${reference})`);
    } else if (own) {
      parts.push(joined(own.License.slice(1)));
    }
  }
  const holders = joined(paragraph.Copyright).split(/\s*\n\s*/).filter((line) => line);
  // A work's own licence file (musl's COPYRIGHT) gives its text and, in its
  // first copyright line, the one for the whole work.
  const ownText = text && existsSync(text) ? readFileSync(text, "utf8").trim() : "";
  return { name, version, licence: licenceName(expression),
           copyright: ownText ? copyrightLines(ownText)[0] ?? "" : holders.join("; "), holders: ownText ? [] : holders,
           text: ownText || parts.filter((part) => part).join("\n\n") };
}

const emscriptenCopyright = "/usr/share/doc/emscripten/copyright";
const emscriptenRoot = "/usr/share/emscripten";

function emscriptenVersion() {
  const file = join(emscriptenRoot, "emscripten-version.txt");
  return existsSync(file) ? readFileSync(file, "utf8").trim().replace(/^"|"$/g, "") : "";
}

// What emscripten compiles into the program's module and the report page's,
// and their loaders: its
// own runtime and system library (libc's emscripten part), musl (the rest
// of libc), libc++ and libc++abi (the C++ library and its runtime; C++
// exceptions are caught in JavaScript, so libunwind is not linked),
// compiler-rt's builtins, and dlmalloc, the default malloc.
export function compiledWorks() {
  const version = emscriptenVersion();
  const emscripten = (name, files, text) =>
    ({ ...debianWork({ name, version, copyrightFile: emscriptenCopyright, files, text }),
       title: `${name}, from emscripten ${version}`, compiledFrom: "emscripten" });
  return [
    emscripten("emscripten's runtime and system libraries", "*"),
    emscripten("musl (the C library)", "system/lib/libc/musl/*", join(emscriptenRoot, "system/lib/libc/musl/COPYRIGHT")),
    emscripten("libc++ (the C++ library)", "system/lib/libcxx/*"),
    emscripten("libc++abi (the C++ library's runtime)", "system/lib/libcxxabi/*"),
    emscripten("compiler-rt (the compiler's builtins)", "system/lib/compiler-rt/*"),
    emscripten("dlmalloc (malloc)", "system/lib/dlmalloc.c"),
    ...includedLibraries(),
  ];
}

// Libraries of headers alone, from Debian, compiled into the module with the
// program's sources that include them: each is listed once a source does.
const headerLibraries = [
  { name: "JSON for Modern C++ (nlohmann/json)", include: "nlohmann/", package: "nlohmann-json3-dev" },
];

function includedLibraries() {
  return headerLibraries.filter((library) => {
    try {
      execFileSync("grep", ["-rqF", `#include <${library.include}`, join(root, "src")]);
      return true;
    } catch {
      return false;
    }
  }).map(({ name, package: debianPackage }) => ({
    ...debianWork({ name, copyrightFile: `/usr/share/doc/${debianPackage}/copyright`, files: "*" }),
    title: `${name}, from Debian's ${debianPackage}`, compiledFrom: debianPackage,
  }));
}

// The font the page draws the screen with, cut to the glyphs it uses.
export function fontWork() {
  const work = debianWork({ name: "DejaVu Sans Mono", copyrightFile: "/usr/share/doc/fonts-dejavu-core/copyright",
                            files: "*" });
  return { ...work, copyright: work.holders.join(" "), holders: [], title: "DejaVu Sans Mono (Debian's fonts-dejavu-core)" };
}

// Every work of others in the site, in the order the page lists them.
export function siteWorks() {
  return [...compiledWorks(), ...bundledPackages(), fontWork()];
}

export const titleOf = (work) => work.title ?? `${work.name} ${work.version}`;

// A copyright for one line of the Comment: a long list of holders (libc++'s
// authors) by its first and their number; no full stop of its own.
function briefCopyright(work) {
  const holders = work.holders?.length > 2 ? [`${work.holders[0]} and ${work.holders.length - 1} others`]
    : [work.copyright];
  return holders.join("").replace(/(\w{3,})\.$/, "$1") || "no copyright line";
}

// Text wrapped at 76 columns, each line with the given indent.
function wrapped(text, indent) {
  const lines = [];
  let line = "";
  for (const word of text.split(/\s+/).filter((w) => w)) {
    if (line && indent.length + line.length + 1 + word.length > 76) {
      lines.push(indent + line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) {
    lines.push(indent + line);
  }
  return lines;
}

// debian/copyright's Comment field, as it must read (its first line, the
// field's name, included).
export function copyrightComment(works = siteWorks(), tools = developmentTools()) {
  const paragraphs = [
    wrapped("The web build of the program (make web), which is not part of the binary package, is made of " +
      "these works of others, compiled into its module or bundled into its site folder, each given with its " +
      "licence text on the site's \"Licencias\" page (tools/licences.mjs writes both that page and this list):", " "),
    // What is compiled in is named without the version or the holders of the
    // Debian package that gave it, which differ from one Debian release to
    // the next: the page, built with that package, gives them.
    works.flatMap((work) => wrapped(work.compiledFrom
      ? `${work.name}, compiled in from Debian's ${work.compiledFrom}: licence: ${work.licence}; the holders ` +
        `as that package gives them.`
      : `${titleOf(work)}: ${briefCopyright(work)}; licence: ${work.licence}.`, "  ")),
    wrapped("None of them is part of this source. These tools build the page or run its tests, and none of " +
      `them is in the site: ${tools.map((tool) => `${tool.name} ${tool.version} ` +
      `(${tool.copyright ? `${tool.copyright.replace(/(\w{3,})\.$/, "$1")}; ` : ""}${tool.licence})`).join(", ")}.`, " "),
  ];
  return ["Comment:", ...paragraphs.flatMap((lines, i) => (i === 0 ? lines : [" .", ...lines]))].join("\n");
}

// The Comment field of a copyright file, and where it starts and ends.
function commentField(copyright) {
  const start = copyright.search(/^Comment:/m);
  if (start < 0) {
    return null;
  }
  const rest = copyright.slice(start).split("\n");
  let length = 1;
  while (length < rest.length && /^\s/.test(rest[length])) {
    length += 1;
  }
  const text = rest.slice(0, length).join("\n");
  return { start, end: start + text.length, text };
}

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const anchor = (title) => escaped(title).replace(/[^A-Za-z0-9]/g, "-");

function page(works) {
  return `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; style-src 'self' 'unsafe-inline'">
<title>torvane2: licencias</title>
<link rel="icon" href="icon.svg" type="image/svg+xml">
<style>body { font-family: system-ui, sans-serif; max-width: 60rem; margin: 1rem auto; padding: 0 1rem; }
pre { white-space: pre-wrap; font-size: 0.8rem; background: #f4f4f4; padding: 0.5rem; }</style>
</head>
<body>
<header><h1>torvane2: licencias</h1>
<p>torvane2 es software libre: GPL-3.0-or-later (la Licencia Pública General de GNU, versión 3 o posterior).
Esta página lleva además estas obras de otros, cada una con su licencia: las bibliotecas que emscripten
compila dentro del programa y de la página del informe, los paquetes de npm de la página y la fuente.</p>
<p><a href="index.html">Volver a torvane2</a></p></header>
<main>
${works.map((w) => `<section aria-labelledby="${anchor(titleOf(w))}">
<h2 id="${anchor(titleOf(w))}">${escaped(titleOf(w))}</h2>
<p>Licencia: ${escaped(w.licence)}. ${escaped(w.copyright)}</p>
<pre>${escaped(w.text)}</pre>
</section>`).join("\n")}
</main>
</body>
</html>
`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [mode, path] = process.argv.slice(2);
  const copyrightPath = path ?? join(root, "debian/copyright");
  try {
    if (mode === "--check" || mode === "--write") {
      const copyright = readFileSync(copyrightPath, "utf8");
      const field = commentField(copyright);
      const wanted = copyrightComment();
      if (mode === "--write") {
        writeFileSync(copyrightPath, field ? copyright.slice(0, field.start) + wanted + copyright.slice(field.end)
          : copyright);
        if (!field) {
          throw new Error(`licences: ${copyrightPath} has no Comment field to write`);
        }
      } else if (field?.text !== wanted) {
        console.error(`licences: ${copyrightPath}'s Comment is not the list of the site's works; ` +
          "`node tools/licences.mjs --write` puts it right. It should read:\n" + wanted);
        process.exit(1);
      } else {
        console.log(`licences: ${copyrightPath} names all ${siteWorks().length} works of the site`);
      }
    } else if (mode === "--comment") {
      console.log(copyrightComment());
    } else if (mode === "--page" && path) {
      writeFileSync(path, page(siteWorks()));
    } else {
      console.error("usage: node tools/licences.mjs --check [COPYRIGHT] | --comment | --write [COPYRIGHT] | --page OUT.html");
      process.exit(2);
    }
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}
