// What a screen reader is given of the page, when the pupil asks for it
// (the bar's switch, or ?lector=1): the grid's rows as words, without the
// frame's box lines and the blocks and shades the pages are drawn with, and,
// in a live region, what a sighted pupil sees change once the program waits
// (a new page, a prompt, " CORRECTO ", the score), with the words the
// program says of what the grid does not show ("incorrecto"). Typing in the
// field is not repeated: the reader echoes keys itself.

// Box lines (U+2500-257F), blocks and shades (U+2580-259F) and the black
// square (U+25A0) draw the pages; they are not words.
const drawing = /[\u2500-\u25A0]/g;

// A row of the grid as the words it shows.
export function wordsOf(row) {
  return row.replace(drawing, " ").replace(/\s+/g, " ").trim();
}

// How long the page must stand still before it is read: the title and the
// pages' animations draw several frames in a row.
const settleMs = 250;
// The live region keeps the last few things said, no more.
const keptAnnouncements = 3;

export class ScreenReader {
  // term: the xterm.js terminal; rows and live: the page's elements for the
  // rows and the live region, inside a container that is hidden while off.
  constructor(term, { container, rows, live }) {
    this.term = term;
    this.container = container;
    this.rowsElement = rows;
    this.live = live;
    this.on = false;
    this.timer = null;
    this.lastRows = [];
    this.lastCursorRow = -1;
  }

  switchTo(on) {
    this.on = on;
    this.container.hidden = !on;
    clearTimeout(this.timer);
    this.live.replaceChildren();
    if (on) {
      this.lastRows = [];
      this.lastCursorRow = -1;
      this.read(false);
    }
  }

  // The program has drawn and waits: the page is read once it settles.
  frameShown() {
    if (!this.on) {
      return;
    }
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.term.write("", () => this.read(true)), settleMs);
  }

  // Words the program says about a moment the grid does not show.
  announce(words) {
    if (this.on) {
      this.say(words);
    }
  }

  dispose() {
    clearTimeout(this.timer);
    this.switchTo(false);
  }

  read(speak) {
    const buffer = this.term.buffer.active;
    const rows = [];
    for (let y = 0; y < this.term.rows; ++y) {
      rows.push(wordsOf(buffer.getLine(y)?.translateToString(true) ?? ""));
    }
    const cursorRow = buffer.cursorY;
    this.rowsElement.replaceChildren(...rows.filter((words) => words !== "").map((words) => {
      const line = document.createElement("p");
      line.textContent = words;
      return line;
    }));
    if (speak) {
      // What changed, but for the row being typed in, whose echo the reader
      // has already said.
      const changed = rows.filter((words, y) => words !== "" && words !== this.lastRows[y] &&
        !(y === cursorRow && y === this.lastCursorRow));
      if (changed.length > 0) {
        this.say(changed.join(". "));
      }
    }
    this.lastRows = rows;
    this.lastCursorRow = cursorRow;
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
