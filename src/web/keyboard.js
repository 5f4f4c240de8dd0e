// The on-screen Spanish keyboard, for tablets and for anyone who asks for it:
// simple-keyboard draws the keys, and each key sends the bytes a real
// keyboard would (UTF-8 letters, DEL, CR, Esc, the arrows' escape sequences),
// so the program reads them through the same input decoder as typed ones.
// One class, as xterm.js's addons are: activate builds the keys, dispose
// takes them away; nothing global.

// One string a row, keys between blanks; {name} keys are named below.
const layouts = {
  default: [
    "1 2 3 4 5 6 7 8 9 0 {bksp}",
    "q w e r t y u i o p á é",
    "a s d f g h j k l ñ í ó",
    "{shift} z x c v b n m ú ü {enter}",
    "{esc} ¿ ? ¡ ! º . , : / $ + - {space} {left} {up} {down} {right}",
  ],
  shift: [
    "1 2 3 4 5 6 7 8 9 0 {bksp}",
    "Q W E R T Y U I O P Á É",
    "A S D F G H J K L Ñ Í Ó",
    "{shift} Z X C V B N M Ú Ü {enter}",
    "{esc} ¿ ? ¡ ! º . , : / $ + - {space} {left} {up} {down} {right}",
  ],
};
const display = {
  "{bksp}": "⌫ Borrar",
  // The screens call it <RETURN>: the key says so beside the name on it.
  "{enter}": "Intro ↵ Return",
  "{shift}": "⇧ Mayús",
  "{esc}": "Esc",
  "{space}": "Espacio",
  "{left}": "←",
  "{up}": "↑",
  "{down}": "↓",
  "{right}": "→",
};
// What each special key sends, as xterm.js would for the real key.
const sent = {
  "{bksp}": "\x7f",
  "{enter}": "\r",
  "{esc}": "\x1b",
  "{space}": " ",
  "{left}": "\x1b[D",
  "{up}": "\x1b[A",
  "{down}": "\x1b[B",
  "{right}": "\x1b[C",
};

// Borrar held down repeats as a real key does: after half a second, then
// twenty times a second, until it is let go.
const repeatDelayMs = 500;
const repeatEveryMs = 50;
const repeating = new Set(["{bksp}"]);
// Let go anywhere, or the window left: the key is up.
const releases = ["pointerup", "pointercancel", "touchend", "touchcancel", "mouseup", "blur"];

export class OnScreenKeyboard {
  // The keys go into `container`; every key pressed is handed to send(bytes).
  constructor(container, send) {
    this.container = container;
    this.send = send;
    this.keyboard = null;
    this.layoutName = "default";
    this.repeat = { timer: null, interval: null };
    this.stopRepeat = () => {
      clearTimeout(this.repeat.timer);
      clearInterval(this.repeat.interval);
      this.repeat = { timer: null, interval: null };
    };
  }

  // Builds the keys with simple-keyboard (its module, as its script gives
  // it); returns the simple-keyboard instance.
  activate(library) {
    for (const type of releases) {
      window.addEventListener(type, this.stopRepeat, true);
    }
    this.keyboard = new library.SimpleKeyboard(this.container, {
      layout: layouts,
      layoutName: this.layoutName,
      display,
      mergeDisplay: false,
      physicalKeyboardHighlight: false,
      preventMouseDownDefault: true,
      disableButtonHold: true,
      onKeyPress: (button, event) => this.pressed(button, event?.target?.closest?.(".hg-button")),
      onKeyReleased: this.stopRepeat,
    });
    return this.keyboard;
  }

  // `key` is the key's element, where the press came from one.
  pressed(button, key = null) {
    if (button === "{shift}") {
      this.switchLayout(this.layoutName === "default" ? "shift" : "default");
      return;
    }
    this.send(sent[button] ?? button);
    if (repeating.has(button)) {
      this.startRepeat(sent[button], key);
    }
    if (this.layoutName === "shift") {
      // One capital, as a phone's shift key gives.
      this.switchLayout("default");
    }
  }

  switchLayout(name) {
    this.layoutName = name;
    this.keyboard.setOptions({ layoutName: name });
  }

  // The pointer leaving the key lets it go too, for a mouse as for a
  // finger (a touch slid off the key is cancelled by the browser).
  startRepeat(bytes, key = null) {
    this.stopRepeat();
    this.repeat.timer = setTimeout(() => {
      this.repeat.interval = setInterval(() => this.send(bytes), repeatEveryMs);
    }, repeatDelayMs);
    key?.addEventListener("pointerleave", this.stopRepeat, { once: true });
  }

  dispose() {
    this.stopRepeat();
    for (const type of releases) {
      window.removeEventListener(type, this.stopRepeat, true);
    }
    this.keyboard?.destroy();
    this.keyboard = null;
  }
}
