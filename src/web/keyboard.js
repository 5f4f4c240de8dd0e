// The on-screen Spanish keyboard, for tablets and for anyone who asks for it:
// simple-keyboard draws the keys, and each key sends the bytes a real
// keyboard would (UTF-8 letters, DEL, CR, Esc, the arrows' escape sequences),
// so the program reads them through the same input decoder as typed ones.
"use strict";

window.torvaneKeyboard = (() => {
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

  // Builds the keyboard in `container`; every key is handed to send(bytes).
  // Returns the simple-keyboard instance.
  function attach(container, send) {
    let layoutName = "default";
    let repeat = { timer: null, interval: null };
    const stopRepeat = () => {
      clearTimeout(repeat.timer);
      clearInterval(repeat.interval);
      repeat = { timer: null, interval: null };
    };
    // The pointer leaving the key lets it go too, for a mouse as for a
    // finger (a touch slid off the key is cancelled by the browser).
    const startRepeat = (bytes, key) => {
      stopRepeat();
      repeat.timer = setTimeout(() => {
        repeat.interval = setInterval(() => send(bytes), repeatEveryMs);
      }, repeatDelayMs);
      key?.addEventListener("pointerleave", stopRepeat, { once: true });
    };
    // Let go anywhere, or the window left: the key is up.
    for (const type of ["pointerup", "pointercancel", "touchend", "touchcancel", "mouseup", "blur"]) {
      window.addEventListener(type, stopRepeat, true);
    }
    const keyboard = new SimpleKeyboard.SimpleKeyboard(container, {
      layout: layouts,
      layoutName,
      display,
      mergeDisplay: false,
      physicalKeyboardHighlight: false,
      preventMouseDownDefault: true,
      disableButtonHold: true,
      onKeyPress(button, event) {
        if (button === "{shift}") {
          layoutName = layoutName === "default" ? "shift" : "default";
          keyboard.setOptions({ layoutName });
          return;
        }
        send(sent[button] ?? button);
        if (repeating.has(button)) {
          startRepeat(sent[button], event?.target?.closest?.(".hg-button"));
        }
        if (layoutName === "shift") {
          // One capital, as a phone's shift key gives.
          layoutName = "default";
          keyboard.setOptions({ layoutName });
        }
      },
      onKeyReleased: stopRepeat,
    });
    return keyboard;
  }

  return { attach };
})();
