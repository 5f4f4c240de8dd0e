// `make screenshots`: the program's own screens, taken from the web page in
// headless Chromium, for the README. Each comes from a fresh page played to
// that screen; remake them whenever a screen changes. Then the teachers'
// report page over a made-up class's results.
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

import { followSteps, mainMenuPrompt, openProgram, startSiteAndBrowser, titlePrompt } from "./browser.mjs";

const folder = resolve(process.argv[2] ?? "docs/screenshots");
const pageFooter = "Teclear  'q' para salir de esta página";
const toMainMenu = [{ wait: titlePrompt }, { type: "c" }, { wait: mainMenuPrompt }];
const firstExercise = (family) => [...toMainMenu, { type: family }, { wait: "SALIR al men" }, { type: "1" },
  { wait: pageFooter }];

const shots = [
  { file: "title.png", steps: [{ wait: titlePrompt }] },
  { file: "main-menu.png", steps: toMainMenu },
  { file: "spelling.png", steps: firstExercise("1") },
  { file: "semantic.png", steps: firstExercise("2") },
  { file: "operational.png", steps: firstExercise("3") },
  { file: "logic.png", steps: firstExercise("4") },
];

await mkdir(folder, { recursive: true });
const site = await startSiteAndBrowser();
try {
  for (const shot of shots) {
    const program = await openProgram(site, { width: 1040, height: 650 });
    try {
      await followSteps(program, shot.steps);
      // A steady cursor, and time for a page drawn in steps to be complete.
      await program.page.evaluate(() => {
        window.torvaneTerminal.options.cursorBlink = false;
      });
      await program.page.waitForTimeout(1000);
      await program.page.locator(".xterm-screen").screenshot({ path: resolve(folder, shot.file) });
      console.log(`screenshots: ${shot.file}`);
    } finally {
      await program.close();
    }
  }
  await reportShot(site);
} finally {
  await site.close();
}

// A made-up class of four: each line an exercise done, with its real number
// of pages, and the wrong answers, skipped pages and minutes of a pupil.
async function reportShot(site) {
  const exercises = {
    "ortografia-2": ["EJERCICIOS ORTOGRÁFICOS", "Singular y plural", 4],
    "ortografia-5": ["EJERCICIOS ORTOGRÁFICOS", "Acentos_1", 9],
    "semantica-7": ["EJERCICIOS SEMÁNTICOS", "Refranes", 10],
    "operaciones-5": ["EJERCICIOS OPERATORIOS", "Fracciones", 3],
    "logica-1": ["PRUEBAS LÓGICAS", "Dominós", 3],
  };
  const done = [
    ["Alba", "ortografia-2", 2, 0, 6], ["Alba", "ortografia-2", 0, 0, 4], ["Alba", "operaciones-5", 1, 0, 5],
    ["Alba", "logica-1", 0, 0, 3], ["Bruno", "ortografia-5", 5, 1, 14], ["Bruno", "semantica-7", 3, 2, 12],
    ["Bruno", "logica-1", 1, 1, 4], ["Carla", "ortografia-2", 1, 0, 5], ["Carla", "semantica-7", 0, 0, 9],
    ["Carla", "operaciones-5", 0, 0, 4], ["Darío", "operaciones-5", 4, 1, 8], ["Darío", "logica-1", 2, 0, 5],
  ];
  const header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n";
  const lines = done.map(([pupil, identifier, errors, skips, minutes], i) => {
    const [family, name, pages] = exercises[identifier];
    const time = `2026-11-${String(10 + Math.floor(i / 3)).padStart(2, "0")}T10:${String(10 + i).padStart(2, "0")}:00`;
    return `${time},${time}+01:00,${pupil},${identifier},${family},${name},${pages},${errors},${skips},${minutes * 60}\n`;
  });
  const scratch = await mkdtemp(join(tmpdir(), "torvane2-screenshots-"));
  try {
    const file = join(scratch, "4B.csv");
    await writeFile(file, header + lines.join(""));
    const context = await site.browser.newContext({ viewport: { width: 1100, height: 1500 } });
    const page = await context.newPage();
    await page.goto(`${site.origin}/informe.html`);
    await page.setInputFiles("#files", file);
    await page.waitForFunction(() => document.documentElement.dataset.shown !== undefined);
    // From the report's first line (the file picker above it is the
    // browser's own, in the browser's language) to the first pupil's list of
    // what is not done yet.
    const top = await page.$eval("#status", (status) => status.getBoundingClientRect().top - 8);
    const bottom = await page.$eval(".pupil .not-done", (list) => list.getBoundingClientRect().bottom + 8);
    await page.screenshot({ path: resolve(folder, "report.png"), clip: { x: 0, y: top, width: 1100, height: bottom - top } });
    console.log("screenshots: report.png");
    await context.close();
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }
}
