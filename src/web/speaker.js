// The page's speaker: the program's tones, as samples, through WebAudio.
// Browsers let a page play only after the user has pressed a key or
// clicked, so the speaker starts then; tones before it are not heard.
export class Speaker {
  constructor() {
    this.audio = null;  // the AudioContext; false where the browser gives none
    this.onGesture = () => this.wake();
  }

  // Starts the speaker at the first key pressed or click in `target`.
  activate(target = window) {
    this.target = target;
    target.addEventListener("keydown", this.onGesture, true);
    target.addEventListener("pointerdown", this.onGesture, true);
  }

  // The user has acted (a key, a click, a key of the on-screen keyboard):
  // from now on the page may sound.
  wake() {
    if (this.audio === null) {
      try {
        this.audio = new AudioContext();
      } catch (error) {
        this.audio = false;
      }
    }
    if (this.audio && this.audio.state === "suspended") {
      this.audio.resume();
    }
  }

  // Whether a tone played now is heard.
  canPlay() {
    return Boolean(this.audio) && this.audio.state === "running";
  }

  // Plays 16-bit samples at sampleRate, at once.
  play(samples, sampleRate) {
    if (!this.canPlay() || samples.length === 0) {
      return;
    }
    const buffer = this.audio.createBuffer(1, samples.length, sampleRate);
    const wave = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) {
      wave[i] = samples[i] / 32768;
    }
    const source = this.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(this.audio.destination);
    source.start();
  }

  dispose() {
    this.target?.removeEventListener("keydown", this.onGesture, true);
    this.target?.removeEventListener("pointerdown", this.onGesture, true);
    if (this.audio) {
      this.audio.close();
    }
    this.audio = null;
  }
}
