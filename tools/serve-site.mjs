// Serves the web build's folder on 127.0.0.1 only: `make serve`, and the
// browser tests. Any static web server does the same job for a school.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const siteTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// The table of file types of an LMS's file store that knows only pages and
// scripts, and calls everything else (stylesheets, fonts, WebAssembly)
// application/octet-stream: the site starts and looks right whatever a
// server calls its files.
export const lmsTypes = Object.fromEntries(Object.keys(siteTypes).map((extension) => [extension,
  { ".html": "text/html", ".js": "application/x-javascript" }[extension] ?? "application/octet-stream"]));

// Starts serving folder; resolves to the server once it listens (port 0:
// any free port, read back from server.address().port). `types` names each
// extension's Content-Type; a file of another extension is not served.
export function serveSite(folder, port = 0, types = siteTypes) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch {
      path = "";
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const type = types[extname(file)];
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    if (!file.startsWith(root + sep) || type === undefined) {
      response.writeHead(404).end();
      return;
    }
    try {
      // The Brotli or gzip form beside the file, when the browser takes it.
      const accepted = String(request.headers["accept-encoding"] ?? "");
      const headers = { "Content-Type": type, "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
      let sent = file;
      for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (sent === file && new RegExp(`\\b${encoding}\\b`).test(accepted) &&
            (await stat(file + suffix).catch(() => null)) !== null) {
          sent = file + suffix;
          headers["Content-Encoding"] = encoding;
        }
      }
      // Revalidated, not sent again: the offline worker's first fill asks
      // for what the page has just loaded.
      const { size, mtimeMs } = await stat(sent);
      headers.ETag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}"`;
      if (request.headers["if-none-match"] === headers.ETag) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(sent);
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? "build-web/site";
  const port = Number(process.argv[3] ?? 8080);
  const server = await serveSite(folder, port);
  console.log(`torvane2: http://127.0.0.1:${server.address().port}/ (Ctrl-C para parar / to stop)`);
}
