// The teachers' report page: results files dropped or picked are read by the
// program's own module (torvane2.js, not started), which gives the same
// report as `torvane2 --informe-csv`; Papa Parse reads that CSV back, and the
// page shows it as a table and a chart per pupil and a chart per family for
// the class (Chart.js). Nothing leaves the browser.

const status = document.getElementById("status");
const drop = document.getElementById("drop");
const picker = document.getElementById("files");
const charts = [];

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
  return { rows: Papa.parse(csv, { header: true, skipEmptyLines: true, transform: text }).data, problems };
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

function showPupil(name, rows) {
  const section = element("section", undefined, "pupil");
  section.append(element("h2", `Alumno: ${name}`));
  const done = rows.filter((row) => Number(row.veces) > 0);
  const notDone = rows.filter((row) => Number(row.veces) === 0);
  const table = element("table");
  const head = table.createTHead().insertRow();
  for (const title of ["Familia", "Ejercicio", "Veces", "Último: errores", "Último: saltos", "Mejor: errores",
    "Mejor: saltos", "Tiempo"]) {
    head.append(element("th", title));
  }
  const body = table.createTBody();
  let total = 0;
  for (const row of done) {
    const line = body.insertRow();
    line.append(element("td", row.familia), element("td", `${row.ejercicio} (${row.ejercicio_id})`));
    for (const value of [row.veces, row.ultimos_errores, row.ultimos_saltos, row.mejores_errores,
      row.mejores_saltos, duration(Number(row.segundos))]) {
      line.append(element("td", value, "number"));
    }
    total += Number(row.segundos);
  }
  const totalLine = body.insertRow();
  totalLine.className = "total";
  const label = element("td", "En total");
  label.colSpan = 7;
  totalLine.append(label, element("td", duration(total), "number"));
  section.append(table);
  section.append(element("p", notDone.length === 0
    ? "Ha hecho todos los ejercicios."
    : `Sin hacer (${notDone.length}): ${notDone.map((row) => row.ejercicio).join("; ")}.`, "not-done"));
  const place = element("div", undefined, "charts");
  section.append(place);
  chart(place, `${name}: la última vez de cada ejercicio`, "bar", done.map((row) => row.ejercicio), [
    dataset("Errores", done.map((row) => Number(row.ultimos_errores)), 0),
    dataset("Páginas saltadas", done.map((row) => Number(row.ultimos_saltos)), 1),
  ]);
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
        .filter((row) => Number(row.veces) > 0).length), 0),
      dataset("Sin errores ni saltos alguna vez", exercises.map((identifier) => of(identifier)
        .filter((row) => Number(row.veces) > 0 && row.mejores_errores === "0" && row.mejores_saltos === "0")
        .length), 1),
    ], { scales: { y: { beginAtZero: true, max: pupils, ticks: { precision: 0 } } } });
  }
  document.getElementById("class").hidden = families.length === 0;
}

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
    const { rows, problems } = await report(files);
    const list = document.getElementById("problem-list");
    list.replaceChildren(...problems.map((problem) => element("li", problem)));
    document.getElementById("problems").hidden = problems.length === 0;
    const names = [...new Set(rows.map((row) => row.alumno))];
    showClass(rows, names.length);
    for (const name of names) {
      showPupil(name, rows.filter((row) => row.alumno === name));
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
