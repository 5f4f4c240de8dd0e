// The LMS adapter against an LMS's API that throws, as some LMSs' wrappers
// do on a lost session: at any one of the calls of a whole session, and at
// every call from one on. Nothing the API throws leaves the adapter; a
// session that could not start leaves the page alone; one that started is
// always finished.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { ScormAdapter } from "../../src/web/scorm.js";

const exercises = ["ortografia", "semantica", "operaciones", "logica"]
  .flatMap((family) => [1, 2, 3, 4, 5, 6, 7].map((n) => `${family}-${n}`));

// A small SCORM 1.2 API that keeps what it is given; `throwsAt(n)` says
// whether its n-th call (from 1) throws instead of answering.
function fakeApi(throwsAt) {
  const values = new Map([["cmi.core.student_name", "García López, Ana"], ["cmi.core.entry", "resume"],
    ["cmi.core.lesson_location", "logica-3"], ["cmi.suspend_data", '{"best":{"logica-3":60},"done":["logica-3"]}']]);
  const calls = [];
  const answer = (name, result) => (...parameters) => {
    calls.push(name);
    if (throwsAt(calls.length)) {
      throw new Error("the LMS's session is lost");
    }
    return result(...parameters);
  };
  const counts = (prefix) => String(new Set([...values.keys()].filter((key) => key.startsWith(prefix))
    .map((key) => key.slice(prefix.length).split(".")[0])).size);
  return {
    calls,
    values,
    api: {
      LMSInitialize: answer("LMSInitialize", () => "true"),
      LMSFinish: answer("LMSFinish", () => "true"),
      LMSCommit: answer("LMSCommit", () => "true"),
      LMSGetLastError: answer("LMSGetLastError", () => "0"),
      LMSGetValue: answer("LMSGetValue", (element) => {
        for (const list of ["objectives", "interactions"]) {
          if (element === `cmi.${list}._count`) {
            return counts(`cmi.${list}.`);
          }
        }
        return values.get(element) ?? "";
      }),
      LMSSetValue: answer("LMSSetValue", (element, value) => {
        values.set(element, value);
        return "true";
      }),
    },
  };
}

// The page as the adapter sees it: what it is told, and results to tell it.
function fakePage() {
  const listeners = { result: [], finished: [] };
  const told = {};
  return {
    told,
    tell: (result) => listeners.result.forEach((listener) => listener(result)),
    host: {
      onResult: (listener) => (listeners.result.push(listener), { dispose() {} }),
      onFinished: (listener) => (listeners.finished.push(listener), { dispose() {} }),
      setPupil: (name) => (told.pupil = name),
      keepSession: () => (told.kept = true),
      runAlone: (exercise) => (told.alone = exercise),
      startAt: (name) => (told.startAt = name),
      resumeAfter: (exercise) => (told.resumeAfter = exercise),
    },
  };
}

// The whole program's session: started, three exercises told of, left.
function wholeSession(throwsAt) {
  const lms = fakeApi(throwsAt);
  const page = fakePage();
  const adapter = new ScormAdapter(lms.api);
  const started = adapter.activate(page.host, "", exercises);
  for (const identifier of ["logica-1", "ortografia-2", "logica-1"]) {
    // With the score and state the program gives with each result.
    page.tell({ identifier, pages: 3, errors: 1, skips: 1, seconds: 40, score: 57, skippedThrough: false });
  }
  adapter.dispose();
  return { started, lms, page };
}

describe("the LMS adapter with an API that throws", () => {
  const warnings = [];
  let warn;
  before(() => {
    warn = console.warn;
    console.warn = (...parts) => warnings.push(parts.join(" "));
    globalThis.window = new EventTarget();
  });
  after(() => {
    console.warn = warn;
    delete globalThis.window;
  });

  test("a session with no call thrown records, keeps and finishes", () => {
    const { started, lms, page } = wholeSession(() => false);
    assert.equal(started, true);
    assert.deepEqual(page.told, { pupil: "Ana García López", resumeAfter: "logica-3", kept: true });
    assert.deepEqual(JSON.parse(lms.values.get("cmi.suspend_data")),
      { best: { "ortografia-2": 57, "logica-1": 57, "logica-3": 60 }, done: ["logica-3", "logica-1", "ortografia-2"] });
    assert.equal(lms.values.get("cmi.core.score.raw"), String(Math.round((57 + 57 + 60) / 28)));
    assert.equal(lms.values.get("cmi.objectives._count"), undefined);
    assert.equal(lms.values.get("cmi.objectives.1.id"), "ortografia-2");
    assert.equal(lms.values.get("cmi.interactions.2.id"), "logica-1");
    assert.equal(lms.calls.at(-1), "LMSFinish");
    assert.equal(lms.calls.filter((name) => name === "LMSFinish").length, 1);
    assert.deepEqual(warnings, []);
  });

  test("any one call, or every call from one on, throwing", () => {
    const total = wholeSession(() => false).lms.calls.length;
    for (let n = 1; n <= total; ++n) {
      for (const [what, throwsAt] of [[`call ${n} alone`, (call) => call === n], [`calls from ${n} on`, (call) => call >= n]]) {
        let session;
        assert.doesNotThrow(() => {
          session = wholeSession(throwsAt);
        }, what);
        const { started, lms, page } = session;
        if (n === 1) {
          // No session: the page works alone, and nothing more is asked.
          assert.equal(started, false, what);
          assert.deepEqual(lms.calls, ["LMSInitialize"], what);
          assert.deepEqual(page.told, {}, what);
        } else {
          assert.equal(started, true, what);
          assert.equal(lms.calls.filter((name) => name === "LMSFinish").length, 1, `${what}: LMSFinish once`);
          assert.equal(lms.calls.at(-1), "LMSFinish", what);
          assert.equal(page.told.kept, true, what);
        }
        // What is kept is only ever the page's own state.
        const kept = lms.values.get("cmi.suspend_data");
        assert.doesNotThrow(() => JSON.parse(kept), what);
      }
    }
    assert.ok(warnings.some((warning) => warning.includes("the LMS's LMSGetValue failed")));
  });
});
