// The site's stylesheets and font, in forms that no server's file type can
// refuse. A browser applies a <link>ed stylesheet only when the server calls
// it text/css, and many an LMS's file store calls whatever it does not know
// application/octet-stream; the pages' own stylesheets are written into them
// when the site is built (tools/site-page.mjs), and these are for what a
// page loads later. Both are fetched as bytes, whatever their type, and
// handed to the browser as its own: a <style> (the policy's style-src
// 'unsafe-inline') and a FontFace made from the font's bytes.

import { integrityOf } from "./pieces.js";

// Only as the page's build has it (pieces.js), where the page says.
async function fetched(name) {
  const response = await fetch(name, { credentials: "same-origin", integrity: integrityOf(name) });
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  return response;
}

// Applies the site's stylesheet `name`; resolves once it applies.
export async function addStyleSheet(name) {
  const style = document.createElement("style");
  style.dataset.name = name;
  style.textContent = await (await fetched(name)).text();
  document.head.append(style);
}

// Makes the site's font file `name` the font `family` of every page text;
// resolves once it can be drawn.
export async function addFont(family, name) {
  const face = new FontFace(family, await (await fetched(name)).arrayBuffer());
  document.fonts.add(await face.load());
}
