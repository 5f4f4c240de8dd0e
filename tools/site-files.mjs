// The files of the site that belong to the teachers' report page alone
// (informe.html, its module, torvane2-informe.js and .wasm, and the
// libraries only it loads): the pupil's offline cache and the LMS package
// leave them out.
export const reportPageFile = /^(informe\.|torvane2-informe\.|chart\.|LICENSE\.(chart|write-excel-file|fflate)\.)/;

// The program's catalogue of exercises as its node build prints it
// (src/web/catalogue_main.cpp): one exercise a line, its identifier, its
// family and its title, between tabs.
export function readCatalogue(text) {
  return text.trimEnd().split("\n").map((line) => {
    const [identifier, family, title] = line.split("\t");
    return { identifier, family, title };
  });
}

// A page whose <html> names these exercises, as the LMS adapter reads them
// (data-exercises, identifiers between blanks), instead of any it named.
export function withExercises(html, identifiers) {
  for (const identifier of identifiers) {
    if (!/^[a-z]+-\d+$/.test(identifier)) {
      throw new Error(`"${identifier}" is not an exercise's identifier`);
    }
  }
  const cleared = html.replace(/(<html[^>]*?) data-exercises="[^"]*"/, "$1");
  const named = cleared.replace(/<html\b/, `<html data-exercises="${identifiers.join(" ")}"`);
  if (named === cleared) {
    throw new Error("the page has no <html> element");
  }
  return named;
}
