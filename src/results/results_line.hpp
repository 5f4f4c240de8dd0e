#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "shell/results.hpp"

namespace torvane {

// The results file's line, the one format the native file, the page's store
// and the report share.

// The columns: the local date and time as spreadsheets read it, the same in
// ISO 8601 with its offset, the pupil, the exercise's identifier, the family
// and the exercise in plain Spanish, the pages, the wrong answers, the skipped
// pages and the seconds the exercise took.
inline constexpr std::string_view resultsHeader =
    "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n";
// The first release's columns: a file that begins with them is written on in
// them, so that no stored file becomes unreadable.
inline constexpr std::string_view firstReleaseHeader = "fecha,familia,ejercicio,errores,saltos\n";
// An exercise left before its score line is a line of one more field, this
// one, after the same ten: the header stays, so that an older program still
// reads the file, refusing only such lines (as lines of other fields), never
// the rest. Its pages are the pages seen; the counts are so far.
inline constexpr std::string_view unfinishedField = "sin terminar";

// One line of the file in its columns (see ResultsFile::header), newline
// included.
[[nodiscard]] std::string resultLine(const ExerciseResult& result, std::time_t when, std::string_view pupil);
// The same in the first release's columns: the local date and time in ISO
// 8601 with its offset, the family and exercise as their menus show them
// (blanks around them left out) and the two counts.
[[nodiscard]] std::string firstReleaseLine(const ExerciseResult& result, std::time_t when);

// A pupil's name as a file name that any file system takes: the letters
// without their accents, small, the digits, and "-" for everything else
// ("Ana García López" is "ana-garcia-lopez"); "alumno" when nothing is left.
// The class folder's files and the page's downloads are named so.
[[nodiscard]] std::string safeFileName(std::string_view name);

}  // namespace torvane
