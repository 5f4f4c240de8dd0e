// The results of this browser: each finished exercise's line, the same CSV
// line as the native results file writes, kept in the browser's storage
// until "Borrar", and downloaded as that file with "Descargar resultados".
// The page gives it its two buttons and, once activated, every result.

export const resultsKey = "torvane2.resultados";

export class ResultsStore {
  constructor({ download, clear, storage = window.localStorage }) {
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
      try {
        this.storage.setItem(resultsKey, (kept === "" ? header : kept) + line);
      } catch (error) {
        console.warn("torvane2: the result could not be kept:", error);
      }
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
