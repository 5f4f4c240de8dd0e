#include "logic/crosswords.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shell/exercise.hpp"

namespace torvane {

// Words and answers are in lower case with their accents, as they are typed.
// clang-format off
constexpr std::array<CrosswordPage, crosswordPageCount> crosswordPages{{
    // Girls' names down column 2, flowers along row 4: "margarita" is both.
    {{"cristina", "ana", "maría"_cp, "adela",   "tulipán"_cp, "amapola", "clavel"},
     {28, 28, 28, 28,   15, 41, 54,   28},
     {10, 12, 14, 18,   16, 16, 16,   16}},
    // Things that burn down column 4, liquids along row 2: "gasolina".
    {{"carbón"_cp, "madera", "cartón"_cp, "papel",   "agua", "vino", "tinta"},
     {54, 54, 54, 54,   15, 28, 41,   54},
     {10, 14, 16, 18,   12, 12, 12,   12}},
    // Units of measure down column 2, lengths along row 4: "metro".
    {{"peseta", "milla", "litro", "gramo",   "centímetro"_cp, "kilómetro"_cp, "milímetro"_cp},
     {28, 28, 28, 28,   15, 41, 54,   28},
     {10, 12, 14, 18,   16, 16, 16,   16}},
    // Sports down column 3, what tennis is played with along row 3: "tenis".
    {{"fútbol"_cp, "baloncesto", "natación"_cp, "balonmano",   "raqueta", "red", "pista"},
     {41, 41, 41, 41,   15, 28, 54,   41},
     {10, 12, 16, 18,   14, 14, 14,   14}},
}};

constexpr std::array<FixedString<80>, crosswordPageCount> possibleAnswers{{
    "clara,  dalia,  mercedes, margarita, pensamiento ",
    "sidra,  vinagre, cerveza, gasolina, electricidad",
    "metro,  unidad,   medida,  longitud,  hectómetro"_cp,
    "tenis,  botas,  ciclismo,  voleibol,  equitación"_cp,
}};

constexpr std::array<CrosswordWord, crosswordPageCount> crossingAnswers{{
    "margarita", "gasolina", "metro", "tenis",
}};

// A second choice of the list that completes both series as well: "dalia" is
// a flower and a girl's name, "hectómetro" a unit of measure and of length.
// A pupil who picks it has solved the page.
constexpr std::array<CrosswordWord, crosswordPageCount> otherCrossingAnswers{{
    "dalia", "", "hectómetro"_cp, "",
}};
// clang-format on

namespace {

constexpr bool isCellColumn(int column)
{
    const int offset = column - crossword_grid::firstColumn;
    return offset >= 0 && offset % crossword_grid::columnStep == 0 &&
           offset / crossword_grid::columnStep < crossword_grid::columnCount;
}

constexpr bool isCellRow(int row)
{
    const int offset = row - crossword_grid::firstRow;
    return offset >= 0 && offset % crossword_grid::rowStep == 0 &&
           offset / crossword_grid::rowStep < crossword_grid::rowCount;
}

// Every word sits in a cell; the vertical series shares the crossing cell's
// column and the horizontal series its row; no two entries share a cell.
constexpr bool isDrawable(const CrosswordPage& page)
{
    for (std::size_t i = 0; i < page.cellColumns.size(); ++i) {
        if (!isCellColumn(page.cellColumns[i]) || !isCellRow(page.cellRows[i])) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (page.cellColumns[i] == page.cellColumns[j] && page.cellRows[i] == page.cellRows[j]) {
                return false;
            }
        }
        const bool vertical = i < 4;
        const bool horizontal = i >= 4 && i < 7;
        if ((vertical && page.cellColumns[i] != page.cellColumns[7]) ||
            (horizontal && page.cellRows[i] != page.cellRows[7])) {
            return false;
        }
    }
    return std::all_of(page.words.begin(), page.words.end(), [](const CrosswordWord& word) { return !word.empty(); });
}
static_assert(std::all_of(crosswordPages.begin(), crosswordPages.end(), isDrawable));

constexpr std::array<PlacedText, 3> heading{{
    {{5, 2}, {yellow, blue}, " COMPLETA EL CRUCE DE PALABRAS, ELIGIENDO ENTRE LAS RESPUESTAS POSIBLES,"},
    {{5, 3}, {yellow, blue}, " DE  TAL   FORMA  QUE   QUEDEN   COMPLETAS   CON   UNA  úNICA  PALABRA  "_cp},
    {{5, 4}, {yellow, blue}, " TANTO LA SERIE VERTICAL COMO LA HORIZONTAL, Y SIN QUE PIERDAN SENTIDO. "},
}};
static_assert(std::all_of(heading.begin(), heading.end(),
                          [](const PlacedText& line) { return line.text.size() == 72; }));

constexpr PlacedText choicesLabel{{7, 7}, {white, black}, "Respuestas posibles: "};

// clang-format off
constexpr std::string_view gridTop     = " ┌────────────┬────────────┬────────────┬────────────┐ "_cp;
constexpr std::string_view gridCells   = " │            │            │            │            │ "_cp;
constexpr std::string_view gridBetween = " ├────────────┼────────────┼────────────┼────────────┤ "_cp;
constexpr std::string_view gridBottom  = " └────────────┴────────────┴────────────┴────────────┘ "_cp;
// clang-format on
static_assert(gridTop.size() == 55 && gridCells.size() == 55 && gridBetween.size() == 55 && gridBottom.size() == 55);

constexpr int gridColumn = 13;
constexpr int gridTopRow = 9;
constexpr int gridBottomRow = 19;
constexpr Colours gridColours{green, black};
constexpr Colours wordColours{yellow, black};

constexpr std::string_view fieldClearing = "?           ";
static_assert(fieldClearing.size() == crossword_grid::cellWidth);

// In words, each series as a sighted pupil reads it, the crossing cell
// where it stands as "hueco": the column from top to bottom, the row from
// left to right.
void sayCrossingSeries(const CrosswordPage& page)
{
    constexpr std::size_t crossing = 8;
    const auto say = [&](std::string_view lead, std::size_t first, std::size_t last, bool down) {
        std::vector<std::size_t> cells;
        for (std::size_t i = first; i <= last; ++i) {
            cells.push_back(i);
        }
        cells.push_back(crossing);
        std::sort(cells.begin(), cells.end(), [&](std::size_t a, std::size_t b) {
            return down ? numbered(page.cellRows, a) < numbered(page.cellRows, b)
                        : numbered(page.cellColumns, a) < numbered(page.cellColumns, b);
        });
        std::string line(lead);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            line += k == 0 ? " " : ", ";
            line += cells[k] == crossing ? std::string("hueco") : wordsOf(numbered(page.words, cells[k]).view());
        }
        console().think(ThoughtKind::text, line + ".");
    };
    say("De arriba abajo:", 1, 4, true);
    say("De izquierda a derecha:", 5, 7, false);
    console().think(ThoughtKind::text, "La palabra del hueco va en las dos series.");
}

