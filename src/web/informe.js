// The teachers' report page: results files dropped or picked are read by the
// report's own module (torvane2-informe.js, the program's report library
// without the program), which counts them as
// `torvane2 --informe` does and gives the page what each pupil's part of the
// report says; the page shows the class's heading, the class grid, a table
// and a chart per pupil, and a chart per family (Chart.js). The workbook it
// downloads holds the same sheets as `torvane2 --informe-xlsx`, written here
// by write-excel-file. Nothing leaves the browser.
import writeExcelFile from "write-excel-file/browser";

import { today } from "./today.js";

const status = document.getElementById("status");
const drop = document.getElementById("drop");
const picker = document.getElementById("files");
const workbookButton = document.getElementById("workbook-button");
const charts = [];
let sheets = [];
let sheetsNote = "";
let shownStatus = "";  // what the status said of the files last shown

// The module's report functions.
const reporter = createTorvaneReport();
reporter.catch((error) => {
  console.error(error);
  status.textContent = "No se ha podido cargar torvane2, que lee los ficheros (hay que abrir la página desde un "
    + "servidor web, no como fichero).";
});

async function report(files) {
  const module = await reporter;
  // A file that cannot be read (a folder dropped, a file gone meanwhile) or
  // that does not fit in memory is left out and named, and the rest is read.
  const skipped = [];
  for (const file of files) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      skipped.push(`${file.name}: no se puede leer (si es una carpeta, suelta los ficheros que tiene dentro)`);
      continue;
    }
    const pointer = module._malloc(bytes.length + 1);
    if (pointer === 0) {
      skipped.push(`${file.name}: no cabe en la memoria de la página; no se ha leído`);
      continue;
    }
    module.HEAPU8.set(bytes, pointer);
    module.ccall("torvaneReportAddFile", null, ["string", "number", "number"], [file.name, pointer, bytes.length]);
    module._free(pointer);
  }
  module.ccall("torvaneReportFinish", null, [], []);
  const given = (name) => module.ccall(name, "string", [], []);
  return {
    pupils: JSON.parse(given("torvaneReportPupils")),
    problems: [...skipped, ...given("torvaneReportProblems").split("\n").filter((line) => line)],
    sheets: JSON.parse(given("torvaneReportSheets")),
    sheetsNote: given("torvaneReportSheetsNote"),
    summary: JSON.parse(given("torvaneReportSummary")),
  };
}

const element = (name, text, className) => {
  const made = document.createElement(name);
  if (text !== undefined) {
    made.textContent = text;
  }
  if (className) {
    made.className = className;
  }
  return made;
};
function chart(container, name, type, labels, datasets, options = {}) {
  const box = container.classList.contains("pupil-chart") ? container : element("div", undefined, "chart");
  const canvas = element("canvas");
  canvas.dataset.chart = name;
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", name);
  box.append(canvas);
  if (box !== container) {
    container.append(box);
  }
  charts.push(new Chart(canvas, {
    type,
    data: { labels, datasets },
    options: {
      animation: false,
      maintainAspectRatio: false,
      plugins: { title: { display: true, text: name } },
      scales: { y: { beginAtZero: true, ticks: { precision: 0 } } },
      ...options,
    },
  }));
}

const colours = ["#1f6fb4", "#d9822b"];
const dataset = (label, data, index) => ({ label, data, backgroundColor: colours[index] });

// The class's heading, as the text report writes it: how many pupils, the
// days the files cover, the files, and the runs given more than once.
function showHeading(summary) {
  document.getElementById("class-heading").replaceChildren(...summary.heading.map((line) => element("p", line)));
}

