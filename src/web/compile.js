import { ofThisBuild, OtherBuild } from "./pieces.js";

// The program's WebAssembly, fetched and compiled. Streaming compilation
// needs the server to send the file as application/wasm, which many a
// school's web server and LMS do not know: where it is refused, the bytes
// already fetched are compiled instead. Resolves to null where the module
// cannot be had, the reason logged; a module of another build than the
// page's is refused (pieces.js).
export function compileProgram() {
  if (typeof WebAssembly !== "object") {
    return Promise.resolve(null);
  }
  // Its digest is checked here, on the bytes, and not by the fetch: a fetch
  // with an integrity would not take the page's preload of the same file.
  return fetch("torvane2.wasm", { credentials: "same-origin" }).then((response) => {
    if (!response.ok) {
      throw new Error(`torvane2.wasm: ${response.status}`);
    }
    const bytes = response.clone().arrayBuffer();
    const streamed = typeof WebAssembly.compileStreaming === "function"
      ? WebAssembly.compileStreaming(response)
      : Promise.reject(new TypeError("no streaming compilation"));
    return Promise.all([streamed.catch(() => bytes.then((buffer) => WebAssembly.compile(buffer))),
      bytes.then((buffer) => ofThisBuild("torvane2.wasm", buffer))]).then(([module]) => module);
  }).catch((error) => {
    // Of another build: the page loads again, as intended (pieces.js).
    (error instanceof OtherBuild ? console.info : console.error)("torvane2:", error);
    return null;
  });
}
