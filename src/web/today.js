// "2027-01-14": today, in the browser's own time, as the page's downloads
// (the results file, the report's workbook) name it.
export function today() {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
}