// The class on one grid: pupils by every exercise, family by family, each
// cell the mark of the pupil's best run of it (as the module gives it),
// coloured by its state.
function showGrid(pupils, summary) {
  const { exercises } = pupils[0];
  const headings = [...new Set(exercises.map((exercise) => exercise.heading))];
  const table = element("table", undefined, "grid");
  const head = table.createTHead();
  const families = head.insertRow();
  families.append(element("th", ""));
  for (const heading of headings) {
    const cell = element("th", heading);
    cell.colSpan = exercises.filter((exercise) => exercise.heading === heading).length;
    cell.scope = "colgroup";
    families.append(cell);
  }
  const numbers = head.insertRow();
  numbers.append(element("th", "Alumno"));
  for (const exercise of exercises) {
    const cell = element("th", String(exercise.number));
    cell.title = exercise.exercise;
    cell.scope = "col";
    numbers.append(cell);
  }
  const body = table.createTBody();
  for (const pupil of pupils) {
    const line = body.insertRow();
    const label = element("th", pupil.name);
    label.scope = "row";
    line.append(label);
    for (const exercise of pupil.exercises) {
      // Each state's class (for its colour) is named by the module's key for it.
      const cell = element("td", exercise.mark, `state-${exercise.state}`);
      cell.title = `${exercise.exercise}: ${exercise.stateWord}`;
      line.append(cell);
    }
  }
  const legend = element("ul", undefined, "legend");
  for (const state of summary.legend) {
    const item = element("li");
    item.append(element("span", state.mark, `state-${state.key}`), ` ${state.legend}`);
    legend.append(item);
  }
  // Which exercise each column's number is, family by family.
  const key = element("p", undefined, "exercise-key");
  key.textContent = headings.map((heading) => `${heading}: ${exercises.filter((exercise) => exercise.heading === heading)
    .map((exercise) => `${exercise.number} ${exercise.exercise}`).join(", ")}`).join(". ") + ".";
  const lists = element("div", undefined, "short-lists");
  for (const [title, items] of [[summary.needTitle, summary.needs], [summary.hardTitle, summary.hard]]) {
    const box = element("div", undefined, "short-list");
    box.append(element("h3", title), element("ul"));
    box.lastChild.replaceChildren(...items.map((item) => element("li", item)));
    lists.append(box);
  }
  document.getElementById("grid").replaceChildren(table,
    element("p", "Cada casilla, la nota de la mejor vez del alumno (de 0 a 100)."), legend, key, lists);
}

function showPupil(pupil) {
  const section = element("section", undefined, "pupil");
  section.setAttribute("aria-label", `Alumno: ${pupil.name}`);
  // Every exercise gone through, skipped through or not.
  const goneThrough = pupil.exercises.filter((exercise) => exercise.times > 0);
  section.append(element("h2", `Alumno: ${pupil.name}`), element("p", `${pupil.done} Tiempo en total: ${pupil.time}.`));
  const table = element("table", undefined, "runs");
  const head = table.createTHead();
  const groups = head.insertRow();
  for (const [title, span] of [["", 3], ["La primera vez", 3], ["La última vez", 3], ["La mejor vez", 4], ["", 1]]) {
    const cell = element("th", title);
    cell.colSpan = span;
    groups.append(cell);
  }
  const titles = head.insertRow();
  for (const title of ["Familia", "Ejercicio", "Veces", "fecha", "errores", "saltos", "fecha", "errores", "saltos",
    "fecha", "errores", "saltos", "nota", "Tiempo"]) {
    titles.append(element("th", title));
  }
  const body = table.createTBody();
  for (const exercise of goneThrough) {
    const line = body.insertRow();
    line.append(element("td", `${exercise.heading} ${exercise.number}`), element("td", exercise.exercise),
      element("td", String(exercise.times), "number"));
    const { first, last, best } = exercise;
    for (const value of [first.day, first.errors, first.skippedPages, last.day, last.errors, last.skippedPages,
      best.day, best.errors, best.skippedPages]) {
      line.append(element("td", String(value), "number"));
    }
    line.append(element("td", exercise.mark, `number state-${exercise.state}`), element("td", exercise.time, "number"));
  }
  const place = element("div", undefined, "pupil-body");
  place.append(table);
  section.append(place);
  section.append(element("p", pupil.left, "not-done"));
  // The mark of the best run of each exercise gone through, 0 to 100, a bar
  // a line so that 28 names stay readable; a perfect run is the longest bar.
  if (goneThrough.length > 0) {
    const box = element("div", undefined, "pupil-chart");
    box.style.setProperty("--bars", String(goneThrough.length));
    place.append(box);
    // Long names shortened beside the bars; the table has them whole.
    const shortName = (name) => (name.length > 26 ? `${name.slice(0, 25)}…` : name);
    chart(box, `${pupil.name}: la nota de la mejor vez`, "bar", goneThrough.map((exercise) => shortName(exercise.exercise)), [{
      label: "Nota (de 0 a 100)",
      data: goneThrough.map((exercise) => exercise.score),
      backgroundColor: goneThrough.map((exercise) => stateColour[exercise.state]),
    }], {
      indexAxis: "y",
      plugins: { title: { display: true, text: `${pupil.name}: la nota de la mejor vez` }, legend: { display: false } },
      scales: { x: { min: 0, max: 100, ticks: { stepSize: 20 } }, y: { ticks: { autoSkip: false, font: { size: 10 } } } },
    });
  }
  document.getElementById("pupils").append(section);
}

