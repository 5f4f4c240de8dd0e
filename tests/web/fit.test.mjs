// The page's search for the font size that fills the window, against a
// model of xterm.js's grid: DejaVu Sans Mono's cell, its width and height
// rounded to whole pixels apart, as the DOM renderer draws it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fitFontSize } from "../../src/web/fit.js";

const grid = (size) => [80 * Math.round(size * 0.602), 25 * Math.ceil(size * 1.164)];
const fits = (size, [width, height]) => grid(size)[0] <= width && grid(size)[1] <= height;
const largestFitting = (room) => {
  let size = 6;
  while (fits(size + 1, room)) {
    ++size;
  }
  return size;
};

test("the font size found is the largest that fits, in a few tries, and is the one left shown", () => {
  const cases = [
    // A Full HD window whose height lies between two sizes' grids: scaling
    // alone swings between 36, which fits, and 37, which does not.
    { room: [1920, 1090], start: 36 },
    { room: [1920, 1054], start: 36 },
    { room: [1280, 768], start: 26 },  // the first guess too large
    { room: [1280, 768], start: 6 },  // from the smallest
    { room: [3840, 2128], start: 73 },  // a 4K screen
    { room: [844, 358], start: 12 },  // a phone held sideways
    { room: [300, 200], start: 10 },  // too small even at the smallest size
  ];
  for (const { room, start } of cases) {
    const shown = [];
    const found = fitFontSize(start, room, (size) => {
      shown.push(size);
      return grid(size);
    });
    const name = `${room.join("x")} from ${start} (tried ${shown})`;
    assert.equal(found, largestFitting(room), name);
    assert.equal(shown.at(-1), found, name);
    assert.ok(shown.length <= 4, name);
  }
});

test("nothing changes while the grid or its room has no size yet", () => {
  for (const [room, measured] of [[[1280, 768], [0, 0]], [[0, 0], grid(20)]]) {
    const shown = [];
    assert.equal(fitFontSize(20, room, (size) => (shown.push(size), measured)), 20);
    assert.deepEqual(shown, [20]);
  }
});
