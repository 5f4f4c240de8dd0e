// The page driven as a pupil would, for the browser tests and the
// screenshots: the site served from 127.0.0.1, Debian's Chromium driven by
// playwright-core, the screen read back through xterm.js's buffer, the
// tones the page starts; and, for the tests, the native program's screen
// for the same keys.
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { chromium } from "playwright-core";

import { serveSite } from "./serve-site.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
export const siteFolder = resolve(root, process.env.TORVANE_SITE ?? "build-web/site");
export const nativeScreenProgram = resolve(root, process.env.TORVANE_NATIVE_SCREEN ?? "build/tests/web/native_screen");
const chromiumPath = process.env.TORVANE_CHROMIUM ?? "/usr/bin/chromium";

// Chromium as this machine runs it: no GPU, no network of its own (the
// closed network refuses its background connections). Playwright adds
// --headless, a fresh profile and, as it must for root, --no-sandbox.
const chromiumFlags = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function startSiteAndBrowser() {
  if (!existsSync(resolve(siteFolder, "torvane2.wasm"))) {
    throw new Error(`no web build in ${siteFolder}: run make web first`);
  }
  return startBrowserOn(siteFolder);
}

// The same for any folder of pages (a test's LMS around the site), served
// with the given table of file types.
export async function startBrowserOn(folder, types = undefined) {
  const server = await serveSite(folder, 0, types);
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumFlags });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// In the page, before anything of it runs: every tone the page starts,
// recorded as its length and its frequency (from the spacing of the wave's
// upward zero crossings).
function recordTones() {
  window.recordedTones = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const wave = this.buffer.getChannelData(0);
    const crossings = [];
    for (let i = 1; i < wave.length; ++i) {
      if (wave[i - 1] < 0 && wave[i] >= 0) {
        crossings.push(i);
      }
    }
    const periods = crossings.length - 1;
    const hz = periods > 0 ? (this.buffer.sampleRate * periods) / (crossings[periods] - crossings[0]) : 0;
    window.recordedTones.push({ milliseconds: this.buffer.duration * 1000, hz });
    return start.apply(this, args);
  };
}

// The text-mode colour that an xterm.js cell is shown in: its 24-bit colour
// as the program sends it, or the page's theme colour for a palette or
// default colour; -1 for any colour that is not the text mode's.
function readCells() {
  const rgb = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  const theme = window.torvaneTerminal.options.theme;
  const names = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];
  const themeRgb = (name) => (theme[name] === undefined ? -1 : parseInt(theme[name].slice(1), 16));
  const paletteRgb = (index) => themeRgb(index < 8 ? names[index] : `bright${names[index - 8][0].toUpperCase()}${names[index - 8].slice(1)}`);
  const colour = (isRgb, isPalette, value, fallback) => {
    if (isRgb) {
      return rgb.indexOf(value);
    }
    if (isPalette) {
      return value < 16 ? rgb.indexOf(paletteRgb(value)) : -1;
    }
    return rgb.indexOf(themeRgb(fallback));
  };
  const buffer = window.torvaneTerminal.buffer.active;
  const cells = [];
  for (let row = 0; row < 25; ++row) {
    const line = buffer.getLine(buffer.viewportY + row);
    for (let column = 0; column < 80; ++column) {
      const cell = line.getCell(column);
      const chars = cell.getChars();
      cells.push([
        chars === "" ? 32 : chars.codePointAt(0),
        colour(cell.isFgRGB(), cell.isFgPalette(), cell.getFgColor(), "foreground"),
        colour(cell.isBgRGB(), cell.isBgPalette(), cell.getBgColor(), "background"),
        cell.isBlink() !== 0,
      ]);
    }
  }
  return cells;
}

function readRows() {
  const buffer = window.torvaneTerminal.buffer.active;
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    rows.push(buffer.getLine(buffer.viewportY + row).translateToString());
  }
  return rows;
}

