// The program's first frames, drawn before xterm.js has come: the bytes the
// program's renderer sends (its ANSI output) kept on a grid of 80x25 cells
// and shown in a <pre> of coloured runs. xterm.js is the page's biggest
// script and not needed to show the title, so on a slow link it comes after
// the title's first glyph; once it is in, the page replays every byte
// written so far into it and the terminal takes the <pre>'s place, cell for
// cell (the browser tests compare the two).
//
// What the grid understands is what the renderer writes for the page:
// cursor moves (CUP, CUU, CUD, CUF, CUB, CHA, VPA), erases (ED, EL, ECH),
// attributes (SGR: bold, underline, blink, reverse, the 24-bit and the
// sixteen colours, their resets), carriage return, line feed and
// backspace. Any other sequence is read whole and left unapplied, so it
// never shows as text.
export const columns = 80;
export const rows = 25;

// The text mode's sixteen colours, by colour number, as 0xRRGGBB; a
// terminal's default colours are the text mode's grey on black.
const textRgb = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
// ANSI's colour order (red, green, yellow, blue) in the text mode's numbers.
const textOfAnsi = [0, 4, 2, 6, 1, 5, 3, 7];
const defaultForeground = 0xaaaaaa;
const defaultBackground = 0x000000;

const hex = (rgb) => `#${rgb.toString(16).padStart(6, "0")}`;

function blankCell(attributes) {
  return { character: 32, ...attributes };
}

export class FirstFrames {
  constructor() {
    this.decoder = new TextDecoder();
    this.attributes = { foreground: defaultForeground, background: defaultBackground,
      bold: false, underline: false, blink: false, reverse: false };
    this.grid = Array.from({ length: rows * columns }, () => blankCell(this.attributes));
    this.column = 0;
    this.row = 0;
    this.pending = "";  // an escape sequence cut between two writes
    this.pre = null;
    this.drawQueued = false;
    this.onDrawn = null;
  }

  // Shows the grid in `room`, at `fontSize` pixels in `fontFamily`, with
  // the cell DejaVu Sans Mono has (0.602 of the size wide, 1.164 high) as
  // xterm.js lays it out; onDrawn(hasGlyph) is called after each frame the
  // browser paints.
  show(room, fontSize, fontFamily, onDrawn) {
    const pre = document.createElement("pre");
    pre.id = "first-frames";
    pre.setAttribute("aria-hidden", "true");
    Object.assign(pre.style, { margin: "0", font: `${fontSize}px ${fontFamily}`,
      lineHeight: `${(fontSize * 1.164).toFixed(2)}px`, color: hex(defaultForeground),
      background: hex(defaultBackground), whiteSpace: "pre", overflow: "hidden" });
    room.append(pre);
    this.pre = pre;
    this.onDrawn = onDrawn;
    this.queueDraw();
  }

  // Takes the program's bytes (a Uint8Array, UTF-8).
  write(bytes) {
    const text = this.pending + this.decoder.decode(bytes, { stream: true });
    this.pending = "";
    let i = 0;
    while (i < text.length) {
      const code = text.codePointAt(i);
      if (code === 0x1b) {
        const end = this.sequence(text, i);
        if (end < 0) {
          this.pending = text.slice(i);
          break;
        }
        i = end;
        continue;
      }
      i += code > 0xffff ? 2 : 1;
      if (code === 0x0d) {
        this.column = 0;
      } else if (code === 0x0a) {
        this.row = Math.min(rows - 1, this.row + 1);
      } else if (code === 0x08) {
        this.column = Math.max(0, this.column - 1);
      } else if (code >= 0x20 && code !== 0x7f) {
        this.put(code);
      }
    }
    this.queueDraw();
  }

  // Writes a character at the cursor; past the last column it waits there,
  // as a terminal does, and wraps with the next one.
  put(code) {
    if (this.column >= columns) {
      this.column = 0;
      this.row = Math.min(rows - 1, this.row + 1);
    }
    this.grid[this.row * columns + this.column] = { character: code, ...this.attributes };
    this.column += 1;
  }

