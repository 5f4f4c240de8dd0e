// The program's screen: an 80x25 xterm.js terminal in the text mode's
// colours, scaled to the room the page gives it, drawn by the DOM renderer
// and, once asked, by the WebGL one. Written as xterm.js's addons are: one
// class, activate to take its room, dispose to give it back; nothing global.
import { fitFontSize } from "./fit.js";
import { addFont } from "./styles.js";

export const columns = 80;
export const rows = 25;
export const fontFamily = '"DejaVu Sans Mono"';

// The text mode's sixteen colours in ANSI order (the program itself sends
// 24-bit colours; this palette is for anything drawn without them).
const theme = {
  foreground: "#aaaaaa", background: "#000000", cursor: "#aaaaaa", cursorAccent: "#000000",
  black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
  blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
  brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
  brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
};

// What the page's root element says of the renderer drawing the grid.
function showRenderer(name) {
  document.documentElement.dataset.renderer = name;
}

export class ScreenView {
  // The terminal is made once xterm.js has come (see open): the page shows
  // the program's first frames without it meanwhile (first-frames.js).
  constructor() {
    // A first guess of the font size that fills the window, from DejaVu
    // Sans Mono's cell (0.602 of the size wide, 1.164 high), so that fit()
    // has little left to do when the terminal opens.
    this.firstFontSize = Math.max(6, Math.floor(Math.min(window.innerWidth / (columns * 0.602),
      (window.innerHeight - 32) / (rows * 1.164))));
    this.terminal = null;
    this.room = null;
    this.fontLoaded = null;
    this.opened = null;
    this.webgl = null;
    this.webglCanvas = null;
    this.canvasWatch = null;
    this.onResize = () => this.fit();
  }

  // The font, made from the font file's bytes (which no server's file type
  // can refuse); resolves once it can be drawn, or once it has failed to
  // load (the browser's own monospace font then stands in).
  loadFont() {
    this.fontLoaded ??= addFont("DejaVu Sans Mono", "DejaVuSansMono.ttf").catch((error) => {
      console.warn("torvane2: no font:", error);
    });
    return this.fontLoaded;
  }

  // Opens the terminal in `room` once the font has loaded and xterm.js has
  // come (loadTerminal() gives the promise of its script), fitted to it,
  // and fits it again whenever the window changes. Resolves once it is open.
  activate(room, loadTerminal) {
    this.room = room;
    window.addEventListener("resize", this.onResize);
    this.opened = this.open(loadTerminal);
    return this.opened;
  }

  async open(loadTerminal) {
    await Promise.all([this.loadFont(), loadTerminal()]);
    this.terminal = new Terminal({
      cols: columns,
      rows,
      fontFamily,
      fontSize: this.firstFontSize,
      lineHeight: 1,
      letterSpacing: 0,
      cursorStyle: "underline",
      cursorBlink: true,
      scrollback: 0,
      theme,
      drawBoldTextInBrightColors: false,
      minimumContrastRatio: 1,
    });
    this.terminal.open(this.room);
    // The box the keys go into, named in the page's language (xterm.js
    // names it "Terminal input").
    this.terminal.textarea?.setAttribute("aria-label", "Escribe aquí tus respuestas");
    // Tab and Shift+Tab move the focus on, as anywhere on a page: the
    // program gives Tab no meaning, and a pupil with a keyboard alone then
    // reaches the bar's controls (the screen reader's switch among them) and
    // comes back to the grid.
    this.terminal.attachCustomKeyEventHandler((event) =>
      !(event.key === "Tab" && !event.ctrlKey && !event.altKey && !event.metaKey));
    showRenderer("dom");
    this.fit();
  }

  // The largest font size at which the whole grid fits its room (the window,
  // less the bar and the on-screen keyboard when they show).
  fit() {
    const term = this.terminal;
    const screen = term && term.element && term.element.querySelector(".xterm-screen");
    if (!screen || !this.room) {
      return;
    }
    fitFontSize(term.options.fontSize, [this.room.clientWidth, this.room.clientHeight], (size) => {
      if (term.options.fontSize !== size) {
        term.options.fontSize = size;
      }
      return [screen.offsetWidth, screen.offsetHeight];
    });
    this.keepWebglCanvasSized();
  }

  // xterm.js's WebGL renderer sizes its canvas in device pixels twice: from
  // the cell size it computes (which also sets the GL viewport), and again
  // from what the browser reports of the canvas's device-pixel box, without
  // touching the viewport. Where the two disagree (a device pixel ratio
  // other than 1: Chromebooks, tablets, a zoomed page) the grid is drawn
  // magnified or shrunk into a corner. The canvas is kept at the computed
  // size, which the viewport follows. This reads xterm.js's private render
  // service, the only place that size is kept; where a later xterm.js has
  // none, nothing is done.
  keepWebglCanvasSized() {
    const term = this.terminal;
    const dimensions = term && term._core && term._core._renderService && term._core._renderService.dimensions;
    if (!this.webglCanvas || !dimensions || !dimensions.device || !dimensions.device.canvas.width) {
      return;
    }
    const { width, height } = dimensions.device.canvas;
    if (this.webglCanvas.width !== width || this.webglCanvas.height !== height) {
      this.webglCanvas.width = width;
      this.webglCanvas.height = height;
      term.refresh(0, rows - 1);
    }
  }

  // The WebGL renderer, which draws box lines and blocks itself, edge to
  // edge; loadAddon() gives the promise of its script (whose WebglAddon the
  // page's loader defines). Where WebGL is missing or lost, or the script
  // does not come, the DOM renderer stays.
  async startWebgl(loadAddon) {
    try {
      await this.opened;
      await loadAddon();
    } catch (error) {
      return;
    }
    if (typeof WebglAddon !== "object") {
      this.fit();
      return;
    }
    try {
      const webgl = new WebglAddon.WebglAddon();
      webgl.onContextLoss(() => this.stopWebgl());
      this.terminal.loadAddon(webgl);
      this.webgl = webgl;
      this.webglCanvas = [...this.terminal.element.querySelectorAll(".xterm-screen canvas")].find(
        (canvas) => !canvas.classList.contains("xterm-link-layer") && canvas.getContext("webgl2") !== null) ?? null;
      if (this.webglCanvas) {
        this.canvasWatch = new MutationObserver(() => this.keepWebglCanvasSized());
        this.canvasWatch.observe(this.webglCanvas, { attributes: true, attributeFilter: ["width", "height"] });
      }
      showRenderer("webgl");
    } catch (error) {
      showRenderer("dom");
    }
    this.fit();
  }

  // Back to the DOM renderer.
  stopWebgl() {
    this.canvasWatch?.disconnect();
    this.canvasWatch = null;
    this.webglCanvas = null;
    const webgl = this.webgl;
    this.webgl = null;
    webgl?.dispose();
    showRenderer("dom");
  }

  dispose() {
    window.removeEventListener("resize", this.onResize);
    this.stopWebgl();
    this.terminal?.dispose();
  }
}