// A fresh page of the site, with its tones recorded, every request that
// leaves the site noted, and the site's files it asks for (their paths);
// `options` are the browser context's (a device's pixel ratio, touch),
// `address` what follows the site's origin; beforeLoad(context), where
// given, runs before the page loads (to hold a file back, or to add a script
// of the test's own), and waitUntil is the page's load event to wait for (a
// file held back may hold up "load").
export async function openProgram(site, viewport = { width: 1280, height: 800 }, options = {}, address = "/",
  { beforeLoad = null, waitUntil = "load" } = {}) {
  const context = await site.browser.newContext({ viewport, ...options });
  await context.addInitScript(recordTones);
  await beforeLoad?.(context);
  const page = await context.newPage();
  const outside = [];
  const requests = [];
  const errors = [];
  page.on("request", (request) => {
    if (request.url().startsWith(site.origin + "/")) {
      requests.push(new URL(request.url()).pathname);
    } else if (!request.url().startsWith("data:")) {
      outside.push(request.url());
    }
  });
  // Whatever the page logs as an error, or fails with, besides what it
  // throws: a page that works as intended logs none.
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(`console: ${message.text()}`);
    }
  });
  await page.goto(site.origin + address, { waitUntil });
  // A page that works as intended logs no error: closing it fails the test
  // that opened it while any is noted (a test that makes one on purpose
  // checks it, then empties the list).
  const close = async () => {
    await context.close();
    if (errors.length > 0) {
      throw new Error(`the page logged errors: ${JSON.stringify(errors)}`);
    }
  };
  return programIn(page, page, close, { outside, requests, errors });
}

// Waits until `condition`, run in the page, answers truly, and gives its
// answer: asked again every `polling` ms, for up to `timeout` ms. For a
// condition that is async (the page's caches, its worker's registration):
// Playwright's waitForFunction takes the promise such a condition returns
// for a true answer at once, and so does not wait at all. A page that is
// loading again meanwhile has no answer yet.
export async function waitInPage(page, condition, arg = undefined, { timeout = 30000, polling = 100 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await page.evaluate(condition, arg).catch((error) => {
      if (/Execution context was destroyed|navigat/i.test(String(error?.message))) {
        return undefined;
      }
      throw error;
    });
    if (answer) {
      return answer;
    }
    if (Date.now() >= end) {
      throw new Error(`waited ${timeout} ms in the page for: ${String(condition).slice(0, 200)}`);
    }
    await new Promise((done) => setTimeout(done, polling));
  }
}

// What a page does wrong, noted as it happens, into the list returned:
// what its own scripts log as a warning or an error (a console call, which
// carries its arguments), what it throws and leaves uncaught, and every
// file of the site it asks for and does not get. Not the browser's own
// diagnostics (log entries made by the browser, which carry none, such as
// Chromium's note that its GPU waited to read pixels back): they are no
// fault of the page, and the page cannot help them. What those entries
// could report of the page's own (a missing file, a refused piece) is
// caught here by the request itself, or by the page's own report of it.
export function notePageFaults(page, origin) {
  const faults = [];
  page.on("pageerror", (error) => faults.push(`uncaught: ${error.message}`));
  page.on("console", (message) => {
    if ((message.type() === "error" || message.type() === "warning") && message.args().length > 0) {
      faults.push(`${message.type()}: ${message.text()}`);
    }
  });
  const ofTheSite = (url) => url.startsWith(origin + "/");
  // (A request cut short by the page's own reload or closing is none.)
  page.on("requestfailed", (request) => {
    if (ofTheSite(request.url()) && request.failure()?.errorText !== "net::ERR_ABORTED") {
      faults.push(`not loaded: ${request.url()} (${request.failure()?.errorText})`);
    }
  });
  page.on("response", (response) => {
    if (ofTheSite(response.url()) && response.status() >= 400) {
      faults.push(`not loaded: ${response.url()} (${response.status()})`);
    }
  });
  return faults;
}