  // Applies the escape sequence at text[start]; returns where the text goes
  // on after it, or -1 where it is cut short.
  sequence(text, start) {
    if (start + 1 >= text.length) {
      return -1;
    }
    if (text[start + 1] !== "[") {
      return start + 2;  // ESC and one character: nothing the grid shows
    }
    let end = start + 2;
    while (end < text.length && !/[@-~]/.test(text[end])) {
      end += 1;
    }
    if (end >= text.length) {
      return end - start > 64 ? start + 2 : -1;
    }
    const body = text.slice(start + 2, end);
    if (!/^[?>=]/.test(body)) {
      this.csi(text[end], body.split(";").map((part) => (part === "" ? NaN : Number(part))));
    }
    return end + 1;
  }

  csi(final, numbers) {
    const count = Number.isFinite(numbers[0]) && numbers[0] > 0 ? numbers[0] : 1;
    const clampColumn = (column) => Math.max(0, Math.min(columns - 1, column));
    const clampRow = (row) => Math.max(0, Math.min(rows - 1, row));
    switch (final) {
      case "H":
      case "f":
        this.row = clampRow((Number.isFinite(numbers[0]) && numbers[0] > 0 ? numbers[0] : 1) - 1);
        this.column = clampColumn((Number.isFinite(numbers[1]) && numbers[1] > 0 ? numbers[1] : 1) - 1);
        break;
      case "A": this.row = clampRow(this.row - count); break;
      case "B": this.row = clampRow(this.row + count); break;
      case "C": this.column = clampColumn(this.column + count); break;
      case "D": this.column = clampColumn(Math.min(this.column, columns - 1) - count); break;
      case "G": this.column = clampColumn(count - 1); break;
      case "d": this.row = clampRow(count - 1); break;
      case "J": this.eraseDisplay(numbers[0] || 0); break;
      case "K": this.eraseLine(numbers[0] || 0); break;
      case "X": this.erase(this.row * columns + this.column, this.row * columns + Math.min(columns, this.column + count)); break;
      case "m": this.setAttributes(numbers); break;
      default: break;
    }
  }

  // Erased cells take the current background, as xterm.js fills them.
  erase(from, to) {
    const blank = { ...this.attributes, bold: false, underline: false, blink: false, reverse: false,
      foreground: defaultForeground };
    for (let i = from; i < to; ++i) {
      this.grid[i] = blankCell(blank);
    }
  }

  eraseDisplay(mode) {
    const at = this.row * columns + Math.min(this.column, columns - 1);
    if (mode === 0) {
      this.erase(at, rows * columns);
    } else if (mode === 1) {
      this.erase(0, at + 1);
    } else {
      this.erase(0, rows * columns);
    }
  }

  eraseLine(mode) {
    const start = this.row * columns;
    const at = start + Math.min(this.column, columns - 1);
    if (mode === 0) {
      this.erase(at, start + columns);
    } else if (mode === 1) {
      this.erase(start, at + 1);
    } else {
      this.erase(start, start + columns);
    }
  }

