// The third-party works bundled into the site, and their licences, taken
// from the packages themselves: every npm package the site is made of (the
// page's dependencies and theirs, as npm lists them without the development
// tools), and the DejaVu Sans Mono font from Debian's fonts-dejavu-core.
//   node tools/licences.mjs --check [COPYRIGHT]   fails when debian/copyright
//                                                 does not name each of them
//   node tools/licences.mjs --page OUT.html       writes the site's "Licencias" page
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");

// The site's npm packages: what `npm ls` lists beyond the project, without
// its development dependencies (the tests' browser driver, the bundler).
export function bundledPackages() {
  const listed = execFileSync("npm", ["ls", "--omit=dev", "--all", "--parseable"], { cwd: root, encoding: "utf8" });
  const folders = [...new Set(listed.split("\n").filter((line) => line.includes("/node_modules/")))].sort();
  return folders.map((folder) => {
    const manifest = JSON.parse(readFileSync(join(folder, "package.json"), "utf8"));
    const licenceFile = ["LICENSE", "LICENSE.md", "LICENSE.txt", "license"].map((name) => join(folder, name))
      .find((path) => existsSync(path));
    const text = licenceFile ? readFileSync(licenceFile, "utf8") : "";
    const copyright = text.split("\n").find((line) => /^\s*Copyright/i.test(line))?.trim() ?? "";
    return { name: manifest.name, version: manifest.version, licence: manifest.license, copyright, text };
  });
}

const font = {
  name: "DejaVu Sans Mono (fonts-dejavu-core)",
  licence: "Bitstream Vera Fonts, Arev Fonts and public domain",
  copyright: "Copyright (c) 2003 by Bitstream, Inc.; Copyright (c) 2006 by Tavmjong Bah",
  file: "/usr/share/doc/fonts-dejavu-core/copyright",
};

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

function page(packages) {
  const fontText = existsSync(font.file) ? readFileSync(font.file, "utf8") : "";
  const sections = [...packages.map((p) => ({ title: `${p.name} ${p.version}`, ...p })),
    { title: font.name, licence: font.licence, copyright: font.copyright, text: fontText }];
  return `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; style-src 'self' 'unsafe-inline'">
<title>torvane2: licencias</title>
<style>body { font-family: system-ui, sans-serif; max-width: 60rem; margin: 1rem auto; padding: 0 1rem; }
pre { white-space: pre-wrap; font-size: 0.8rem; background: #f4f4f4; padding: 0.5rem; }</style>
</head>
<body>
<header><h1>torvane2: licencias</h1>
<p>torvane2 es software libre: GPL-3.0-or-later (la Licencia Pública General de GNU, versión 3 o posterior).
Esta página lleva además estas obras de otros, cada una con su licencia.</p>
<p><a href="index.html">Volver a torvane2</a></p></header>
<main>
${sections.map((s) => `<section aria-labelledby="${escaped(s.title).replace(/[^A-Za-z0-9]/g, "-")}">
<h2 id="${escaped(s.title).replace(/[^A-Za-z0-9]/g, "-")}">${escaped(s.title)}</h2>
<p>Licencia: ${escaped(s.licence)}. ${escaped(s.copyright)}</p>
<pre>${escaped(s.text)}</pre>
</section>`).join("\n")}
</main>
</body>
</html>
`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [mode, path] = process.argv.slice(2);
  const packages = bundledPackages();
  if (mode === "--check") {
    const copyright = readFileSync(path ?? join(root, "debian/copyright"), "utf8");
    const missing = packages.filter((p) => !copyright.includes(p.name));
    if (!copyright.includes("DejaVu Sans Mono")) {
      missing.push(font);
    }
    for (const p of missing) {
      console.error(`licences: debian/copyright does not name ${p.name} (${p.licence})`);
    }
    if (missing.length > 0) {
      process.exit(1);
    }
    console.log(`licences: debian/copyright names all ${packages.length + 1} bundled works`);
  } else if (mode === "--page" && path) {
    writeFileSync(path, page(packages));
  } else {
    console.error("usage: node tools/licences.mjs --check [COPYRIGHT] | --page OUT.html");
    process.exit(2);
  }
}
