// Loaded first: the program's WebAssembly is fetched and compiled while the
// rest of the page loads (page.js hands the compiled module to the program).
import { compileProgram } from "./compile.js";

window.torvaneCompiled = compileProgram();
