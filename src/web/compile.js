// The program's WebAssembly, fetched and compiled. Streaming compilation
// needs the server to send the file as application/wasm, which many a
// school's web server and LMS do not know: where it is refused, the bytes
// already fetched are compiled instead. Resolves to null where the module
// cannot be had, the reason logged.
export function compileProgram() {
  if (typeof WebAssembly !== "object") {
    return Promise.resolve(null);
  }
  return fetch("torvane2.wasm", { credentials: "same-origin" }).then((response) => {
    if (!response.ok) {
      throw new Error(`torvane2.wasm: ${response.status}`);
    }
    const bytes = response.clone();
    const streamed = typeof WebAssembly.compileStreaming === "function"
      ? WebAssembly.compileStreaming(response)
      : Promise.reject(new TypeError("no streaming compilation"));
    return streamed.catch(() => bytes.arrayBuffer().then((buffer) => WebAssembly.compile(buffer)));
  }).catch((error) => {
    console.error("torvane2:", error);
    return null;
  });
}