void drawGrid()
{
    writeAt({gridColumn, gridTopRow}, gridColours, gridTop);
    for (int row = gridTopRow + 1; row < gridBottomRow; ++row) {
        writeAt({gridColumn, row}, gridColours, (row - gridTopRow) % 2 == 1 ? gridCells : gridBetween);
    }
    writeAt({gridColumn, gridBottomRow}, gridColours, gridBottom);
}

}  // namespace

void askCrosswordPage(const CrosswordPage& page, std::size_t pageNumber)
{
    drawPageFrame();
    writeAsOne(heading);
    drawAt(choicesLabel.place, choicesLabel.colours, choicesLabel.text);
    writeText(numbered(possibleAnswers, pageNumber));
    console().think(ThoughtKind::text,
                    wordsOf(std::string(choicesLabel.text) + numbered(possibleAnswers, pageNumber).str()) + ".");
    drawGrid();
    for (scratchIndex = 1; scratchIndex <= page.words.size(); ++scratchIndex) {
        setForeground(wordColours.foreground);
        setBackground(wordColours.background);
        moveCursor(numbered(page.cellColumns, scratchIndex), numbered(page.cellRows, scratchIndex));
        writeText(numbered(page.words, scratchIndex));
    }
    sayCrossingSeries(page);
    const AnswerField field{
        .place = {page.cellColumns[7], page.cellRows[7]},
        .colours = {white, black},
        .clearingText = fieldClearing,
        .capacity = crossword_grid::cellWidth,
    };
    const AnswerJudge judge =
        AnswerJudge::eitherOf(numbered(crossingAnswers, pageNumber), numbered(otherCrossingAnswers, pageNumber));
    if (askAnswer(field, judge) == AnswerOutcome::correct) {
        writeAt({34, 21}, feedback::correctColours, feedback::correct);
    }
}

// The score goes straight onto the last page, over its feedback.
void runCrosswords()
{
    runExercise(crosswordPageCount, [](std::size_t page) { askCrosswordPage(numbered(crosswordPages, page), page); });
}

}  // namespace torvane
