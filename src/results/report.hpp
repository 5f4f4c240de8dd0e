#pragma once

// The whole teacher's report (--informe, and the site's report page), by job:
// the reader of results files and its summaries, the views (text, grid, CSV,
// the workbook's sheets) and the page's JSON; the rules of a run and the CSV
// they share live in run_rules.hpp and csv.hpp.
#include "results/csv.hpp"
#include "results/report_json.hpp"
#include "results/report_reader.hpp"
#include "results/report_views.hpp"
#include "results/run_rules.hpp"
