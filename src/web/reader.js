// What a screen reader is given of the page, when the pupil asks for it
// (the bar's switch, or ?lector=1): the page in words as the program says it
// (Module.page.words), never read back from the grid. The page's heading,
// its texts in reading order, a menu's options (the highlighted one marked
// as current) and one answer box named after where the pupil acts, as HTML;
// and, in one status region, each new thing the program says, once and in
// order (a new page's words, a field's purpose, "Incorrecto.", "Correcto.",
// the score, the option an arrow moves to). What is typed in the box is not
// repeated: the reader echoes keys itself. A script of its own, which the
// page loads when the words are first asked for (TorvaneReader).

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
    // The answer box, the last line of every page in words, where the keys
    // go while the words show: a text box, so that a screen reader passes
    // each key on to the page. It is labelled by where the pupil acts (a
    // field's purpose, or the prompt of a key); what the program echoes
    // fills it; each key goes to the program, which judges it. The box
    // stays from page to page, and so does the focus in it: a screen reader
    // is not sent back to it with every key.
    this.field = document.createElement("input");
    this.field.id = "reader-answer";
    this.field.type = "text";
    this.field.autocomplete = "off";
    this.field.spellcheck = false;
    this.label = document.createElement("label");
    this.label.htmlFor = this.field.id;
    this.fieldLine = document.createElement("p");
    this.fieldLine.append(this.label, " ", this.field);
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
    // A system keyboard that names no key (a phone's, a dictation, an input
    // method) puts its text in the box instead: the text goes to the
    // program, a composed word once it is done, and the box shows again
    // only what the program has echoed.
    this.echoed = "";
    this.field.addEventListener("input", (event) => {
      if (event.isComposing) {
        return;
      }
      if (event.inputType === "insertText" && event.data) {
        send(event.data);
      } else if (event.inputType === "deleteContentBackward") {
        send("\x7f");
      }
      this.field.value = this.echoed;
    });
    this.field.addEventListener("compositionend", (event) => {
      if (event.data) {
        send(event.data);
      }
      this.field.value = this.echoed;
    });
    this.on = false;
    this.words = { page: -1, focus: -1, thoughts: [] };
    this.shown = [];  // the lines shown: { key, element } for each
    this.saidPage = -1;
    this.saidCount = 0;  // the thoughts of the page already said
    this.saidFocus = -1;  // the highlighted option last said
  }

  switchTo(on) {
    const hadKeys = document.activeElement === this.field;
    this.on = on;
    this.container.hidden = !on;
    this.live.replaceChildren();
    if (on) {
      // Switched on in the middle of a page: the whole page is said.
      this.draw();
      this.saidPage = -1;
      this.speak(true);
    } else if (hadKeys) {
      this.focusProgram();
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

  // Whether the system's own keyboard may come up for the box: not while
  // the page's on-screen keyboard shows, as for the grid.
  useSystemKeyboard(wanted) {
    this.field.inputMode = wanted ? "text" : "none";
  }

  // Takes the keys into the answer box while the words show.
  focusField() {
    if (this.on && this.field.isConnected) {
      if (document.activeElement !== this.field) {
        this.field.focus();
      }
      return true;
    }
    return false;
  }

  // Where the pupil acts, which names the answer box: in a menu its prompt
  // (the first text after its options), else the page's last line when it
  // is the field being answered or a prompt of a key (a text); -1 where
  // there is none (a page still being drawn: the box is named after the
  // program).
  static actsAt(thoughts, focus) {
    if (thoughts[focus]?.kind === "option") {
      let lastOption = focus;
      thoughts.forEach((thought, i) => {
        if (thought.kind === "option") {
          lastOption = i;
        }
      });
      const prompt = thoughts.findIndex((thought, i) => i > lastOption && thought.kind === "text");
      if (prompt >= 0) {
        return prompt;
      }
    }
    const last = thoughts.length - 1;
    return last >= 0 && (thoughts[last].kind === "field" || thoughts[last].kind === "text") ? last : -1;
  }

  draw() {
    const { thoughts, focus } = this.words;
    // The page's name: its heading, or else its first line (a menu's title,
    // an exercise's instruction).
    const named = thoughts.findIndex((thought) => thought.kind === "heading");
    const name = named >= 0 ? named : 0;
    const acts = ScreenReader.actsAt(thoughts, focus);
    // Said by the box's label where it is the last line; otherwise a line
    // of its own that names the box.
    const inLabel = acts >= 0 && acts === thoughts.length - 1;
    const lines = inLabel ? thoughts.slice(0, acts) : thoughts;
    // Each line is made once and kept while it says the same, so that what
    // has not changed is not replaced under a screen reader's cursor (a
    // menu's option stays when the highlight moves on or off it).
    const shown = lines.map((thought, i) => {
      const words = thought.kind === "field" && thought.typed !== "" ? `${thought.words} ${thought.typed}` : thought.words;
      const tag = i === name ? "h1" : "p";
      const key = `${tag}\t${words}`;
      const kept = this.shown[i];
      const line = kept !== undefined && kept.key === key ? kept : { key, element: document.createElement(tag) };
      if (line !== kept) {
        line.element.textContent = words;
      }
      if (thought.kind === "option" && i === focus) {
        line.element.setAttribute("aria-current", "true");
      } else {
        line.element.removeAttribute("aria-current");
      }
      if (i === acts) {
        line.element.id = "reader-prompt";
      } else {
        line.element.removeAttribute("id");
      }
      return line;
    });
    this.shown = shown;
    const wanted = [...shown.map((line) => line.element), this.fieldLine];
    const keep = new Set(wanted);
    for (const child of [...this.rowsElement.children]) {
      if (!keep.has(child)) {
        child.remove();
      }
    }
    // What is kept stands in order already; only new lines go in.
    wanted.forEach((element, i) => {
      const there = this.rowsElement.children[i];
      if (there !== element) {
        this.rowsElement.insertBefore(element, there ?? null);
      }
    });
    if (acts >= 0 && !inLabel) {
      this.field.setAttribute("aria-labelledby", "reader-prompt");
      this.label.hidden = true;
    } else {
      this.field.removeAttribute("aria-labelledby");
      this.label.hidden = false;
      const label = inLabel ? thoughts[acts].words : "torvane2";
      if (this.label.textContent !== label) {
        this.label.textContent = label;
      }
    }
    this.echoed = acts >= 0 && thoughts[acts].kind === "field" ? thoughts[acts].typed : "";
    if (this.field.value !== this.echoed) {
      this.field.value = this.echoed;
    }
    // The keys go into the box, unless the pupil has taken them elsewhere
    // (the bar, the on-screen keyboard).
    const active = document.activeElement;
    if (this.on && (active === document.body || active === null ||
        active?.classList?.contains("xterm-helper-textarea"))) {
      this.field.focus();
    }
  }

  // Each thought of the page once: on a new page all of them, afterwards
  // only those that came after (a field's purpose too: where the answer
  // goes, and for what); and a menu's highlighted option whenever it moves,
  // which is what the arrows do (the program's words say which one is lit
  // as the menu opens; switched on later, the page says which one is now).
  speak(switchedOn = false) {
    const { page, focus, thoughts } = this.words;
    if (page !== this.saidPage) {
      this.saidPage = page;
      this.saidCount = 0;
      this.saidFocus = -1;
    }
    const fresh = thoughts.slice(this.saidCount).map((thought) => thought.words);
    this.saidCount = thoughts.length;
    const option = thoughts[focus];
    if (option?.kind === "option" && focus !== this.saidFocus) {
      if (switchedOn) {
        fresh.push(`Ahora está seleccionada la opción ${option.words}.`);
      } else if (this.saidFocus >= 0) {
        fresh.push(option.words);
      }
      this.saidFocus = focus;
    }
    if (fresh.length > 0) {
      this.say(fresh.join(" "));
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
