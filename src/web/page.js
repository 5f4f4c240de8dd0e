// The page around the program: it composes the screen (screen-view.js), the
// speaker (speaker.js), the pupil's name (pupil.js), the screen reader's view
// (reader.js), the on-screen keyboard (keyboard.js), the results kept in the
// browser (results-store.js) and the LMS's record (scorm.js), and implements
// Module.page, below: the program (torvane2.js and its WebAssembly) reaches
// the page only through that, and the page's modules only through what they
// are activated with. What the title does not need comes in scripts of its
// own once needed: the words view (reader.js, TorvaneReader) when asked for,
// the keyboard's module (keyboard.js, TorvaneKeyboard) when the keyboard
// first shows, the LMS's adapter (scorm.js, TorvaneScorm) only where the page
// finds an LMS.
import { compileProgram } from "./compile.js";
import { FirstFrames } from "./first-frames.js";
import { integrityOf, markPageRunning, reloadForPiece } from "./pieces.js";
import { Pupil } from "./pupil.js";
import { browserStorage, ResultsStore } from "./results-store.js";
import { lmsApi } from "./scorm.js";
import { fontFamily, ScreenView } from "./screen-view.js";
import { Speaker } from "./speaker.js";
import { addStyleSheet } from "./styles.js";

(() => {
  markPageRunning();
  const room = document.getElementById("screen");
  const view = new ScreenView();
  // xterm.js's terminal, once it has come and taken over from the first
  // frames (handOver, below).
  let term = null;
  const speaker = new Speaker();
  speaker.activate(window);
  const pupil = new Pupil(document.getElementById("pupil"), { onEntered: () => term?.focus() });

  // What a screen reader is given, while the pupil asks for it: the page in
  // words, which the program hands over; it needs no terminal of its own.
  // Its script (reader.js) comes when it is first asked for: until then
  // the page keeps the program's last words for it.
  let reader = null;
  let readerComing = null;
  let lastWords = null;
  let keysShown = false;  // the on-screen keyboard (setUpControls)
  function screenReader() {
    readerComing ??= load("reader.js").then(() => {
      reader = new window.TorvaneReader.ScreenReader({ container: document.getElementById("reader"),
        rows: document.getElementById("reader-rows"), live: document.getElementById("reader-live"),
        send: (bytes) => typed(bytes), focusProgram: () => term?.focus() });
      reader.useSystemKeyboard(!keysShown);
      if (lastWords !== null) {
        reader.show(lastWords);
      }
      return reader;
    });
    return readerComing;
  }

  // Typed bytes (UTF-8) waiting for the program, and the program's wait.
  const encoder = new TextEncoder();
  let input = [];
  let wake = null;
  let finished = false;

  // What the page's modules are given: each finished exercise (its results
  // line and figures, also a "torvane-result" event of the window), the
  // program's end, the pupil's name to set, where the program starts, and
  // what follows its end: the page kept, and so an LMS's session, or, for an
  // LMS's activity of one exercise, the end for good.
  let keptSession = false;
  let alone = false;
  let startAt = null;
  let resumeAfter = null;
  const on = (name, listener) => {
    const handler = (event) => listener(event.detail);
    window.addEventListener(name, handler);
    return { dispose: () => window.removeEventListener(name, handler) };
  };
  const host = {
    onResult(listener) {
      return on("torvane-result", listener);
    },
    onFinished(listener) {
      return on("torvane-finished", listener);
    },
    setPupil(name) {
      pupil.setGiven(name);
    },
    keepSession() {
      keptSession = true;
    },
    // The program runs this exercise after the title, and ends with it.
    runAlone(exercise) {
      alone = true;
      startAt = exercise;
    },
    // The program starts at this exercise, or at this family's menu.
    startAt(name) {
      startAt = name;
    },
    // The program, taken up again, starts at the menu of the family of this
    // exercise (the one done last), when the program takes it for one.
    resumeAfter(exercise) {
      resumeAfter = exercise;
    },
  };

  // A script or stylesheet of the site, loaded when it is first needed,
  // only as the page's build has it (pieces.js).
  const loaded = new Map();
  function load(name) {
    if (!loaded.has(name)) {
      loaded.set(name, name.endsWith(".css") ? addStyleSheet(name) : new Promise((done, failed) => {
        const element = document.createElement("script");
        element.integrity = integrityOf(name);
        element.src = name;
        element.onload = done;
        element.onerror = failed;
        document.head.append(element);
      }));
    }
    return loaded.get(name);
  }

  // The program's first frames, drawn without xterm.js (first-frames.js)
  // until it has come: every byte written until then is kept, to be
  // replayed into it. The marks are read by bench/site_measures.mjs: the
  // first write, the first frame drawn (the program's cleared page), and the
  // first frame with a glyph on it (the title's, what the pupil first sees).
  // Once that shows (or a second after the first frame), xterm.js is asked
  // for: on a slow link nothing the first glyph needs shares the line with it.
  let early = new FirstFrames();
  let handedOver = null;  // the first frames as they were at the hand-over
  let written = [];
  let frameShown = false;
  let glyphShown = false;
  view.loadFont().then(() => early?.show(room, view.firstFontSize, fontFamily, (hasGlyph) => {
    if (written === null || written.length === 0) {
      return;
    }
    if (!frameShown) {
      frameShown = true;
      performance.mark("torvane-first-frame");
      setTimeout(settle, 0);
      // A program that shows no glyph for a second after its first frame
      // still gets its terminal.
      setTimeout(handOver, 1000);
    }
    if (hasGlyph && !glyphShown) {
      glyphShown = true;
      performance.mark("torvane-first-glyph");
      handOver();
    }
  }));

  // xterm.js, once the first glyph shows: its terminal opens under the
  // first frames, is given every byte the program has written, and takes
  // their place once it has drawn them, cell for cell the same; then the
  // keys go through it, and what needs the terminal is set up (settle,
  // below). Where xterm.js cannot come, the first frames stay and the
  // program goes on in them.
  let terminalShown = null;
  let terminalMissing = null;
  const opened = new Promise((shown, missing) => {
    terminalShown = shown;
    terminalMissing = missing;
  });
  let handingOver = false;
  function handOver() {
    if (handingOver) {
      return;
    }
    handingOver = true;
    // Its stylesheet comes with it: the first frames do not need it. What
    // cannot come is the piece named below.
    let missingPiece = "xterm.js";
    const piece = (name) => load(name).catch((error) => {
      missingPiece = name;
      throw error;
    });
    view.activate(room, () => Promise.all([piece("xterm.js"), piece("xterm.css")])).then(() => {
      term = view.terminal;
      const replay = new Uint8Array(written.reduce((sum, bytes) => sum + bytes.length, 0));
      let filled = 0;
      for (const bytes of written) {
        replay.set(bytes, filled);
        filled += bytes.length;
      }
      written = null;
      term.write(replay, () => {
        const drawn = term.onRender(() => {
          drawn.dispose();
          early?.dispose();
          handedOver = early;
          early = null;
          window.removeEventListener("keydown", earlyKeys, true);
          // For the page's tests: the terminal whose buffer they read back.
          window.torvaneTerminal = term;
          terminalShown();
        });
        term.refresh(0, term.rows - 1);
      });
      term.onData(typed);
      // A screen reader on the grid's box is told where the words are.
      term.textarea?.setAttribute("aria-describedby", "reader-hint");
    }).catch((error) => {
      whenPieceMissing(missingPiece, () => {
        console.warn(`torvane2: ${missingPiece} could not be loaded:`, error);
        terminalMissing(error);
      });
    });
  }

  const page = {
    write(bytes) {
      if (written !== null) {
        if (written.length === 0) {
          performance.mark("torvane-first-write");
        }
        written.push(bytes);
      } else {
        term.write(bytes);
      }
      early?.write(bytes);
    },
    waitForInput(milliseconds) {
      if (input.length > 0) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          wake = null;
          clearTimeout(timer);
          resolve();
        };
        if (milliseconds >= 0) {
          timer = setTimeout(wake, milliseconds);
        }
      });
    },
    takeInput(capacity) {
      const taken = new Uint8Array(Math.min(capacity, input.reduce((sum, bytes) => sum + bytes.length, 0)));
      let filled = 0;
      while (filled < taken.length) {
        const bytes = input[0];
        const count = Math.min(bytes.length, taken.length - filled);
        taken.set(bytes.subarray(0, count), filled);
        filled += count;
        if (count === bytes.length) {
          input.shift();
        } else {
          input[0] = bytes.subarray(count);
        }
      }
      return taken;
    },
    canPlay() {
      return speaker.canPlay();
    },
    play(samples, sampleRate) {
      speaker.play(samples, sampleRate);
    },
    // The pupil the results name, and a finished exercise's results file
    // header and line, and its figures.
    pupil() {
      return pupil.name();
    },
    // The exercise to start with (?ejercicio=ortografia-3), or a family
    // whose menu opens, or none.
    firstExercise() {
      return startAt ?? new URLSearchParams(window.location.search).get("ejercicio") ?? "";
    },
    // The exercise done last in a session taken up again, or none: the
    // program opens its family's menu (see host.resumeAfter).
    resumeAfter() {
      return resumeAfter ?? "";
    },
    // "1" where the program ends with that exercise.
    exerciseAlone() {
      return alone ? "1" : "";
    },
    // Words for the screen reader that the grid does not show.
    announce(words) {
      reader?.announce(words);
    },
    // The page in words, for the words view.
    words(text) {
      lastWords = text;
      reader?.show(text);
    },
    result(header, line, figures) {
      window.dispatchEvent(new CustomEvent("torvane-result", {
        detail: { header, line, pupil: pupil.name(), ...figures } }));
    },
    finished(code) {
      finished = true;
      input = [];
      document.documentElement.dataset.exitCode = String(code);
      document.title = "torvane2 (terminado)";
      window.dispatchEvent(new CustomEvent("torvane-finished", { detail: { code } }));
    },
  };

  // Bytes from the keyboard, the real one through xterm.js or the one on
  // the screen, for the program's input decoder.
  function typed(data) {
    speaker.wake();
    if (finished) {
      // Inside an LMS the program starts again in the page, whose session
      // with the LMS goes on; alone, the page loads afresh; an LMS's
      // activity of one exercise has ended for good.
      if (alone) {
        return;
      }
      if (keptSession) {
        finished = false;
        delete document.documentElement.dataset.exitCode;
        document.title = "torvane2";
        startAt = null;  // from the title, as a new start
        resumeAfter = null;
        startProgram();
      } else {
        window.location.reload();
      }
      return;
    }
    input.push(encoder.encode(data));
    if (wake) {
      wake();
    }
  }
  // Until xterm.js has taken over, the keys come from the window, as
  // xterm.js would send them: the characters typed, Enter, Backspace,
  // Escape, the arrows and the editing keys, a control letter; Tab moves the
  // focus, as it does once xterm.js is in. Keys typed in the bar, the
  // on-screen keyboard or the words view's answer box are theirs.
  const earlyKeySequences = { Enter: "\r", Backspace: "\x7f", Escape: "\x1b",
    ArrowUp: "\x1b[A", ArrowDown: "\x1b[B", ArrowRight: "\x1b[C", ArrowLeft: "\x1b[D",
    Home: "\x1b[H", End: "\x1b[F", Delete: "\x1b[3~", PageUp: "\x1b[5~", PageDown: "\x1b[6~" };
  function earlyKeys(event) {
    if ((term && event.target === term.textarea) ||
        (event.target instanceof Element && event.target.closest("#bar, #keys, #reader"))) {
      return;
    }
    // AltGr (Ctrl and Alt together on some systems) types a character too.
    const altGraph = event.getModifierState("AltGraph") || (event.ctrlKey && event.altKey);
    let data = null;
    if (event.metaKey || event.isComposing) {
      data = null;
    } else if ([...event.key].length === 1 && (altGraph || (!event.ctrlKey && !event.altKey))) {
      data = event.key;
    } else if (event.ctrlKey && !event.altKey && /^[a-zA-Z]$/.test(event.key)) {
      data = String.fromCharCode(event.key.toLowerCase().charCodeAt(0) - 96);
    } else if (!event.ctrlKey && !event.altKey) {
      data = earlyKeySequences[event.key] ?? null;
    }
    if (data !== null) {
      event.preventDefault();
      typed(data);
    }
  }
  window.addEventListener("keydown", earlyKeys, true);
  // Again once the click is over: a click on the words view, which takes no
  // focus of its own, would otherwise leave the keys nowhere.
  for (const kind of ["pointerdown", "click"]) {
    window.addEventListener(kind, (event) => {
      if (!event.target.closest("#bar, #keys") && !reader?.focusField()) {
        term?.focus();
      }
    });
  }

  // The bar under the grid: the on-screen keyboard (shown from the start on
  // touch screens; the screen reader's switch is set up from the start,
  // below).
  function setUpControls() {
    const parameters = new URLSearchParams(window.location.search);
    const keysButton = document.getElementById("keys-button");
    const keys = document.getElementById("keys");
    let keyboard = null;
    const showKeys = (shown) => {
      if (shown && keyboard === null) {
        keyboard = Promise.all([load("simple-keyboard.css"), load("simple-keyboard.js"), load("keyboard.js")])
          .then(() => new window.TorvaneKeyboard.OnScreenKeyboard(keys, typed).activate(window.SimpleKeyboard))
          .then(() => view.fit());
      }
      keys.hidden = !shown;
      keysButton.setAttribute("aria-pressed", String(shown));
      // The system's own keyboard stays away while this one shows.
      term.textarea?.setAttribute("inputmode", shown ? "none" : "text");
      keysShown = shown;
      reader?.useSystemKeyboard(!shown);
      view.fit();
    };
    keysButton.addEventListener("click", () => showKeys(keys.hidden));
    const touch = window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
    showKeys(touch || parameters.get("teclado") === "1");
  }

  // The screen reader's switch (and ?lector=1) works from the first frame:
  // the words need no terminal, so a blind pupil hears the title's words as
  // soon as the program says them, before xterm.js has come.
  function setUpReaderSwitch() {
    const readerButton = document.getElementById("reader-button");
    // Resolves once the page shows what the switch says.
    const readAloud = (on) => {
      readerButton.setAttribute("aria-pressed", String(on));
      if (!on && reader === null) {
        return Promise.resolve();
      }
      return screenReader().then((shown) => {
        if (readerButton.getAttribute("aria-pressed") === String(on)) {  // not pressed again meanwhile
          shown.switchTo(on);
          room.classList.toggle("words", on);
          view.fit();
        }
      }, (error) => {
        console.warn("torvane2: the words view could not be loaded:", error);
        readerButton.setAttribute("aria-pressed", "false");
      });
    };
    // Pressed, the switch gives the keys back to what now shows: the words
    // view's box, or the terminal (before it has come, the window, which
    // takes the keys for the first frames).
    readerButton.addEventListener("click", () => {
      const on = readerButton.getAttribute("aria-pressed") !== "true";
      readAloud(on).then(() => {
        if (!(on && reader?.focusField())) {
          if (term) {
            term.focus();
          } else {
            readerButton.blur();
          }
        }
      });
    });
    readAloud(new URLSearchParams(window.location.search).get("lector") === "1");
  }

  // A piece of the page that could not be had as the page's build has it:
  // the page loads again, once (pieces.js); otherwise, or where that was
  // tried already, `otherwise` goes on without it.
  function whenPieceMissing(name, otherwise) {
    reloadForPiece(name).then((reloading) => {
      if (!reloading) {
        otherwise();
      }
    });
  }

  // The program could not start: the page says so on the grid, with its
  // English gloss for a teacher, and in the words view in Spanish alone, as
  // a page of its own (numbered as no page of the program).
  function fail(said, gloss) {
    page.write(encoder.encode(`\x1b[0m\x1b[2J\x1b[12;1H${said} (${gloss}).`));
    page.words(`-2 -1\ntext\t${said}.\t`);
    document.documentElement.dataset.exitCode = "failed";
    settle();
  }

  // The WebGL renderer: a first visit draws with the DOM renderer alone, so
  // that it loads only what the first frame needs; from the next visit on
  // (the page then under its offline worker) the WebGL renderer comes once
  // the first frame shows, and is kept for use without a network. Where
  // there is no offline worker (inside an LMS) it comes each time.
  // ?renderer=dom and ?renderer=webgl choose.
  // Without a network, it comes only where the worker has kept it (a
  // second visit may be the first without a network).
  async function startWebgl() {
    const chosen = new URLSearchParams(window.location.search).get("renderer");
    const firstVisit = offlineWorker() && !underWorker;
    if (chosen === "dom" || (chosen !== "webgl" && firstVisit)) {
      return;
    }
    if (underWorker && !navigator.onLine && (await caches.match("addon-webgl.js").catch(() => undefined)) === undefined) {
      return;
    }
    view.startWebgl(() => load("addon-webgl.js"));
  }

  // The program, from the module boot.js has been compiling meanwhile.
  function startProgram() {
    if (typeof WebAssembly !== "object") {
      fail("Este navegador no puede ejecutar torvane2", "no WebAssembly");
      return;
    }
    const failed = (error) => {
      console.error(error);
      fail("No se ha podido cargar torvane2", "torvane2 could not be loaded");
    };
    // The program's script, or its WebAssembly, missing or of another
    // build than the page.
    if (typeof createTorvane !== "function") {
      whenPieceMissing("torvane2.js", () => failed(new Error("torvane2.js could not be loaded")));
      return;
    }
    createTorvane({
      page,
      instantiateWasm(imports, receive) {
        // The module boot.js compiled, or, where it gave none (it did not
        // load, or its fetch failed), one more try.
        // Inside an LMS, once its adapter is wired (below).
        Promise.all([window.torvaneCompiled ?? Promise.resolve(null), lmsWired])
          .then(([module]) => module ?? compileProgram())
          .then((module) => {
            if (module === null) {
              whenPieceMissing("torvane2.wasm", () => failed(new Error("torvane2.wasm could not be compiled")));
              return null;
            }
            return WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
          })
          .catch(failed);
        return {};
      },
    }).then((module) => {
      // Closed in the middle of an exercise: the program keeps the run as
      // unfinished (its line goes to the store at once, as every result does).
      window.addEventListener("pagehide", () => module._torvaneLeaving?.());
    }).catch(failed);
  }

  // The offline worker this page registers, if any: none inside an LMS, nor
  // in the LMS package, whose page names none.
  function offlineWorker() {
    const named = document.documentElement.dataset.offline;
    return named && "serviceWorker" in navigator && window.isSecureContext && !lms ? named : null;
  }

  // The LMS wiring. Inside an LMS, the LMS's record, which also says where
  // the program starts and whose name it records: before the program starts.
  // Its adapter (the site's scorm.js) is loaded only where the page finds an
  // LMS, beside the program's module. It records the exercises the page
  // names (data-exercises, written as the site and the LMS package are
  // built). An LMS that fails in any way, or an adapter that cannot come,
  // leaves the program to run alone.
  const lms = lmsApi(window);
  const lmsWired = lms === null ? Promise.resolve() : load("scorm.js").then(() => {
    const exercises = (document.documentElement.dataset.exercises ?? "").split(" ").filter(Boolean);
    const adapter = new window.TorvaneScorm.ScormAdapter(lms);
    if (adapter.activate(host, new URLSearchParams(window.location.search).get("ejercicio") ?? "", exercises)) {
      document.documentElement.dataset.lms = "scorm-1.2";
    }
  }).catch((error) => console.warn("torvane2: the LMS could not be used:", error));

  // What the first frame does not need comes once it shows (or once the
  // program cannot start): the results kept in this browser and the pupil's
  // name kept there (the page's first reading of the browser's storage) and
  // the offline worker; once the terminal shows, the bar's controls, the
  // keys' focus and the WebGL renderer. No exercise can end before.
  let settled = false;
  function settle() {
    if (settled) {
      return;
    }
    settled = true;
    opened.then(() => {
      setUpControls();  // which fits the grid again to the room the controls leave
      // The words view's answer box keeps the keys it has.
      if (!reader?.focusField()) {
        term.focus();
      }
      startWebgl();
    }, () => {});  // no terminal: the first frames stay, without the bar's controls
    const storage = browserStorage();
    new ResultsStore({ download: document.getElementById("download-button"),
      clear: document.getElementById("clear-button"), storage, pupil: () => pupil.name() }).activate(host);
    pupil.activate(storage);
    // The offline worker keeps the site for the next visit without a
    // network; inside an LMS, which serves the package itself, it has no
    // place, and the package's page names none. It is asked on every visit
    // whether the site has changed (its worker with it).
    // Without a network the check cannot reach the site, and the kept
    // worker goes on as it is: that is no fault.
    const worker = offlineWorker();
    if (worker) {
      navigator.serviceWorker.register(worker)
        .then((registration) => registration.update().catch(() => {}))
        .catch((error) => console.warn("no offline worker:", error));
    }
  }

  // Whether the offline worker answered this page's load: the WebGL
  // renderer waits for the terminal, by when a first visit's worker may
  // have taken the page over.
  const underWorker = "serviceWorker" in navigator && navigator.serviceWorker.controller !== null;
  setUpReaderSwitch();
  startProgram();
  // For the page's tests: the first frames, read back as the terminal is,
  // and once xterm.js has taken over, as they were then.
  window.torvaneFirstFrames = () => early ?? handedOver;
})();