  setAttributes(numbers) {
    const a = this.attributes;
    for (let i = 0; i < numbers.length; ++i) {
      const n = Number.isFinite(numbers[i]) ? numbers[i] : 0;
      if (n === 0) {
        Object.assign(a, { foreground: defaultForeground, background: defaultBackground,
          bold: false, underline: false, blink: false, reverse: false });
      } else if (n === 1) {
        a.bold = true;
      } else if (n === 22) {
        a.bold = false;
      } else if (n === 4) {
        a.underline = true;
      } else if (n === 24) {
        a.underline = false;
      } else if (n === 5) {
        a.blink = true;
      } else if (n === 25) {
        a.blink = false;
      } else if (n === 7) {
        a.reverse = true;
      } else if (n === 27) {
        a.reverse = false;
      } else if (n >= 30 && n <= 37) {
        a.foreground = textRgb[textOfAnsi[n - 30]];
      } else if (n >= 90 && n <= 97) {
        a.foreground = textRgb[8 + textOfAnsi[n - 90]];
      } else if (n >= 40 && n <= 47) {
        a.background = textRgb[textOfAnsi[n - 40]];
      } else if (n >= 100 && n <= 107) {
        a.background = textRgb[8 + textOfAnsi[n - 100]];
      } else if (n === 39) {
        a.foreground = defaultForeground;
      } else if (n === 49) {
        a.background = defaultBackground;
      } else if ((n === 38 || n === 48) && numbers[i + 1] === 2) {
        const rgb = ((numbers[i + 2] & 0xff) << 16) | ((numbers[i + 3] & 0xff) << 8) | (numbers[i + 4] & 0xff);
        a[n === 38 ? "foreground" : "background"] = rgb;
        i += 4;
      } else if ((n === 38 || n === 48) && numbers[i + 1] === 5) {
        const index = numbers[i + 2];
        const rgb = index >= 0 && index < 16 ? textRgb[textOfAnsi[index % 8] + (index >= 8 ? 8 : 0)] : defaultForeground;
        a[n === 38 ? "foreground" : "background"] = rgb;
        i += 2;
      }
    }
  }

  queueDraw() {
    if (this.pre === null || this.drawQueued) {
      return;
    }
    this.drawQueued = true;
    requestAnimationFrame(() => {
      this.drawQueued = false;
      if (this.pre === null) {
        return;
      }
      this.draw();
      // Called in the next frame: by then the browser has painted this one.
      requestAnimationFrame(() => this.onDrawn?.(this.hasGlyph()));
    });
  }

  // Runs of cells that look alike become one <span> each; a blinking cell
  // shows steadily here (the few frames before the hand-over).
  draw() {
    const fragment = document.createDocumentFragment();
    const look = (cell) => {
      const [fg, bg] = cell.reverse ? [cell.background, cell.foreground] : [cell.foreground, cell.background];
      return `color:${hex(fg)};background:${hex(bg)}${cell.bold ? ";font-weight:bold" : ""}` +
        `${cell.underline ? ";text-decoration:underline" : ""}`;
    };
    for (let row = 0; row < rows; ++row) {
      let run = "";
      let runLook = null;
      const flush = () => {
        if (run !== "") {
          const span = document.createElement("span");
          span.style.cssText = runLook;
          span.textContent = run;
          fragment.append(span);
        }
        run = "";
      };
      for (let column = 0; column < columns; ++column) {
        const cell = this.grid[row * columns + column];
        const cellLook = look(cell);
        if (cellLook !== runLook) {
          flush();
          runLook = cellLook;
        }
        run += String.fromCodePoint(cell.character);
      }
      flush();
      if (row < rows - 1) {
        fragment.append("\n");
      }
    }
    this.pre.replaceChildren(fragment);
  }

  hasGlyph() {
    return this.grid.some((cell) => cell.character !== 32);
  }

  // The rows' texts and the cells, as the browser tests read xterm.js's:
  // [code point, foreground, background, blink], the colours as text-mode
  // colour numbers (-1 for any other).
  rowTexts() {
    return Array.from({ length: rows }, (_, row) =>
      this.grid.slice(row * columns, (row + 1) * columns).map((cell) => String.fromCodePoint(cell.character)).join(""));
  }

  cells() {
    return this.grid.map((cell) => [cell.character, textRgb.indexOf(cell.foreground),
      textRgb.indexOf(cell.background), cell.blink]);
  }

  // Takes the <pre> away: the terminal shows from here on.
  dispose() {
    this.pre?.remove();
    this.pre = null;
    this.onDrawn = null;
  }
}
