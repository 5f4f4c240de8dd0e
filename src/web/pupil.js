// The pupil's name in the bar: from ?alumno= or typed once there, and kept
// in the browser; or the one an LMS gives, which cannot be changed.
const storageKey = "torvane2.alumno";

export class Pupil {
  // field: the bar's text field; onEntered: called when Enter is pressed in
  // it (the page then hands the keys back to the program).
  constructor(field, { onEntered = () => {} } = {}) {
    this.field = field;
    this.onEntered = onEntered;
    this.storage = null;
    this.onChange = () => this.storage.setItem(storageKey, this.name());
    this.onKeyDown = (event) => {
      if (event.key === "Enter") {
        this.onEntered();
      }
      event.stopPropagation();  // typed into the field, not into the program
    };
  }

  // The name the results go under ("" while none is given).
  name() {
    // Blanks around it left out and several in a row kept as one, as the
    // program keeps a name typed.
    return this.field ? this.field.value.trim().replace(/ {2,}/g, " ") : "";
  }

  // The name an LMS gives: shown, and not to be changed.
  setGiven(name) {
    this.field.value = name;
    this.field.readOnly = true;
  }

  // Fills the field from ?alumno= (kept for the next visits) or from what
  // `storage` kept, unless an LMS has given the name, and keeps what is
  // typed there.
  activate(storage) {
    this.storage = storage;
    const given = new URLSearchParams(window.location.search).get("alumno");
    if (!this.field.readOnly) {
      this.field.value = given ?? storage.getItem(storageKey) ?? "";
      if (given !== null) {
        storage.setItem(storageKey, given);
      }
    }
    this.field.addEventListener("change", this.onChange);
    this.field.addEventListener("keydown", this.onKeyDown);
  }

  dispose() {
    this.field.removeEventListener("change", this.onChange);
    this.field.removeEventListener("keydown", this.onKeyDown);
  }
}
