// The page inside a school's LMS, as a SCORM 1.2 package: the LMS's API
// (window.API in a window above this one, or in the window that opened it)
// names the pupil and records every finished exercise. Outside an LMS there
// is no API, window.torvaneLms is null and the page works alone.
"use strict";

window.torvaneLms = (() => {
  // Where SCORM 1.2 puts its API: this window or one of its parents, then
  // the opener and its parents. A parent from another site cannot be read
  // and is passed over.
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
  let opener = null;
  try {
    opener = window.opener;
  } catch (error) {
    opener = null;
  }
  const api = apiAbove(window) ?? (opener ? apiAbove(opener) : null);
  if (api === null) {
    return null;
  }
  if (String(api.LMSInitialize("")) !== "true") {
    console.warn("torvane2: the LMS did not start the session:", api.LMSGetLastError());
    return null;
  }

  const get = (element) => String(api.LMSGetValue(element) ?? "");
  const set = (element, value) => {
    if (String(api.LMSSetValue(element, String(value))) !== "true") {
      console.warn(`torvane2: the LMS refused ${element}=${value}:`, api.LMSGetLastError());
    }
  };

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
  function exerciseScore({ pages, errors, skips }) {
    if (pages <= 0) {
      return 0;
    }
    return Math.max(0, Math.round((100 * (pages - skips)) / pages) - 10 * errors);
  }

  // The best score of each exercise done in this attempt, kept by the LMS
  // between sessions; the attempt's score is their mean.
  let best = {};
  try {
    const kept = JSON.parse(get("cmi.suspend_data") || "{}");
    if (kept && typeof kept === "object" && !Array.isArray(kept)) {
      best = kept;
    }
  } catch (error) {
    best = {};
  }

  const started = Date.now();
  const status = get("cmi.core.lesson_status");
  if (status === "" || status === "not attempted") {
    set("cmi.core.lesson_status", "incomplete");
  }
  set("cmi.core.exit", "suspend");
  api.LMSCommit("");

  // The objective named by an exercise's identifier: its number, made the
  // first time the exercise is finished.
  function objectiveOf(identifier) {
    const count = Number(get("cmi.objectives._count")) || 0;
    for (let n = 0; n < count; ++n) {
      if (get(`cmi.objectives.${n}.id`) === identifier) {
        return n;
      }
    }
    set(`cmi.objectives.${count}.id`, identifier);
    return count;
  }

  function record(result) {
    const score = exerciseScore(result);
    best[result.identifier] = Math.max(best[result.identifier] ?? 0, score);

    const n = Number(get("cmi.interactions._count")) || 0;
    const interaction = `cmi.interactions.${n}`;
    set(`${interaction}.id`, result.identifier);
    set(`${interaction}.objectives.0.id`, result.identifier);
    set(`${interaction}.time`, timeOfDay(new Date()));
    set(`${interaction}.type`, "performance");
    set(`${interaction}.weighting`, 1);
    set(`${interaction}.student_response`,
      `paginas=${result.pages};errores=${result.errors};saltos=${result.skips};segundos=${result.seconds}`);
    set(`${interaction}.result`, score);
    set(`${interaction}.latency`, timespan(result.seconds));

    const objective = `cmi.objectives.${objectiveOf(result.identifier)}`;
    set(`${objective}.score.min`, 0);
    set(`${objective}.score.max`, 100);
    set(`${objective}.score.raw`, best[result.identifier]);
    set(`${objective}.status`, "completed");

    const scores = Object.values(best);
    set("cmi.core.score.min", 0);
    set("cmi.core.score.max", 100);
    set("cmi.core.score.raw", Math.round(scores.reduce((sum, value) => sum + value, 0) / scores.length));
    set("cmi.core.lesson_status", "completed");
    set("cmi.suspend_data", JSON.stringify(best));
    api.LMSCommit("");
  }

  let finished = false;
  function finish() {
    if (finished) {
      return;
    }
    finished = true;
    set("cmi.core.session_time", timespan((Date.now() - started) / 1000));
    api.LMSCommit("");
    api.LMSFinish("");
  }
  window.addEventListener("torvane-result", (event) => record(event.detail));
  window.addEventListener("pagehide", finish);
  window.addEventListener("beforeunload", finish);

  return {
    pupil: () => get("cmi.core.student_name"),
    exerciseScore,
    finish,
  };
})();