// The grid's colours, for the charts' bars: the page's own (informe.css).
const stateColour = {};
for (const key of ["clean", "mistakes", "skipped", "unfinished", "not-done"]) {
  stateColour[key] = "#888888";
}
function readStateColours() {
  for (const key of Object.keys(stateColour)) {
    const probe = element("span", "", `state-${key}`);
    document.body.append(probe);
    stateColour[key] = getComputedStyle(probe).backgroundColor;
    probe.remove();
  }
}

// For each family, how many pupils have done each of its exercises, and
// how many have done it once without errors or skipped pages.
function showClass(pupils) {
  const place = document.getElementById("family-charts");
  const exercises = pupils.length > 0 ? pupils[0].exercises : [];
  const families = [...new Set(exercises.map((exercise) => exercise.heading))];
  for (const family of families) {
    // Every pupil's exercises come in the same order.
    const shown = exercises.flatMap((exercise, index) => (exercise.heading === family ? [index] : []));
    const pupilsWith = (wanted) => shown.map((index) => pupils
      .filter((pupil) => wanted(pupil.exercises[index])).length);
    chart(place, family, "bar", shown.map((index) => exercises[index].exercise), [
      dataset("Alumnos que lo han hecho", pupilsWith((exercise) => exercise.done), 0),
      dataset("Sin errores ni saltos alguna vez",
        pupilsWith((exercise) => exercise.state === "clean"), 1),
    ], { scales: { y: { beginAtZero: true, max: pupils.length, ticks: { precision: 0 } } } });
  }
  document.getElementById("class").hidden = families.length === 0;
}

