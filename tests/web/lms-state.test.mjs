// What an LMS hands back, read through the LMS adapter's one validator: only
// the package's own identifiers, whole scores from 0 to 100, counts the
// program can have made; nothing else kept, so nothing else written back,
// and what is written always fits SCORM 1.2's 4 096 characters.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  interactionLimit, personName, readCount, readKept, readLimit, readLocation, readMastery, suspendDataLimit, writeKept,
} from "../../src/web/lms-state.js";

// The program's exercises, as the site's page names them (data-exercises).
const families = ["ortografia", "semantica", "operaciones", "logica"];
const exercises = families.flatMap((family) => [1, 2, 3, 4, 5, 6, 7].map((n) => `${family}-${n}`));

describe("what the LMS keeps, read back", () => {
  test("suspend_data: only known exercises, whole scores from 0 to 100, done only of known ones", () => {
    const manyUnknown = Object.fromEntries([...Array(600).keys()].map((n) => [`extra-${n}`, 100]));
    const cases = [
      // [what the LMS hands back, what is kept]
      ["", {}, []],
      ["not json", {}, []],
      ["[1,2]", {}, []],
      ["null", {}, []],
      ["42", {}, []],
      ['"text"', {}, []],
      // Scores as strings are not summed as text, nor written back.
      ['{"best":{"ortografia-1":"50","semantica-1":"7"},"done":[]}', {}, []],
      // 1e400 is Infinity once read: no score of ours.
      ['{"best":{"logica-1":1e400}}', {}, []],
      ['{"best":{"logica-1":"abc","logica-2":{},"logica-3":[],"logica-4":null,"logica-5":true}}', {}, []],
      ['{"best":{"logica-1":-1,"logica-2":101,"logica-3":33.5,"logica-4":1e2,"logica-5":0}}',
        { "logica-4": 100, "logica-5": 0 }, []],
      // done holding numbers, unknown names, a name twice, or not a list.
      [`{"best":{},"done":${JSON.stringify([...Array(28).keys()])}}`, {}, []],
      ['{"best":{"logica-1":40},"done":["logica-1","logica-1","logica-9","LOGICA-1",["logica-2"]]}',
        { "logica-1": 40 }, ["logica-1"]],
      ['{"best":{"logica-1":40},"done":"logica-1"}', { "logica-1": 40 }, []],
      // 28 unknown keys at 100, a __proto__ key, 600 unknown keys.
      [JSON.stringify({ best: Object.fromEntries([...Array(28).keys()].map((n) => [`x-${n}`, 100])) }), {}, []],
      ['{"best":{"__proto__":{"logica-1":100},"constructor":100,"logica-2":60}}', { "logica-2": 60 }, []],
      [JSON.stringify({ best: { ...manyUnknown, "semantica-2": 80 }, done: ["semantica-2"] }),
        { "semantica-2": 80 }, ["semantica-2"]],
      [JSON.stringify({ best: { "semantica-2": 80 }, done: ["semantica-2"], ...manyUnknown }).slice(0, 4096), {}, []],
      // An older package kept the bests alone.
      ['{"ortografia-3":70,"logica-1":0,"nada":5}', { "ortografia-3": 70, "logica-1": 0 }, []],
      ['{"best":{"ortografia-3":70},"done":["ortografia-3"],"otro":1}', { "ortografia-3": 70 }, ["ortografia-3"]],
    ];
    for (const [text, best, done] of cases) {
      const kept = readKept(text, exercises);
      assert.deepEqual(kept, { best, done }, text.slice(0, 120));
      // What is read back is written back as it was read, and fits.
      const written = writeKept(kept);
      assert.ok(written.length <= suspendDataLimit);
      assert.deepEqual(readKept(written, exercises), kept);
      assert.doesNotMatch(written, /extra|x-|__proto__|constructor|"50"|null|Infinity/);
    }
    // More than SCORM 1.2 lets an LMS keep, which a lax one hands back:
    // what of it is ours is kept; more than any LMS keeps is not read.
    const long = JSON.stringify({ best: { "logica-1": 50 }, done: [], pad: "x".repeat(suspendDataLimit) });
    assert.deepEqual(readKept(long, exercises), { best: { "logica-1": 50 }, done: [] });
    const longest = JSON.stringify({ best: { "logica-1": 50 }, done: [], pad: "x".repeat(readLimit) });
    assert.deepEqual(readKept(longest, exercises), { best: {}, done: [] });
  });

  test("the order of done and the exercises of one activity", () => {
    const text = '{"best":{"logica-2":10,"logica-1":20,"ortografia-1":30},"done":["logica-2","ortografia-1","logica-1"]}';
    assert.deepEqual(readKept(text, exercises), {
      best: { "ortografia-1": 30, "logica-1": 20, "logica-2": 10 }, done: ["ortografia-1", "logica-1", "logica-2"] });
    // An exercise's activity reads its own exercise alone.
    assert.deepEqual(readKept(text, ["logica-1"]), { best: { "logica-1": 20 }, done: ["logica-1"] });
    assert.deepEqual(readKept(text, []), { best: {}, done: [] });
  });

  test("the largest state the program can make fits SCORM 1.2's suspend_data", () => {
    // Every exercise done with the longest score there is, under the
    // longest identifiers: the package's own 28, and the longest 28 a
    // catalogue could name in the same form.
    for (const names of [exercises, [...Array(28).keys()].map((n) => `operaciones-${n + 1}`)]) {
      const largest = { best: Object.fromEntries(names.map((name) => [name, 100])), done: [...names] };
      const text = writeKept(largest);
      assert.ok(text !== null && text.length <= suspendDataLimit, `${text?.length} characters`);
      assert.deepEqual(readKept(text, names), largest);
    }
    // A state that would not fit is not written at all.
    assert.equal(writeKept({ best: {}, done: ["x".repeat(suspendDataLimit)] }), null);
  });

  test("counts, the last exercise, the mastery score and the pupil's name", () => {
    assert.deepEqual(["0", "", "3", "28", "29", "1000000", "-1", "1.5", "1e3", " 3", "abc", "9".repeat(400)]
      .map((text) => readCount(text, 28)), [0, 0, 3, 28, null, null, null, null, null, null, null, null]);
    assert.equal(readCount(String(interactionLimit), interactionLimit), interactionLimit);
    assert.deepEqual(["logica-5", "logica-9", "logica", "", "../logica-5", "logica-5 "]
      .map((text) => readLocation(text, exercises)), ["logica-5", "", "", "", "", ""]);
    assert.deepEqual(["50", " 50 ", "0", "100", "87.5", "", "101", "-5", "1e400", "abc", "Infinity", "50%"]
      .map(readMastery), [50, 50, 0, 100, 87.5, null, null, null, null, null, null, null]);
    assert.deepEqual(["García López, Ana", "Ana", " Pérez, Luis ", "de la Vega, Juan, Mª", "Luis,", "",
      "Ruiz,\u0007 Eva\u001b[2J", "Mar\u200Bía  \t Gil", "a".repeat(300)].map(personName),
    ["Ana García López", "Ana", "Luis Pérez", "Mª de la Vega, Juan", "Luis", "", "Eva [2J Ruiz", "María Gil",
      "a".repeat(80)]);
  });
});
