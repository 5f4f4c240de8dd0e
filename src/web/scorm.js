// The page inside a school's LMS, as a SCORM 1.2 package: the LMS's API
// (window.API in a window above the page's, or in the window that opened
// it) names the pupil and records what the pupil does. The package has an
// activity (SCO) for each exercise, launched with ?ejercicio=ID, which runs
// that exercise alone and is passed or failed by its score; and one for the
// whole program, free practice from the title, which records every exercise
// done. Outside an LMS there is no API, and the page works alone.

// SCORM 1.2's spans of time (HHHH:MM:SS) and times of day (HH:MM:SS).
const two = (number) => String(number).padStart(2, "0");
function timespan(seconds) {
  const whole = Math.max(0, Math.round(seconds));
  return `${String(Math.floor(whole / 3600)).padStart(4, "0")}:${two(Math.floor(whole / 60) % 60)}:${two(whole % 60)}`;
}
function timeOfDay(date) {
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// SCORM 1.2 gives the pupil's name as "García López, Ana": a person writes
// the part after the last comma first.
export function personName(name) {
  const comma = name.lastIndexOf(",");
  if (comma < 0) {
    return name.trim();
  }
  return `${name.slice(comma + 1).trim()} ${name.slice(0, comma).trim()}`.trim();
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

// What the LMS keeps between sessions of an attempt (cmi.suspend_data): the
// best score of each exercise, and those done (reached their score line
// without every page skipped). An older package kept the bests alone.
function readKept(text) {
  try {
    const kept = JSON.parse(text || "{}");
    if (!kept || typeof kept !== "object" || Array.isArray(kept)) {
      return { best: {}, done: [] };
    }
    if (typeof kept.best === "object" && kept.best !== null) {
      return { best: kept.best, done: Array.isArray(kept.done) ? kept.done : [] };
    }
    return { best: kept, done: [] };
  } catch (error) {
    return { best: {}, done: [] };
  }
}

export class ScormAdapter {
  // The adapter of the LMS that launched this window, or null.
  static find(window) {
    let opener = null;
    try {
      opener = window.opener;
    } catch (error) {
      opener = null;
    }
    const api = apiAbove(window) ?? (opener ? apiAbove(opener) : null);
    return api ? new ScormAdapter(api) : null;
  }

  constructor(api) {
    this.api = api;
    this.listeners = [];
    this.active = false;
  }

  get(element) {
    return String(this.api.LMSGetValue(element) ?? "");
  }

  set(element, value) {
    if (String(this.api.LMSSetValue(element, String(value))) !== "true") {
      console.warn(`torvane2: the LMS refused ${element}=${value}:`, this.api.LMSGetLastError());
    }
  }

  commit() {
    if (String(this.api.LMSCommit("")) !== "true") {
      console.warn("torvane2: the LMS did not save the results:", this.api.LMSGetLastError());
    }
  }

  // Starts the LMS's session: the pupil's name, the attempt incomplete
  // until it is done; then what the pupil does, and the session's end when
  // the program ends or the page closes. `exercise` is the one exercise this
  // activity is (?ejercicio=), or "" for the whole program. False when the
  // LMS would not start a session.
  activate(page, exercise = "") {
    if (String(this.api.LMSInitialize("")) !== "true") {
      console.warn("torvane2: the LMS did not start the session:", this.api.LMSGetLastError());
      return false;
    }
    this.active = true;
    this.started = Date.now();
    this.exercise = exercise;
    this.kept = readKept(this.get("cmi.suspend_data"));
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
      // exercise done last (the program reads the identifier, and passes
      // over what is none).
      if (this.get("cmi.core.entry") === "resume") {
        page.resumeAfter(this.get("cmi.core.lesson_location"));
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
  // first time the exercise is finished.
  objectiveOf(identifier) {
    const count = Number(this.get("cmi.objectives._count")) || 0;
    for (let n = 0; n < count; ++n) {
      if (this.get(`cmi.objectives.${n}.id`) === identifier) {
        return n;
      }
    }
    this.set(`cmi.objectives.${count}.id`, identifier);
    return count;
  }

  // A finished exercise: an interaction of its own and its objective's best
  // score; then the activity's score and status, committed at once. The
  // program gives the result with its score, whether it was skipped through
  // and how many exercises there are.
  record(result) {
    // An exercise left before its end (the page closed) is kept by the
    // page's store, never scored by the LMS.
    if (result.unfinished || (this.exercise !== "" && result.identifier !== this.exercise)) {
      return;
    }
    const { score } = result;
    this.exerciseCount = result.exerciseCount;
    const { best, done } = this.kept;
    best[result.identifier] = Math.max(best[result.identifier] ?? 0, score);
    if (!result.skippedThrough && !done.includes(result.identifier)) {
      done.push(result.identifier);
    }

    const interaction = `cmi.interactions.${Number(this.get("cmi.interactions._count")) || 0}`;
    this.set(`${interaction}.id`, result.identifier);
    this.set(`${interaction}.objectives.0.id`, result.identifier);
    this.set(`${interaction}.time`, timeOfDay(new Date()));
    this.set(`${interaction}.type`, "performance");
    this.set(`${interaction}.weighting`, 1);
    this.set(`${interaction}.student_response`,
      `paginas=${result.pages};errores=${result.errors};saltos=${result.skips};segundos=${result.seconds}`);
    this.set(`${interaction}.result`, score);
    this.set(`${interaction}.latency`, timespan(result.seconds));

    const objective = `cmi.objectives.${this.objectiveOf(result.identifier)}`;
    this.set(`${objective}.score.min`, 0);
    this.set(`${objective}.score.max`, 100);
    this.set(`${objective}.score.raw`, best[result.identifier]);
    this.set(`${objective}.status`, done.includes(result.identifier) ? "completed" : "incomplete");

    this.set("cmi.core.score.min", 0);
    this.set("cmi.core.score.max", 100);
    if (this.exercise !== "") {
      this.recordExercise(best[result.identifier], done.includes(result.identifier));
    } else {
      this.recordProgram(result.identifier);
    }
    this.set("cmi.suspend_data", JSON.stringify(this.kept));
    this.commit();
  }

  // One exercise's activity: its best score; passed or failed against the
  // LMS's mastery score, or completed where the LMS gives none; incomplete
  // while every run skipped every page. Done, it ends normally: the next
  // launch is a new attempt.
  recordExercise(score, done) {
    this.set("cmi.core.score.raw", score);
    if (!done) {
      this.set("cmi.core.lesson_status", "incomplete");
      return;
    }
    const mastery = this.get("cmi.student_data.mastery_score").trim();
    const status = mastery === "" || Number.isNaN(Number(mastery))
      ? "completed"
      : score >= Number(mastery) ? "passed" : "failed";
    this.set("cmi.core.lesson_status", status);
    this.set("cmi.core.exit", "");
  }

  // The whole program: the mean of every exercise's best score, those not
  // done counting 0; completed once every exercise has been done.
  recordProgram(identifier) {
    const { best, done } = this.kept;
    const sum = Object.values(best).reduce((total, value) => total + value, 0);
    this.set("cmi.core.score.raw", Math.round(sum / this.exerciseCount));
    this.set("cmi.core.lesson_status", done.length >= this.exerciseCount ? "completed" : "incomplete");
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
    this.api.LMSFinish("");
  }
}