// The program of a page or of a frame in it (frame); close() ends it.
export function programIn(page, frame, close, noted = {}) {
  const program = {
    page,
    frame,
    ...noted,
    async rows() {
      return frame.evaluate(readRows);
    },
    async screenText() {
      return (await program.rows()).join("\n");
    },
    // 25 rows of 80 cells, each [code point, foreground, background, blink].
    async cells() {
      return frame.evaluate(readCells);
    },
    // The cells once the program has taken the keys typed and stopped
    // drawing, every blinking cell in its shown phase: readings over more
    // than three half blinks (so both phases, however the readings fall)
    // in which every steady cell stays the same; each blinking cell as any
    // reading shows it drawn.
    async steadyCells() {
      let readings = [];
      for (let tries = 0; tries < 10; ++tries) {
        readings = [];
        const start = Date.now();
        while (Date.now() - start < 900 || readings.length < 4) {
          readings.push(await program.cells());
          await page.waitForTimeout(40);
        }
        const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3];
        const steady = readings.every((reading) => reading.every((cell, i) => cell[3] || same(cell, readings[0][i])));
        if (steady) {
          break;
        }
      }
      return readings[0].map((cell, i) =>
        (cell[3] ? readings.map((reading) => reading[i]).find((shown) => shown[0] !== 32) ?? cell : cell));
    },
    async waitFor(text, timeout = 15000) {
      try {
        await frame.waitForFunction(
          (wanted) => {
            const terminal = window.torvaneTerminal;
            if (!terminal) {
              return false;
            }
            const buffer = terminal.buffer.active;
            for (let row = 0; row < 25; ++row) {
              if (buffer.getLine(buffer.viewportY + row).translateToString().includes(wanted)) {
                return true;
              }
            }
            return false;
          },
          text,
          { timeout, polling: 50 },
        );
      } catch (error) {
        throw new Error(`no row shows "${text}"; the screen:\n${await program.screenText()}`);
      }
    },
    // Types text as a pupil would: Enter for "\r", Ctrl-C for "\x03".
    async type(text) {
      for (const part of text.split(/(\r|\x03)/)) {
        if (part === "\r") {
          await page.keyboard.press("Enter");
        } else if (part === "\x03") {
          await page.keyboard.press("Control+C");
        } else if (part !== "") {
          await page.keyboard.type(part);
        }
      }
    },
    // Presses one key by its name ("ArrowUp", "Escape").
    async press(key) {
      await page.keyboard.press(key);
    },
    async tones() {
      return frame.evaluate(() => window.recordedTones);
    },
    async exitCode(timeout = 15000) {
      await frame.waitForFunction(() => document.documentElement.dataset.exitCode !== undefined, null, { timeout });
      return frame.evaluate(() => document.documentElement.dataset.exitCode);
    },
    async close() {
      await close();
    },
  };
  return program;
}

// Steps as both programs follow them: {wait: text}, {type: text} or
// {dump: name}, which reads the screen. Returns the screens read, by name.
export async function followSteps(program, steps) {
  const screens = {};
  for (const step of steps) {
    if (step.wait !== undefined) {
      await program.waitFor(step.wait);
    } else if (step.type !== undefined) {
      await program.type(step.type);
    } else {
      screens[step.dump] = await program.steadyCells();
    }
  }
  return screens;
}

// What the native program shows for the same steps, in a pseudo-terminal.
export async function nativeScreens(steps) {
  const args = steps.map((step) =>
    step.wait !== undefined ? `wait=${step.wait}` : step.type !== undefined ? `type=${step.type}` : "dump");
  const { stdout } = await promisify(execFile)(nativeScreenProgram, args, { timeout: 60000 });
  const dumps = stdout.trim().split("\n").map((line) => JSON.parse(line).cells);
  const names = steps.filter((step) => step.dump !== undefined).map((step) => step.dump);
  return Object.fromEntries(names.map((name, i) => [name, dumps[i]]));
}

// The dominoes, open on their first page, left with "q" on each of their
// three pages, to their score.
export async function skipTheDominoes(program) {
  await program.waitFor("Serie de domin");
  for (let page = 1; page <= 3; ++page) {
    await program.type("q\r");
    if (page < 3) {
      await program.waitFor("Pulsa tecla 'c' para continuar");
      await program.type("c");
    }
  }
  await program.waitFor("0 errores  3 saltos de páginas");
}

export const titlePrompt = "Pulsa tecla 'c' para continuar";
export const mainMenuPrompt = "Pulse su opción o use las teclas de flecha";
