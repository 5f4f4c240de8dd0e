// fflate as write-excel-file uses it, but with its asynchronous zip() made in
// the page's own thread: fflate's zip() starts its Workers from blob:
// addresses, which the report page's security policy forbids, so that a
// workbook large enough to be given to a Worker (an ordinary class of 600
// runs) was never made. The bundle resolves "fflate" to this module.
import { zipSync } from "../../node_modules/fflate/esm/browser.js";

export * from "../../node_modules/fflate/esm/browser.js";

// zip(files, [options], callback): the archive, or the error, given to the
// callback after this call has returned, as fflate's own does.
export function zip(files, options, callback) {
  const done = typeof options === "function" ? options : callback;
  const settings = typeof options === "function" ? {} : options;
  let archive = null;
  let failure = null;
  try {
    archive = zipSync(files, settings);
  } catch (error) {
    failure = error;
  }
  setTimeout(() => done(failure, archive), 0);
  return () => {};
}
