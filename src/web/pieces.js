// The page's pieces (its scripts, the program's WebAssembly, its font, what
// it loads later) belong to one build of the site. The site's last build
// step (tools/finish-site.mjs) writes each piece's digest into the pupil's
// page: as the `integrity` of its <script> and preload tags, which the
// browser checks itself, and, for what the page fetches by name, in
// <html data-integrity> ("NAME DIGEST" pairs between blanks). A piece of
// another build (the site updated while an offline worker of the old one
// still served the page, or a browser's cache holding an older file) is
// then refused instead of being run with pieces it does not match, and the
// page reloads once, which brings one build whole.

// The digest the page expects of its piece `name`, or "" (no check) where
// the page names none.
export function integrityOf(name) {
  const listed = (document.documentElement.dataset.integrity ?? "").split(" ");
  for (let at = 0; at + 1 < listed.length; at += 2) {
    if (listed[at] === name) {
      return listed[at + 1];
    }
  }
  for (const element of document.querySelectorAll("script[src]")) {
    if (element.getAttribute("src") === name) {
      return element.integrity;
    }
  }
  return "";
}

// A piece found to be of another build than the page: no fault of the
// page's, which then loads again (reloadForPiece).
export class OtherBuild extends Error {}

// Resolves once the bytes `buffer` of the piece `name` are shown to be of
// the page's build, and fails (OtherBuild) where they are not. Where the browser cannot
// make a digest (a page not served over HTTPS), or the page names none, the
// bytes are taken as they are.
export async function ofThisBuild(name, buffer) {
  const wanted = integrityOf(name);
  const digest = wanted.match(/^sha384-(.+)$/);
  if (digest === null || typeof crypto !== "object" || crypto.subtle === undefined) {
    return;
  }
  const made = new Uint8Array(await crypto.subtle.digest("SHA-384", buffer));
  if (btoa(String.fromCharCode(...made)) !== digest[1]) {
    throw new OtherBuild(`${name} is not of this page's build`);
  }
}

// page.js marks the page once it runs, so that boot.js can tell a page
// whose page.js was refused.
export function markPageRunning() {
  document.documentElement.dataset.pageRunning = "";
}

export function pageRunning() {
  return document.documentElement.dataset.pageRunning !== undefined;
}

const reloadedFor = "torvane2-reloaded-for";

// Reloads the page because its piece `name` could not be had as the page
// expects it: first the site is asked for that file again, past the
// browser's cache, so that the reload brings the site as it is now. Only
// once for the same piece expected the same way: resolves to false (nothing
// done) where that reload has been tried already in this tab, or where the
// browser keeps nothing for the tab, and the page then goes on as it can.
export async function reloadForPiece(name) {
  const wanted = `${name} ${integrityOf(name)}`;
  try {
    if (window.sessionStorage.getItem(reloadedFor) === wanted) {
      return false;
    }
    window.sessionStorage.setItem(reloadedFor, wanted);
  } catch {
    return false;
  }
  // As intended, and so no warning: the page is of a build the site has
  // left, and the reload brings the site's own.
  console.info(`torvane2: ${name} is not of this page's build; the page loads again`);
  await fetch(name, { cache: "reload", credentials: "same-origin" }).catch(() => {});
  window.location.reload();
  return true;
}
