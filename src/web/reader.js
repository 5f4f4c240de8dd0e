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

// The keys the answer box passes on to the program, as a terminal sends them.
const passedKeys = { Enter: "\r", Backspace: "\x7f", Escape: "\x1b", ArrowUp: "\x1b[A", ArrowDown: "\x1b[B",
  ArrowLeft: "\x1b[D", ArrowRight: "\x1b[C" };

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
  // go; live: the status region; send(bytes): keys for the program;
  // focusProgram(): gives the keys back to the grid's terminal.
  constructor({ container, rows, live, send, focusProgram }) {
    this.container = container;
    this.rowsElement = rows;
    this.live = live;
    this.focusProgram = focusProgram;
    // The answer box: a field's purpose labels it, what the program echoes
    // fills it, and each key goes to the program, which judges it.
    this.field = document.createElement("input");
    this.field.id = "reader-answer";
    this.field.type = "text";
    this.field.autocomplete = "off";
    this.field.spellcheck = false;
    this.field.addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.metaKey || event.altKey || event.key === "Tab") {
        return;
      }
      const bytes = passedKeys[event.key] ?? (event.key.length === 1 ? event.key : null);
      if (bytes !== null) {
        event.preventDefault();
        send(bytes);
      }
    });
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

  // Takes the keys into the answer box, where the page has one showing.
  focusField() {
    if (this.on && this.field.isConnected) {
      this.field.focus();
      return true;
    }
    return false;
  }

  draw() {
    const { thoughts, focus } = this.words;
    // The page's name: its heading, or else its first line (a menu's title,
    // an exercise's instruction).
    const named = thoughts.findIndex((thought) => thought.kind === "heading");
    const name = named >= 0 ? named : 0;
    const active = document.activeElement;
    const keysHere = active === this.field || active === document.body || active === null ||
      active?.classList?.contains("xterm-helper-textarea");
    const last = thoughts.length - 1;
    this.rowsElement.replaceChildren(...thoughts.map((thought, i) => {
      if (thought.kind === "field" && i === last) {
        // The field being answered: its purpose labels the box.
        const line = document.createElement("p");
        const label = document.createElement("label");
        label.htmlFor = this.field.id;
        label.textContent = thought.words;
        this.field.value = thought.typed;
        line.append(label, " ", this.field);
        return line;
      }
      const element = document.createElement(i === name ? "h1" : "p");
      element.textContent = thought.kind === "field" && thought.typed !== "" ?
        `${thought.words} ${thought.typed}` : thought.words;
      if (thought.kind === "option" && i === focus) {
        element.setAttribute("aria-current", "true");
      }
      return element;
    }));
    // The keys follow the page: into the box while there is one, back to
    // the program's terminal (menus, prompts of a key) when there is none.
    if (this.on && keysHere) {
      if (this.field.isConnected) {
        this.field.focus();
      } else if (active === this.field) {
        this.focusProgram();
      }
    }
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
