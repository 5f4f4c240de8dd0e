#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/report_reader.hpp"

namespace torvane {

// What the report shows: the text report and its class grid, the CSV, and
// the workbook's sheets, each over a Report and the catalogue it was read
// with. The report's own text is Spanish, as a Spanish school's teacher
// reads it; every line fitted to a width is measured in terminal cells.

// The report at most 80 cells wide: the class's heading (the files, the days
// they cover, the lines given twice), the class grid of pupils by exercises
// with its legend, then a table per pupil.
[[nodiscard]] std::string reportText(const Report& report, const Catalogue& catalogue);
// The class grid alone, as reportText begins.
[[nodiscard]] std::string reportGrid(const Report& report, const Catalogue& catalogue);
// The two short lists of the class, as the text report has them after the
// grid: who needs help most, and the hardest exercises.
[[nodiscard]] std::string shortListsText(const Report& report, const Catalogue& catalogue);
// The same as CSV, a row per pupil and exercise (those not done with 0 times).
[[nodiscard]] std::string reportCsv(const Report& report, const Catalogue& catalogue);
// The class's heading, a sentence a line: the pupils and the days covered,
// the files read (more than three in one folder: that folder), the runs
// given more than once. The files' line is wrapped to `width` cells (0: not
// wrapped).
[[nodiscard]] std::vector<std::string> classHeading(const Report& report, std::size_t width);

// What a pupil has done and what is left, as both the text report and the
// report page say it.
struct PupilProgress {
    std::size_t done = 0;   // exercises done
    std::size_t total = 0;  // in the catalogue
    struct Left {
        const CatalogueEntry* exercise;
        ExerciseState state;  // not done, or only skipped through
    };
    std::vector<Left> left;  // in the catalogue's order
    std::int64_t seconds = 0;  // in all
};
[[nodiscard]] PupilProgress progressOf(const std::map<std::string, ExerciseSummary>& exercises,
                                       const Catalogue& catalogue);
// "ha hecho 3 de 28 ejercicios"
[[nodiscard]] std::string doneWords(const PupilProgress& progress);
// "Sin hacer (25)", or "Ha hecho todos los ejercicios." when nothing is left.
[[nodiscard]] std::string leftWords(const PupilProgress& progress);
// One exercise left, as the list of them names it: "Dominós (saltado)".
[[nodiscard]] std::string leftItem(const PupilProgress::Left& left);
// A time in all in plain words: "45 s", "12 min 5 s", "3 h 2 min".
[[nodiscard]] std::string duration(std::int64_t seconds);
// A run's day as a Spanish teacher writes it, "14/03/2025"; a date that is
// no date as it stands, cut to the column's 10 cells.
[[nodiscard]] std::string dayOf(std::string_view date);

// The two short lists a teacher reads first. The pupils who most need help:
// the lowest mean of their best marks over the exercises they went through,
// then the most pages skipped; a pupil who has done everything without an
// error or a skipped page is never among them.
struct PupilNeed {
    const std::string* pupil;
    int meanMark = 0;             // 0 to 100, rounded
    std::size_t goneThrough = 0;  // exercises
    std::int64_t skippedPages = 0;  // in all their runs
};
// Every pupil, the most in need first; the short lists take the first few.
[[nodiscard]] std::vector<PupilNeed> pupilsInNeed(const Report& report);
// "Ana García: nota media 35 en 4 ejercicios; 12 páginas saltadas"
[[nodiscard]] std::string needWords(const PupilNeed& need);
// The exercises the class finds hardest: the lowest mean of the pupils'
// best marks, then the most errors a page over every run; those no pupil
// went through are left out.
struct HardExercise {
    const CatalogueEntry* exercise;
    int meanMark = 0;          // 0 to 100, rounded
    std::size_t pupils = 0;    // who went through it
    double errorsPerPage = -1;  // -1 when no run told its pages (the first release's)
};
[[nodiscard]] std::vector<HardExercise> hardestExercises(const Report& report, const Catalogue& catalogue);
// "Dominós (Lógica 1): nota media 42 de 6 alumnos; 0,75 errores por página"
[[nodiscard]] std::string hardWords(const HardExercise& hard);
// Whether the short list names it: some pupil's best was short of 100, or
// some run had an error.
[[nodiscard]] constexpr bool isHard(const HardExercise& hard) { return hard.meanMark < 100 || hard.errorsPerPage > 0; }
// How many of each list the class's page and text show.
inline constexpr std::size_t shortListLength = 5;
// Each list's title.
inline constexpr std::string_view needTitle =
    "Quién necesita más ayuda (nota media más baja; luego, más páginas saltadas)";
inline constexpr std::string_view hardTitle =
    "Lo más difícil (nota media más baja; luego, más errores por página)";
// What a list says when nobody is in it.
inline constexpr std::string_view nobodyInNeed = "Nadie: todo lo hecho, sin errores ni saltos.";
inline constexpr std::string_view nothingHard = "Ninguno: todo lo hecho, sin errores ni saltos.";

// The report as a workbook for a spreadsheet, written by the native program
// (--informe-xlsx) and by the report page alike: the class grid; every run,
// dates as dates and figures as numbers; and the gradebook, a row per pupil
// and a column per exercise with its best score as the LMS package gives it.
struct SheetCell {
    enum class Kind { empty, text, number, dateTime };
    Kind kind = Kind::empty;
    std::string text;   // text; a date and time as "2025-03-14T10:05:12"
    double number = 0;
    // The state whose colour the cell takes (the class grid's cells), as
    // the page's grid colours it; notDone with `coloured` false: no colour.
    bool coloured = false;
    ExerciseState state = ExerciseState::notDone;
};
// A sheet's rows are made one at a time, in order, as they are written, so
// that a workbook of a million runs never holds them all as cells.
struct Sheet {
    std::string name;
    std::vector<double> widths;  // of its columns, in characters
    std::size_t rowCount = 0;    // the first is its heading
    std::function<std::vector<SheetCell>(std::size_t row)> row;
    std::size_t rowsLeftOut = 0;  // past a spreadsheet's last row, and so not in the sheet
    // The heading row's height in points, its names read upwards over narrow
    // columns (0: one line, across).
    double uprightHeading = 0;
};
// The colours of the states in the grid, as "#RRGGBB" (background, text),
// the report page's and the workbook's alike.
struct StateColours {
    std::string_view background;
    std::string_view text;
};
[[nodiscard]] StateColours stateColours(ExerciseState state);
// A spreadsheet's rows, the heading's among them (Excel's and LibreOffice's).
inline constexpr std::size_t maxSheetRows = 1'048'576;
// The sheets refer to the report and the catalogue, which must outlive them.
[[nodiscard]] std::vector<Sheet> reportSheets(const Report& report, const Catalogue& catalogue);
// What a workbook says of the rows it had to leave out ("" when none was),
// in the user's language.
[[nodiscard]] std::string rowsLeftOutWords(const std::vector<Sheet>& sheets, Language language = Language::spanish);

}  // namespace torvane