// The workbook of the sheets the module gave, dates as dates (a date that is
// no date is given as text). It is zipped in the page, without a Worker
// (zip-in-page.js); a class of 100 000 runs takes a few seconds.
async function downloadWorkbook() {
  const cell = (value) => {
    if (value === null) {
      return null;
    }
    if (typeof value === "object") {
      const [date, time] = value.date.split("T");
      const [year, month, dayOfMonth] = date.split("-").map(Number);
      const [hours, minutes, seconds] = time.split(":").map(Number);
      return { value: new Date(Date.UTC(year, month - 1, dayOfMonth, hours, minutes, seconds)), type: Date,
        format: "dd/mm/yyyy hh:mm" };
    }
    return { value, type: typeof value === "number" ? Number : String };
  };
  // write-excel-file sets landscape, frozen panes, colours and upright
  // names; it has no fitting to the page's width, no rows repeated on
  // printed pages and no filter, which the native workbook has.
  await writeExcelFile(sheets.map((sheet) => ({
    sheet: sheet.name,
    data: sheet.rows.map((row, r) => row.map((value, c) => {
      if (value !== null && typeof value === "object" && "background" in value) {
        const made = cell(value.value);
        return { ...made, backgroundColor: value.background, textColor: value.color, align: "center" };
      }
      const made = cell(value);
      if (made && r === 0) {
        const upright = sheet.uprightHeading > 0 && c > 0;
        return { ...made, fontWeight: "bold", backgroundColor: "#DDDDDD", wrap: true, alignVertical: "bottom",
          ...(upright ? { textRotation: 90, height: sheet.uprightHeading } : {}) };
      }
      return made;
    })),
    columns: sheet.widths.map((width) => ({ width })),
    orientation: "landscape",
    stickyRowsCount: 1,
    stickyColumnsCount: 1,
  }))).toFile(`informe-torvane2-${today()}.xlsx`);
  if (sheetsNote !== "") {
    status.textContent = `${shownStatus} ${sheetsNote}`;
  }
  document.documentElement.dataset.workbook = String(Date.now());
}
workbookButton.addEventListener("click", () => {
  downloadWorkbook().catch((error) => {
    console.error(error);
    status.textContent = `No se ha podido hacer el libro: ${error.message}`;
  });
});

async function show(files) {
  if (files.length === 0) {
    return;
  }
  status.textContent = "Leyendo…";
  for (const made of charts.splice(0)) {
    made.destroy();
  }
  document.getElementById("pupils").replaceChildren();
  document.getElementById("family-charts").replaceChildren();
  try {
    const read = await report(files);
    const { pupils, problems } = read;
    ({ sheets, sheetsNote } = read);
    const list = document.getElementById("problem-list");
    list.replaceChildren(...problems.map((problem) => element("li", problem)));
    document.getElementById("problems").hidden = problems.length === 0;
    workbookButton.hidden = pupils.length === 0;
    if (pupils.length > 0) {
      showHeading(read.summary);
      showGrid(pupils, read.summary);
    }
    showClass(pupils);
    readStateColours();
    for (const pupil of pupils) {
      showPupil(pupil);
    }
    const fileCount = files.length === 1 ? "1 fichero" : `${files.length} ficheros`;
    status.textContent = pupils.length === 0
      ? `${fileCount}: no hay resultados.`
      : `${fileCount}: ${pupils.length === 1 ? "1 alumno" : `${pupils.length} alumnos`}.`;
    shownStatus = status.textContent;
  } catch (error) {
    console.error(error);
    status.textContent = `No se han podido leer los ficheros: ${error.message}`;
  }
  document.documentElement.dataset.shown = String(Date.now());
}

picker.addEventListener("change", () => show([...picker.files]));
for (const name of ["dragenter", "dragover"]) {
  document.addEventListener(name, (event) => {
    event.preventDefault();
    drop.classList.add("over");
  });
}
document.addEventListener("dragleave", () => drop.classList.remove("over"));
document.addEventListener("drop", (event) => {
  event.preventDefault();
  drop.classList.remove("over");
  show([...event.dataTransfer.files]);
});
// Printed, each pupil's chart is drawn again at its size on paper, 9 cm wide
// and 1.2 cm and 0.34 cm a bar high (informe.css): the browser lays the page
// out for paper without telling Chart.js, whose canvas would keep its size on
// screen and run over the next pupil. Back on screen, as the window is.
const centimetre = 96 / 2.54;
window.addEventListener("beforeprint", () => charts.forEach((made) => {
  const box = made.canvas.parentElement;
  if (box.classList.contains("pupil-chart")) {
    const bars = Number(box.style.getPropertyValue("--bars")) || 1;
    made.resize(9 * centimetre, (1.2 + bars * 0.34) * centimetre);
  }
}));
window.addEventListener("afterprint", () => charts.forEach((made) => made.resize()));
