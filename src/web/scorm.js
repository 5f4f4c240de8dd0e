// The page inside a school's LMS, as a SCORM 1.2 package: the LMS's API
// (window.API in a window above the page's, or in the window that opened
// it) names the pupil and records every finished exercise. Outside an LMS
// there is no API, and the page works alone.

// SCORM 1.2's spans of time (HHHH:MM:SS) and times of day (HH:MM:SS).
const two = (number) => String(number).padStart(2, "0");
function timespan(seconds) {
  const whole = Math.max(0, Math.round(seconds));
  return `${String(Math.floor(whole / 3600)).padStart(4, "0")}:${two(Math.floor(whole / 60) % 60)}:${two(whole % 60)}`;
}
function timeOfDay(date) {
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// An exercise's score from 0 to 100: the share of its pages not skipped,
// less 10 points for each wrong answer, never below 0.
export function exerciseScore({ pages, errors, skips }) {
  if (pages <= 0) {
    return 0;
  }
  return Math.max(0, Math.round((100 * (pages - skips)) / pages) - 10 * errors);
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
  // until an exercise is done; then every result, and the session's end
  // when the page closes. False when the LMS would not start a session.
  activate(page) {
    if (String(this.api.LMSInitialize("")) !== "true") {
      console.warn("torvane2: the LMS did not start the session:", this.api.LMSGetLastError());
      return false;
    }
    this.active = true;
    this.started = Date.now();
    // The best score of each exercise done in this attempt, kept by the LMS
    // between sessions; the attempt's score is their mean.
    this.best = {};
    try {
      const kept = JSON.parse(this.get("cmi.suspend_data") || "{}");
      if (kept && typeof kept === "object" && !Array.isArray(kept)) {
        this.best = kept;
      }
    } catch (error) {
      this.best = {};
    }
    const status = this.get("cmi.core.lesson_status");
    if (status === "" || status === "not attempted") {
      this.set("cmi.core.lesson_status", "incomplete");
    }
    this.set("cmi.core.exit", "suspend");
    this.commit();

    // The LMS's name for the pupil, where it has one.
    const pupil = this.get("cmi.core.student_name").trim();
    if (pupil !== "") {
      page.setPupil(pupil);
    }
    page.keepSession();
    this.listeners.push(page.onResult((result) => this.record(result)));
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

  // A finished exercise: an interaction of its own, its objective's best
  // score, the attempt's score and completion, committed at once.
  record(result) {
    const score = exerciseScore(result);
    this.best[result.identifier] = Math.max(this.best[result.identifier] ?? 0, score);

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
    this.set(`${objective}.score.raw`, this.best[result.identifier]);
    this.set(`${objective}.status`, "completed");

    const scores = Object.values(this.best);
    this.set("cmi.core.score.min", 0);
    this.set("cmi.core.score.max", 100);
    this.set("cmi.core.score.raw", Math.round(scores.reduce((sum, value) => sum + value, 0) / scores.length));
    this.set("cmi.core.lesson_status", "completed");
    this.set("cmi.suspend_data", JSON.stringify(this.best));
    this.commit();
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
