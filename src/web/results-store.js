// The results of this browser: each finished exercise's line, the same CSV
// line as the native results file writes, kept in the browser's storage
// until "Borrar resultados", and downloaded as that file with "Descargar resultados".
// The page gives it its two buttons and, once activated, every result.

import { today } from "./today.js";

// What the first pages kept: the file's text alone, taken over below.
export const resultsKey = "torvane2.resultados";

// The browser's storage, or, where the browser refuses it (storage turned
// off, a frame of another site under strict privacy settings), a stand-in
// that keeps things for as long as the page is open. A write the browser
// refuses (its storage full) is said on the console, and the page goes on.
export function browserStorage() {
  try {
    const storage = window.localStorage;
    storage.getItem(resultsKey);
    return {
      getItem: (key) => storage.getItem(key),
      setItem: (key, value) => {
        try {
          storage.setItem(key, value);
        } catch (error) {
          console.warn(`torvane2: ${key} could not be kept:`, error);
        }
      },
      removeItem: (key) => storage.removeItem(key),
    };
  } catch (error) {
    console.warn("torvane2: no storage in this browser; results are kept only while the page is open");
    const kept = new Map();
    return {
      getItem: (key) => kept.get(key) ?? null,
      setItem: (key, value) => kept.set(key, String(value)),
      removeItem: (key) => kept.delete(key),
    };
  }
}

// The results kept, pupil by pupil: the results file's header, and each
// line with the pupil it names. A browser shared by several pupils keeps
// them apart: each downloads and clears only their own. What an older page
// kept (the file's text alone) is taken over, its lines under no name.
export const pupilsKey = "torvane2.resultados-por-alumno";

function readKept(storage) {
  try {
    const kept = JSON.parse(storage.getItem(pupilsKey) ?? "null");
    if (kept && typeof kept.header === "string" && Array.isArray(kept.lines)) {
      return kept;
    }
  } catch (error) {
    // Not ours: begun afresh.
  }
  const older = storage.getItem(resultsKey) ?? "";
  const [header = "", ...lines] = older.split("\n").filter((line) => line !== "");
  return { header: header === "" ? "" : `${header}\n`, lines: lines.map((line) => ({ pupil: "", line: `${line}\n` })) };
}

export class ResultsStore {
  // download and clear: the bar's buttons; pupil(): the name in the bar.
  constructor({ download, clear, pupil, storage = browserStorage() }) {
    this.download = download;
    this.clear = clear;
    this.pupil = pupil;
    this.storage = storage;
    this.listeners = [];
  }

  // What is kept, written back in the form this page keeps it.
  keep(kept) {
    this.storage.setItem(pupilsKey, JSON.stringify(kept));
    this.storage.removeItem(resultsKey);
  }

  activate(page) {
    // Each line with its pupil, and the pupil's name as a file name (the
    // program's own rule, as the class folder's files are named).
    const subscription = page.onResult(({ header, line, pupil, fileName }) => {
      const kept = readKept(this.storage);
      kept.header = header;
      kept.lines.push({ pupil, fileName, line });
      this.keep(kept);
    });
    // The pupil's own file: the header and that pupil's lines.
    const download = () => {
      const pupil = this.pupil();
      const { header, lines } = readKept(this.storage);
      const own = lines.filter((entry) => entry.pupil === pupil);
      if (own.length === 0) {
        window.alert(pupil === "" ? "No hay resultados sin nombre en este navegador."
          : `No hay resultados de ${pupil} en este navegador.`);
        return;
      }
      const text = header + own.map((entry) => entry.line).join("");
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/csv;charset=utf-8" }));
      link.download = `resultados-${own.at(-1)?.fileName || "alumno"}-${today()}.csv`;
      link.click();
      URL.revokeObjectURL(link.href);
    };
    const clear = () => {
      const pupil = this.pupil();
      const whose = pupil === "" ? "sin nombre" : `de ${pupil}`;
      if (window.confirm(`¿Borrar los resultados ${whose} guardados en este navegador?`)) {
        const kept = readKept(this.storage);
        kept.lines = kept.lines.filter((entry) => entry.pupil !== pupil);
        this.keep(kept);
      }
    };
    this.download.addEventListener("click", download);
    this.clear.addEventListener("click", clear);
    this.listeners = [subscription, { dispose: () => this.download.removeEventListener("click", download) },
      { dispose: () => this.clear.removeEventListener("click", clear) }];
  }

  dispose() {
    for (const listener of this.listeners.splice(0)) {
      listener.dispose();
    }
  }
}
