// Loaded first: the program's WebAssembly is fetched and compiled while the
// rest of the page loads (page.js hands the compiled module to the program).
"use strict";

window.torvaneCompiled =
  typeof WebAssembly === "object" && typeof WebAssembly.compileStreaming === "function"
    ? WebAssembly.compileStreaming(fetch("torvane2.wasm", { credentials: "same-origin" })).catch(() => null)
    : Promise.resolve(null);
