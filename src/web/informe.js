// The teachers' report page: results files dropped or picked are read by the
// program's own module (torvane2.js, not started), which gives the same
// report as `torvane2 --informe-csv`; Papa Parse reads that CSV back, and the
// page shows the class's heading, the class grid, a table and a chart per
// pupil, and a chart per family (Chart.js). The workbook it downloads holds
// the same sheets as `torvane2 --informe-xlsx`, written here by
// write-excel-file. Nothing leaves the browser.
import writeExcelFile from "write-excel-file/browser";

import { today } from "./today.js";

const status = document.getElementById("status");
const drop = document.getElementById("drop");
const picker = document.getElementById("files");
const workbookButton = document.getElementById("workbook-button");
const charts = [];
let sheets = [];

// The module's report functions, without the program (which would take
// the page for its screen).
const reporter = createTorvane({ noInitialRun: true });
reporter.catch((error) => {
  console.error(error);
  status.textContent = "No se ha podido cargar torvane2, que lee los ficheros (hay que abrir la página desde un "
    + "servidor web, no como fichero).";
});

async function report(files) {
  const module = await reporter;
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const pointer = module._malloc(bytes.length + 1);
    if (pointer === 0) {
      throw new Error(`${file.name}: el fichero es demasiado grande`);
    }
    module.HEAPU8.set(bytes, pointer);
    module.ccall("torvaneReportAddFile", null, ["string", "number", "number"], [file.name, pointer, bytes.length]);
    module._free(pointer);
  }
  const csv = module.ccall("torvaneReportCsv", "string", [], []);
  const problems = module.ccall("torvaneReportProblems", "string", [], []).split("\n").filter((line) => line);
  // A text that a spreadsheet would take for a formula comes with the
  // apostrophe that keeps it text there; it is taken off, as the native
  // reader's csvText does, so the page shows the name as it was given.
  const text = (value) => value.replace(/^'(?='*[=+\-@\t\r])/, "");
  return {
    rows: Papa.parse(csv, { header: true, skipEmptyLines: true, transform: text }).data,
    problems,
    sheets: JSON.parse(module.ccall("torvaneReportSheets", "string", [], [])),
    summary: JSON.parse(module.ccall("torvaneReportSummary", "string", [], [])),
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
// Minutes and seconds, as the terminal's report writes the time.
const duration = (seconds) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
// "2026-12-01T10:00:00" as a Spanish teacher writes the day, as the
// terminal's report does.
const day = (date) => (/^\d{4}-\d\d-\d\d/.test(date) ? `${date.slice(8, 10)}/${date.slice(5, 7)}/${date.slice(0, 4)}` : date);

// The state of each pupil's best run (the report's word for it), as the
// grid shows it: its class (for its colour) and what the legend says of it;
// its mark is the text report's (summary.marks).
const states = {
  "sin errores ni saltos": { name: "clean", legend: "hecho sin errores ni saltos" },
  "con errores o saltos": { name: "mistakes", legend: "hecho con errores o saltos" },
  saltado: { name: "skipped", legend: "saltado: todas sus páginas saltadas" },
  "sin hacer": { name: "not-done", legend: "sin hacer" },
};
const familyOf = (identifier) => identifier.replace(/-\d+$/, "");

function chart(container, name, type, labels, datasets, options = {}) {
  const box = element("div", undefined, "chart");
  const canvas = element("canvas");
  canvas.dataset.chart = name;
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", name);
  box.append(canvas);
  container.append(box);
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

// The class on one grid: pupils by the 28 exercises, family by family, each
// cell the pupil's best run of it.
function showGrid(rows, names, summary) {
  const exercises = rows.filter((row) => row.alumno === names[0]);
  const table = element("table", undefined, "grid");
  const head = table.createTHead();
  const families = head.insertRow();
  families.append(element("th", ""));
  for (const family of [...new Set(exercises.map((row) => familyOf(row.ejercicio_id)))]) {
    const cell = element("th", summary.families[family] ?? family);
    cell.colSpan = exercises.filter((row) => familyOf(row.ejercicio_id) === family).length;
    cell.scope = "colgroup";
    families.append(cell);
  }
  const numbers = head.insertRow();
  numbers.append(element("th", "Alumno"));
  for (const row of exercises) {
    const cell = element("th", row.ejercicio_id.replace(/^.*-/, ""));
    cell.title = row.ejercicio;
    cell.scope = "col";
    numbers.append(cell);
  }
  const body = table.createTBody();
  for (const name of names) {
    const line = body.insertRow();
    const label = element("th", name);
    label.scope = "row";
    line.append(label);
    for (const row of rows.filter((entry) => entry.alumno === name)) {
      const word = Object.prototype.hasOwnProperty.call(states, row.estado) ? row.estado : "sin hacer";
      const cell = element("td", summary.marks[word], `state-${states[word].name}`);
      cell.title = `${row.ejercicio}: ${row.estado}`;
      line.append(cell);
    }
  }
  const legend = element("ul", undefined, "legend");
  for (const [word, state] of Object.entries(states)) {
    const item = element("li");
    item.append(element("span", summary.marks[word], `state-${state.name}`), ` ${state.legend}`);
    legend.append(item);
  }
  document.getElementById("grid").replaceChildren(table, element("p", "Cada casilla, la mejor vez del alumno."), legend);
}

function showPupil(name, rows, scale) {
  const section = element("section", undefined, "pupil");
  section.setAttribute("aria-label", `Alumno: ${name}`);
  const done = rows.filter((row) => Number(row.veces) > 0);
  const left = rows.filter((row) => row.estado === "sin hacer" || row.estado === "saltado");
  const made = done.length - done.filter((row) => row.estado === "saltado").length;
  section.append(element("h2", `Alumno: ${name}`), element("p", `Ha hecho ${made} de ${rows.length} ejercicios.`));
  const table = element("table");
  const head = table.createTHead();
  const groups = head.insertRow();
  for (const [title, span] of [["", 3], ["La primera vez", 4], ["La última vez", 4], ["La mejor", 1], ["", 1]]) {
    const cell = element("th", title);
    cell.colSpan = span;
    groups.append(cell);
  }
  const titles = head.insertRow();
  for (const title of ["Familia", "Ejercicio", "Veces", "fecha", "errores", "saltos", "páginas", "fecha", "errores",
    "saltos", "páginas", "nota", "Tiempo"]) {
    titles.append(element("th", title));
  }
  const body = table.createTBody();
  let total = 0;
  for (const row of done) {
    const line = body.insertRow();
    line.append(element("td", row.familia), element("td", `${row.ejercicio} (${row.ejercicio_id})`),
      element("td", row.estado === "saltado" ? "saltado" : row.veces, "number"));
    for (const value of [day(row.primera_fecha), row.primeros_errores, row.primeros_saltos, row.primeras_paginas,
      day(row.ultima_fecha), row.ultimos_errores, row.ultimos_saltos, row.ultimas_paginas, row.mejor_nota,
      duration(Number(row.segundos))]) {
      line.append(element("td", value, "number"));
    }
    total += Number(row.segundos);
  }
  const totalLine = body.insertRow();
  totalLine.className = "total";
  const label = element("td", "En total");
  label.colSpan = 12;
  totalLine.append(label, element("td", duration(total), "number"));
  section.append(table);
  section.append(element("p", left.length === 0
    ? "Ha hecho todos los ejercicios."
    : `Sin hacer (${left.length}): ${left.map((row) => (row.estado === "saltado" ? `${row.ejercicio} (saltado)`
      : row.ejercicio)).join("; ")}.`, "not-done"));
  const place = element("div", undefined, "charts");
  section.append(place);
  // Every pupil's chart on the same scale, so that one skipped page does not
  // look like many.
  chart(place, `${name}: la última vez de cada ejercicio`, "bar", done.map((row) => row.ejercicio), [
    dataset("Errores", done.map((row) => Number(row.ultimos_errores)), 0),
    dataset("Páginas saltadas", done.map((row) => Number(row.ultimos_saltos)), 1),
  ], { scales: { y: { beginAtZero: true, max: scale, ticks: { precision: 0 } } } });
  document.getElementById("pupils").append(section);
}

// For each family, how many pupils have done each of its exercises, and
// how many have done it once without errors or skipped pages.
function showClass(rows, pupils) {
  const place = document.getElementById("family-charts");
  const families = [...new Set(rows.map((row) => row.familia))];
  for (const family of families) {
    const exercises = [...new Set(rows.filter((row) => row.familia === family).map((row) => row.ejercicio_id))];
    const of = (identifier) => rows.filter((row) => row.ejercicio_id === identifier);
    chart(place, family, "bar", exercises.map((identifier) => of(identifier)[0].ejercicio), [
      dataset("Alumnos que lo han hecho", exercises.map((identifier) => of(identifier)
        .filter((row) => Number(row.veces) > 0 && row.estado !== "saltado").length), 0),
      dataset("Sin errores ni saltos alguna vez", exercises.map((identifier) => of(identifier)
        .filter((row) => row.estado === "sin errores ni saltos").length), 1),
    ], { scales: { y: { beginAtZero: true, max: pupils, ticks: { precision: 0 } } } });
  }
  document.getElementById("class").hidden = families.length === 0;
}

// The workbook of the sheets the module gave, dates as dates.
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
  await writeExcelFile(sheets.map((sheet) => ({
    sheet: sheet.name,
    data: sheet.rows.map((row, r) => row.map((value) => {
      const made = cell(value);
      return made && r === 0 ? { ...made, fontWeight: "bold", backgroundColor: "#DDDDDD" } : made;
    })),
    columns: sheet.widths.map((width) => ({ width })),
    stickyRowsCount: 1,
    stickyColumnsCount: 1,
  }))).toFile(`informe-torvane2-${today()}.xlsx`);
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
    const { rows, problems } = read;
    sheets = read.sheets;
    const list = document.getElementById("problem-list");
    list.replaceChildren(...problems.map((problem) => element("li", problem)));
    document.getElementById("problems").hidden = problems.length === 0;
    const names = [...new Set(rows.map((row) => row.alumno))];
    workbookButton.hidden = names.length === 0;
    if (names.length > 0) {
      showHeading(read.summary);
      showGrid(rows, names, read.summary);
    }
    showClass(rows, names.length);
    const scale = Math.max(1, ...rows.map((row) => Math.max(Number(row.ultimos_errores) || 0,
      Number(row.ultimos_saltos) || 0)));
    for (const name of names) {
      showPupil(name, rows.filter((row) => row.alumno === name), scale);
    }
    const fileCount = files.length === 1 ? "1 fichero" : `${files.length} ficheros`;
    status.textContent = names.length === 0
      ? `${fileCount}: no hay resultados.`
      : `${fileCount}: ${names.length === 1 ? "1 alumno" : `${names.length} alumnos`}.`;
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
// Printed, the charts take the page's width.
window.addEventListener("beforeprint", () => charts.forEach((made) => made.resize()));
