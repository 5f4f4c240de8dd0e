#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The results files' CSV, written by the program and by the page, read back
// by the report, and opened by teachers in spreadsheets, which may split
// fields at a comma, a semicolon or a tab (LibreOffice's import offers all
// three at once).

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a
// semicolon, a tab, a quote or a line break, so that it stays one field
// whichever separator a spreadsheet picks. A text that a spreadsheet would
// take for a formula (one that begins with "=", "+", "-", "@", a tab or a
// carriage return) is written after an apostrophe, inside quotes, so that it
// stays text; so is one that begins with apostrophes before such a
// character, so that csvText gives every text back as it was.
[[nodiscard]] std::string csvField(std::string_view text);
// A text field read back: the apostrophe csvField put before it taken off.
[[nodiscard]] std::string_view csvText(std::string_view field);
// Whether a spreadsheet would take the field's text for a formula.
[[nodiscard]] bool startsAFormula(std::string_view text);

// The fields of one CSV line (RFC 4180: quoted fields, doubled quotes),
// separated by any one of `separators`; false when its quotes do not close.
// The fields are views: of the line itself when it has no quote, else of
// `texts`, which holds the fields' texts with their quotes taken off until
// it is given the next line. Nothing is allocated per field.
[[nodiscard]] bool csvFields(std::string_view line, std::vector<std::string_view>& fields, std::string& texts,
                             std::string_view separators = ",");

// Windows-1252 text as UTF-8 (its five unassigned bytes as "?").
[[nodiscard]] std::string windows1252ToUtf8(std::string_view text);

}  // namespace torvane
