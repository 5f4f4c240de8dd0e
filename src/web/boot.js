// Loaded first: the program's WebAssembly is fetched and compiled while the
// rest of the page loads (page.js hands the compiled module to the program).
import { compileProgram } from "./compile.js";
import { pageRunning, reloadForPiece } from "./pieces.js";

window.torvaneCompiled = compileProgram();
// A page.js refused as of another build than the page (pieces.js) never
// runs: the page loads again, once. (An async script always runs before
// the page's load.)
window.addEventListener("load", () => {
  if (!pageRunning()) {
    reloadForPiece("page.js");
  }
});
