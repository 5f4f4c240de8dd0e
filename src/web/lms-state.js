// What an LMS hands back to the page is outside input: the LMS keeps it, but
// a plugin, another package, a teacher's edit or a broken store may have
// written it. Every value the LMS adapter reads back goes through here and
// comes out as the program itself would have written it, or not at all:
// only the identifiers of the exercises this page offers, only whole scores
// from 0 to 100, counts no larger than the program can have made. Nothing
// else is kept, so nothing else is ever written back.

// SCORM 1.2's room for cmi.suspend_data; a strict LMS refuses more.
export const suspendDataLimit = 4096;

// The most of any value of the LMS's that is read at all: SCORM 2004 lets an
// LMS keep 64 000 characters of suspend_data, and SCORM 1.2 LMSs that do
// not hold to 4 096 keep as much.
export const readLimit = 65536;

// The interactions the program writes in one attempt at most (one a finished
// exercise); past them it still records scores, statuses and objectives.
export const interactionLimit = 1000;

const isScore = (value) => Number.isInteger(value) && value >= 0 && value <= 100;

// What the page keeps between sessions of an attempt (cmi.suspend_data),
// read back: the best score of each exercise, and those done (reached their
// score line without every page skipped), of `exercises` alone. An older
// package kept the bests alone, as the whole object. Anything else is
// dropped; text longer than any LMS keeps gives an empty state.
export function readKept(text, exercises) {
  const kept = { best: {}, done: [] };
  if (typeof text !== "string" || text.length > readLimit) {
    return kept;
  }
  let read;
  try {
    read = JSON.parse(text === "" ? "{}" : text);
  } catch (error) {
    return kept;
  }
  if (!read || typeof read !== "object" || Array.isArray(read)) {
    return kept;
  }
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const best = hasOwn(read, "best") ? read.best : read;
  const done = hasOwn(read, "best") && Array.isArray(read.done) ? read.done : [];
  if (best && typeof best === "object" && !Array.isArray(best)) {
    for (const identifier of exercises) {
      if (hasOwn(best, identifier) && isScore(best[identifier])) {
        kept.best[identifier] = best[identifier];
      }
    }
  }
  for (const identifier of exercises) {
    if (done.includes(identifier)) {
      kept.done.push(identifier);
    }
  }
  return kept;
}

// The kept state as cmi.suspend_data, or null where it would not fit (it
// always does: see the largest state's test).
export function writeKept(kept) {
  const text = JSON.stringify({ best: kept.best, done: kept.done });
  return text.length <= suspendDataLimit ? text : null;
}

// The exercise done last (cmi.core.lesson_location), if it is one of ours.
export function readLocation(text, exercises) {
  return exercises.includes(text) ? text : "";
}

// A count of the LMS's (cmi.objectives._count, cmi.interactions._count): a
// whole number from 0 to `limit` (none said, 0), or null where the LMS
// gives anything else.
export function readCount(text, limit) {
  if (text === "") {
    return 0;
  }
  if (!/^\d{1,9}$/.test(text)) {
    return null;
  }
  const count = Number(text);
  return count <= limit ? count : null;
}

// The LMS's mastery score (cmi.student_data.mastery_score, from 0 to 100,
// perhaps with decimals), or null where it has none or gives anything else.
export function readMastery(text) {
  const trimmed = text.trim();
  if (!/^\d{1,3}(\.\d{1,4})?$/.test(trimmed)) {
    return null;
  }
  const mastery = Number(trimmed);
  return mastery <= 100 ? mastery : null;
}

// The pupil's name as the LMS gives it (cmi.core.student_name, "García López,
// Ana"), as a person writes it ("Ana García López"): the part after the last
// comma first; without control characters, blanks run together, at most as
// long as the page's own field takes.
export const pupilNameLimit = 80;
export function personName(name) {
  const plain = String(name).replace(/[\p{Cc}\u2028\u2029]/gu, " ").replace(/\p{Cf}/gu, "").replace(/\s+/g, " ");
  const comma = plain.lastIndexOf(",");
  const ordered = comma < 0 ? plain : `${plain.slice(comma + 1).trim()} ${plain.slice(0, comma).trim()}`;
  return [...ordered.trim()].slice(0, pupilNameLimit).join("").trim();
}
