// What a screen reader is given of the page, when the pupil asks for it
// (the bar's switch, or ?lector=1): the page in words as the program says it
// (Module.page.words), never read back from the grid. The page's heading,
// its texts in reading order, a menu's options (the highlighted one marked
// as current) and the answer field with what it asks for, as HTML; and, in
// one status region, each new thing the program says, once and in order
// (a new page's words, "Incorrecto.", "Correcto.", the score). What is
// typed in the field is not repeated: the reader echoes keys itself.

// The status region keeps the last few things said, no more.
const keptAnnouncements = 3;

// The program's text of a page in words: "page focus", then a line
// "kind<TAB>words<TAB>typed" for each thought.
export function parseWords(text) {
  const [first, ...lines] = text.split("\n");
  const [page, focus] = first.split(" ").map(Number);
  const thoughts = lines.map((line) => {
    const [kind, words, typed] = line.split("\t");
    return { kind, words, typed: typed ?? "" };
  });
  return { page, focus, thoughts };
}

export class ScreenReader {
  // container: the element shown while on; rows: where the page's words
  // go; live: the status region.
  constructor({ container, rows, live }) {
    this.container = container;
    this.rowsElement = rows;
    this.live = live;
    this.on = false;
    this.words = { page: -1, focus: -1, thoughts: [] };
    this.saidPage = -1;
    this.saidCount = 0;  // the thoughts of the page already said
  }

  switchTo(on) {
    this.on = on;
    this.container.hidden = !on;
    this.live.replaceChildren();
    if (on) {
      this.draw();
    }
  }

  // The program's page in words, as it stands whenever it changes.
  show(text) {
    this.words = parseWords(text);
    if (this.on) {
      this.draw();
      this.speak();
    }
  }

  // Words the grid does not show are in the page's words already.
  announce() {}

  dispose() {
    this.switchTo(false);
  }

  draw() {
    const { thoughts, focus } = this.words;
    // The page's name: its heading, or else its first line (a menu's title,
    // an exercise's instruction).
    const named = thoughts.findIndex((thought) => thought.kind === "heading");
    const name = named >= 0 ? named : 0;
    this.rowsElement.replaceChildren(...thoughts.map((thought, i) => {
      const element = document.createElement(i === name ? "h1" : "p");
      element.textContent = thought.kind === "field" && thought.typed !== "" ?
        `${thought.words} ${thought.typed}` : thought.words;
      if (thought.kind === "option" && i === focus) {
        element.setAttribute("aria-current", "true");
      }
      return element;
    }));
  }

  // Each thought of the page once: on a new page all of them, afterwards
  // only those that came after, the fields' purposes left to the field.
  speak() {
    const { page, thoughts } = this.words;
    if (page !== this.saidPage) {
      this.saidPage = page;
      this.saidCount = 0;
    }
    const fresh = thoughts.slice(this.saidCount).filter((thought) => thought.kind !== "field");
    this.saidCount = thoughts.length;
    if (fresh.length > 0) {
      this.say(fresh.map((thought) => thought.words).join(" "));
    }
  }

  say(words) {
    const said = document.createElement("p");
    said.textContent = words;
    this.live.append(said);
    while (this.live.childElementCount > keptAnnouncements) {
      this.live.firstElementChild.remove();
    }
  }
}
