// The SCORM 1.2 package of the site (make scorm), for a school's LMS: the
// page and what it loads, with the package's imsmanifest.xml at its root,
// in one zip. Its table of contents is the program's own: one activity (SCO)
// for the whole program, free practice from the title, then the four
// families, each with its seven exercises as activities of their own, each
// launching the page at that exercise and passed from the mastery score on.
// Every activity is the same page: the files are one resource that each
// depends on, so the package is about the size of the site. Left out: the
// offline worker (the LMS serves the package itself, and the package's page
// does not ask for it), the compressed forms and the teachers' report page.
// Given EXERCISES (identifiers between commas, as ortografia-1,logica-2),
// the package holds only those exercises' activities, and its whole
// program's activity counts and completes over those alone (the package's
// page names them: data-exercises).
//   node tools/make-scorm.mjs SITE_DIR STAGING_DIR OUT.zip VERSION CATALOGUE.js MASTERY [EXERCISES]
// CATALOGUE.js is the program's catalogue (src/web/catalogue_main.cpp),
// built for node.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { readCatalogue, reportPageFile, withExercises } from "./site-files.mjs";

const [site, staging, out, version, catalogueProgram, masteryText = "50", chosenText = ""] = process.argv.slice(2);
const mastery = Number(masteryText);
if (!/^\d+$/.test(masteryText) || mastery > 100) {
  console.error(`make-scorm: the mastery score must be a whole number from 0 to 100, not "${masteryText}"`);
  process.exit(1);
}

// The exercises, as the program's menus name them.
const programCatalogue = readCatalogue(execFileSync(process.execPath, [catalogueProgram], { encoding: "utf8" }));
if (programCatalogue.length !== 28) {
  throw new Error(`make-scorm: ${catalogueProgram} names ${programCatalogue.length} exercises, not 28`);
}
// Those of the package: all, or the ones chosen, in the program's order.
const chosen = chosenText.split(",").map((name) => name.trim()).filter(Boolean);
const unknown = chosen.filter((name) => !programCatalogue.some((exercise) => exercise.identifier === name));
if (unknown.length > 0 || new Set(chosen).size !== chosen.length) {
  console.error(`make-scorm: EJERCICIOS names ${unknown.length > 0 ? `no exercise of the program: ${unknown.join(", ")}`
    : "an exercise twice"}; the program's are ${programCatalogue.map((exercise) => exercise.identifier).join(",")}`);
  process.exit(1);
}
const inPackage = (exercise) => chosen.length === 0 || chosen.includes(exercise.identifier);
const catalogue = programCatalogue.filter(inPackage);
const everyExercise = catalogue.length === programCatalogue.length;

// An exercise's title as a teacher reads it in the LMS: without the menus'
// version suffix ("Corrección de Textos_2"), unless two exercises of a family
// would then read the same ("Acentos_1", "Acentos_2" become "Acentos 1",
// "Acentos 2"), and with a blank before a parenthesis.
function lmsTitles(exercises) {
  const stem = (title) => title.replace(/_\d+$/, "");
  return exercises.map(({ title }) => {
    const shared = exercises.filter((other) => stem(other.title) === stem(title)).length > 1;
    return (shared ? title.replace(/_(\d+)$/, " $1") : stem(title)).replace(/(\S)\(/g, "$1 (");
  });
}
// The families with the package's exercises, each titled as its family's
// menu names it among all seven.
const families = [...new Set(programCatalogue.map((exercise) => exercise.family))].map((title) => {
  const exercises = programCatalogue.filter((exercise) => exercise.family === title);
  const titles = lmsTitles(exercises);
  return {
    title,
    identifier: exercises[0].identifier.replace(/-\d+$/, ""),
    exercises: exercises.map((exercise, i) => ({ ...exercise, title: titles[i] })).filter(inPackage),
  };
}).filter((family) => family.exercises.length > 0);

const leftOut = (name) => name === "sw.js" || /\.(gz|br)$/.test(name) || reportPageFile.test(name);
rmSync(staging, { recursive: true, force: true });
mkdirSync(staging, { recursive: true });
const files = readdirSync(site)
  .filter((name) => statSync(join(site, name)).isFile() && !leftOut(name))
  .sort();
for (const name of files) {
  copyFileSync(join(site, name), join(staging, name));
}
// The package's page names no offline worker, so it never asks for one.
const page = readFileSync(join(site, "index.html"), "utf8");
const withoutWorker = page.replace(/ data-offline="[^"]*"/, "");
if (withoutWorker === page) {
  throw new Error("make-scorm: index.html names no offline worker (data-offline) to leave out");
}
writeFileSync(join(staging, "index.html"), withExercises(withoutWorker, catalogue.map((exercise) => exercise.identifier)));

const escaped = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
const indent = (depth) => "  ".repeat(depth);
const sco = (identifier, address) => `${indent(2)}<resource identifier="sco-${identifier}" type="webcontent" adlcp:scormtype="sco" href="${escaped(address)}">
${indent(3)}<file href="index.html"/>
${indent(3)}<dependency identifierref="torvane2-ficheros"/>
${indent(2)}</resource>`;
const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="org.example.torvane2" version="${escaped(version)}"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="torvane2">
    <organization identifier="torvane2">
      <title>torvane2: ejercicios de ortografía, semántica, operaciones y lógica</title>
      <item identifier="item-practica-libre" identifierref="sco-practica-libre" isvisible="true">
        <title>${everyExercise ? "Práctica libre: todos los ejercicios" : "Práctica libre: estos ejercicios"}</title>
      </item>
${families.map((family) => `      <item identifier="item-${family.identifier}" isvisible="true">
        <title>${escaped(family.title)}</title>
${family.exercises.map((exercise) => `        <item identifier="item-${exercise.identifier}" identifierref="sco-${exercise.identifier}" isvisible="true">
          <title>${escaped(exercise.title)}</title>
          <adlcp:masteryscore>${mastery}</adlcp:masteryscore>
        </item>`).join("\n")}
      </item>`).join("\n")}
    </organization>
  </organizations>
  <resources>
${sco("practica-libre", "index.html")}
${catalogue.map((exercise) => sco(exercise.identifier, `index.html?ejercicio=${exercise.identifier}`)).join("\n")}
    <resource identifier="torvane2-ficheros" type="webcontent" adlcp:scormtype="asset">
${files.map((name) => `      <file href="${escaped(name)}"/>`).join("\n")}
    </resource>
  </resources>
</manifest>
`;
writeFileSync(join(staging, "imsmanifest.xml"), manifest);

// CMake's own zip writer, which every build here already has.
const zip = resolve(out);
rmSync(zip, { force: true });
execFileSync("cmake", ["-E", "tar", "cf", zip, "--format=zip", "--", "imsmanifest.xml", ...files], { cwd: staging });
console.log(`${zip}: SCORM 1.2, ${catalogue.length + 1} activities, ${files.length + 1} files, mastery ${mastery}`);
