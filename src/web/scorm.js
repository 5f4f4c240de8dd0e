// The page inside a school's LMS, as a SCORM 1.2 package: the LMS's API
// (window.API in a window above the page's, or in the window that opened
// it) names the pupil and records what the pupil does. The package has an
// activity (SCO) for each exercise, launched with ?ejercicio=ID, which runs
// that exercise alone and is passed or failed by its score; and one for the
// whole program, free practice from the title, which records every exercise
// done. Outside an LMS there is no API, and the page works alone.

import {
  interactionLimit, personName, readCount, readKept, readLimit, readLocation, readMastery, writeKept,
} from "./lms-state.js";

export { personName };

// SCORM 1.2's spans of time (HHHH:MM:SS) and times of day (HH:MM:SS).
const two = (number) => String(number).padStart(2, "0");
function timespan(seconds) {
  const whole = Math.max(0, Math.round(seconds));
  return `${String(Math.floor(whole / 3600)).padStart(4, "0")}:${two(Math.floor(whole / 60) % 60)}:${two(whole % 60)}`;
}
function timeOfDay(date) {
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// Where SCORM 1.2 puts its API: the window or one of its parents. A parent
// from another site cannot be read and is passed over.
function apiAbove(start) {
  let candidate = start;
  for (let depth = 0; candidate && depth < 10; ++depth) {
    try {
      if (candidate.API && typeof candidate.API.LMSInitialize === "function") {
        return candidate.API;
      }
    } catch (error) {
      // Another site's window.
    }
    if (candidate.parent === candidate) {
      break;
    }
    candidate = candidate.parent;
  }
  return null;
}

// The API of the LMS that launched this window, or null. The page looks for
// it with this alone, and loads the adapter (this module's own script) only
// where there is one.
export function lmsApi(window) {
  let opener = null;
  try {
    opener = window.opener;
  } catch (error) {
    opener = null;
  }
  return apiAbove(window) ?? (opener ? apiAbove(opener) : null);
}

export class ScormAdapter {
  // The adapter of the LMS that launched this window, or null.
  static find(window) {
    const api = lmsApi(window);
    return api ? new ScormAdapter(api) : null;
  }

  constructor(api) {
    this.api = api;
    this.listeners = [];
    this.active = false;
  }

  // One call of the LMS's API, as text; null where it throws, as some LMSs'
  // wrappers do on a lost session: the page goes on without that call.
  call(name, ...parameters) {
    try {
      return String(this.api[name](...parameters) ?? "");
    } catch (error) {
      console.warn(`torvane2: the LMS's ${name} failed:`, error);
      return null;
    }
  }

  lastError() {
    return this.call("LMSGetLastError") ?? "";
  }

  // A value of the LMS's, "" where it has none, will not say or gives more
  // than any LMS holds in any element.
  get(element) {
    const value = this.call("LMSGetValue", element) ?? "";
    return value.length <= readLimit ? value : "";
  }

  // A count of the LMS's, from 0 to `limit`; null where it says another or
  // its call throws: then nothing is written at a place it cannot name.
  count(element, limit) {
    const value = this.call("LMSGetValue", element);
    return value === null ? null : readCount(value, limit);
  }

  set(element, value) {
    const answer = this.call("LMSSetValue", element, String(value));
    if (answer !== null && answer !== "true") {
      console.warn(`torvane2: the LMS refused ${element}=${value}:`, this.lastError());
    }
  }

  commit() {
    const answer = this.call("LMSCommit", "");
    if (answer !== null && answer !== "true") {
      console.warn("torvane2: the LMS did not save the results:", this.lastError());
    }
  }

  // Starts the LMS's session: the pupil's name, the attempt incomplete
  // until it is done; then what the pupil does, and the session's end when
  // the program ends or the page closes. `exercise` is the one exercise this
  // activity is (?ejercicio=), or "" for the whole program; `exercises`, the
  // identifiers of those the package offers, which alone are recorded and
  // read back. False when the LMS would not start a session (it said so, or
  // its call threw): the page then works alone.
  activate(page, exercise = "", exercises = []) {
    const started = this.call("LMSInitialize", "");
    if (started !== "true") {
      if (started !== null) {
        console.warn("torvane2: the LMS did not start the session:", this.lastError());
      }
      return false;
    }
    this.active = true;
    this.started = Date.now();
    this.exercise = exercise;
    this.exercises = exercise === "" ? [...exercises] : exercises.filter((identifier) => identifier === exercise);
    this.kept = readKept(this.get("cmi.suspend_data"), this.exercises);
    const status = this.get("cmi.core.lesson_status");
    if (status === "" || status === "not attempted") {
      this.set("cmi.core.lesson_status", "incomplete");
    }
    // Left before the end, the attempt is taken up again next time.
    this.set("cmi.core.exit", "suspend");
    this.commit();

    // The LMS's name for the pupil, where it has one, as a person writes it.
    const pupil = personName(this.get("cmi.core.student_name"));
    if (pupil !== "") {
      page.setPupil(pupil);
    }
    if (exercise !== "") {
      page.runAlone(exercise);
    } else {
      // The whole program taken up again starts at the family menu of the
      // exercise done last, one of the package's (the program finds its
      // family).
      const last = readLocation(this.get("cmi.core.lesson_location"), this.exercises);
      if (this.get("cmi.core.entry") === "resume" && last !== "") {
        page.resumeAfter(last);
      }
      page.keepSession();
    }
    this.listeners.push(page.onResult((result) => this.record(result)));
    this.listeners.push(page.onFinished(() => {
      if (this.exercise !== "") {
        this.dispose();
      }
    }));
    const finish = () => this.dispose();
    for (const name of ["pagehide", "beforeunload"]) {
      window.addEventListener(name, finish);
      this.listeners.push({ dispose: () => window.removeEventListener(name, finish) });
    }
    return true;
  }

  // The objective named by an exercise's identifier: its number, made the
  // first time the exercise is finished; null where the LMS's count of
  // objectives is more than the program can have made (one an exercise), or
  // none to be had: then none is written.
  objectiveOf(identifier) {
    const count = this.count("cmi.objectives._count", this.exercises.length);
    if (count === null) {
      return null;
    }
    for (let n = 0; n < count; ++n) {
      if (this.get(`cmi.objectives.${n}.id`) === identifier) {
        return n;
      }
    }
    if (count >= this.exercises.length) {
      return null;
    }
    this.set(`cmi.objectives.${count}.id`, identifier);
    return count;
  }

  // A finished exercise of the package's: an interaction of its own and its
  // objective's best score; then the activity's score and status, committed
  // at once. The program gives the result with its score and whether it was
  // skipped through.
  record(result) {
    // An exercise left before its end (the page closed) is kept by the
    // page's store, never scored by the LMS.
    if (result.unfinished || !this.active || !this.exercises.includes(result.identifier)) {
      return;
    }
    const { score } = result;
    const { best, done } = this.kept;
    best[result.identifier] = Math.max(best[result.identifier] ?? 0, score);
    if (!result.skippedThrough && !done.includes(result.identifier)) {
      done.push(result.identifier);
    }

    const interactions = this.count("cmi.interactions._count", interactionLimit - 1);
    if (interactions !== null) {
      const interaction = `cmi.interactions.${interactions}`;
      this.set(`${interaction}.id`, result.identifier);
      this.set(`${interaction}.objectives.0.id`, result.identifier);
      this.set(`${interaction}.time`, timeOfDay(new Date()));
      this.set(`${interaction}.type`, "performance");
      this.set(`${interaction}.weighting`, 1);
      this.set(`${interaction}.student_response`,
        `paginas=${result.pages};errores=${result.errors};saltos=${result.skips};segundos=${result.seconds}`);
      this.set(`${interaction}.result`, score);
      this.set(`${interaction}.latency`, timespan(result.seconds));
    }

    const objective = this.objectiveOf(result.identifier);
    if (objective !== null) {
      this.set(`cmi.objectives.${objective}.score.min`, 0);
      this.set(`cmi.objectives.${objective}.score.max`, 100);
      this.set(`cmi.objectives.${objective}.score.raw`, best[result.identifier]);
      this.set(`cmi.objectives.${objective}.status`, done.includes(result.identifier) ? "completed" : "incomplete");
    }

    if (this.exercise !== "") {
      this.recordExercise(best[result.identifier], done.includes(result.identifier));
    } else {
      this.recordProgram(result.identifier);
    }
    const kept = writeKept(this.kept);
    if (kept !== null) {
      this.set("cmi.suspend_data", kept);
    }
    this.commit();
  }

  // One exercise's activity: its best score; passed or failed against the
  // LMS's mastery score, or completed where the LMS gives none. While every
  // run has skipped every page it is incomplete and sends no score: an LMS
  // that works out passed or failed from any score it has (Moodle's
  // "Mastery score overrides status") would fail it. Done, it ends
  // normally: the next launch is a new attempt.
  recordExercise(score, done) {
    if (!done) {
      this.set("cmi.core.lesson_status", "incomplete");
      return;
    }
    this.set("cmi.core.score.min", 0);
    this.set("cmi.core.score.max", 100);
    this.set("cmi.core.score.raw", score);
    const mastery = readMastery(this.get("cmi.student_data.mastery_score"));
    this.set("cmi.core.lesson_status", mastery === null ? "completed" : score >= mastery ? "passed" : "failed");
    this.set("cmi.core.exit", "");
  }

  // The whole program: the mean of the best scores of the package's
  // exercises, those not done counting 0; completed once every one of them
  // has been done.
  recordProgram(identifier) {
    const { best, done } = this.kept;
    const sum = this.exercises.reduce((total, name) => total + (best[name] ?? 0), 0);
    this.set("cmi.core.score.min", 0);
    this.set("cmi.core.score.max", 100);
    this.set("cmi.core.score.raw", Math.round(sum / this.exercises.length));
    this.set("cmi.core.lesson_status",
      this.exercises.every((name) => done.includes(name)) ? "completed" : "incomplete");
    this.set("cmi.core.lesson_location", identifier);
  }

  // The session's end, with its time; once.
  dispose() {
    for (const listener of this.listeners.splice(0)) {
      listener.dispose();
    }
    if (!this.active) {
      return;
    }
    this.active = false;
    this.set("cmi.core.session_time", timespan((Date.now() - this.started) / 1000));
    this.commit();
    this.call("LMSFinish", "");
  }
}
