#pragma once

#include <string>
#include <vector>

#include "results/report_reader.hpp"
#include "results/report_views.hpp"

namespace torvane {

// What the report page (informe.html) is given of a report, as JSON: it
// shows what the module says, in the report's own words and counts, and
// works none of it out again.

// The workbook's sheets, for the page's spreadsheet library: each its name,
// its columns' widths, its rows (a text, a number, null for an empty cell,
// {"date": "2025-03-14T10:05:12"} for a date and time; a grid's cell as
// {"value": ..., "background": "#B7E1A1", "color": "#124D00"}), how many rows
// it had to leave out, and its heading's height when its names read upwards.
[[nodiscard]] std::string sheetsJson(const std::vector<Sheet>& sheets);

// The class's heading, as the text report writes it; the grid's legend:
// each state's key, mark and words, in the legend's order; the two short
// lists, each with its title, an item a sentence.
[[nodiscard]] std::string summaryJson(const Report& report, const Catalogue& catalogue);

// What the page shows of each pupil, a pupil an element: the name; "Ha hecho
// N de M ejercicios." and what is still to do, as sentences; the time in all
// ("m:ss"); and every exercise of the catalogue, in its order, with its
// family's heading and its number in the grid, its state (key, word and mark)
// and whether it is done and, for those gone through, the first and last
// runs (their day as the text report writes it) and the best run's score.
[[nodiscard]] std::string pupilsJson(const Report& report, const Catalogue& catalogue);

}  // namespace torvane
