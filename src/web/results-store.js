// The results of this browser: each finished exercise's line, the same CSV
// line as the native results file writes, kept in the browser's storage
// until "Borrar", and downloaded as that file with "Descargar resultados".
// The page gives it its two buttons and, once activated, every result.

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

export class ResultsStore {
  constructor({ download, clear, storage = browserStorage() }) {
    this.download = download;
    this.clear = clear;
    this.storage = storage;
    this.listeners = [];
  }

  // The file's text so far: its header and a line per result.
  text() {
    return this.storage.getItem(resultsKey) ?? "";
  }

  activate(page) {
    const subscription = page.onResult(({ header, line }) => {
      const kept = this.text();
      this.storage.setItem(resultsKey, (kept === "" ? header : kept) + line);
    });
    const download = () => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([this.text()], { type: "text/csv;charset=utf-8" }));
      link.download = "resultados-torvane2.csv";
      link.click();
      URL.revokeObjectURL(link.href);
    };
    const clear = () => {
      if (window.confirm("¿Borrar los resultados guardados en este navegador?")) {
        this.storage.removeItem(resultsKey);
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
