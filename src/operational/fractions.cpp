#include "operational/fractions.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// The cells a fraction is drawn with.
constexpr std::string_view barEquals = "───="_cp;  // a fraction bar followed by the equality sign
constexpr std::string_view bar = "───"_cp;
constexpr std::string_view blank = fractionsStyle.blankMarker;
constexpr std::string_view none = "";

}  // namespace

// clang-format off
constexpr std::array<FractionPage, fractionPageCount> fractionPages = {{
    // A fraction and its value: 2/1 = 2, 8/4 = 2, 6/3 = 2; 6/2 = 3, 2/1 = 2, 8/2 = 4.
    {{" 2 ",     none,   " 8 ",     none,   " 6 ",     none,
      barEquals, blank,  barEquals, blank,  barEquals, " 2 ",
      " 1 ",     none,   " 4 ",     none,   blank,     none,
      blank,     none,   blank,     none,   blank,     none,
      barEquals, " 3 ",  barEquals, " 2 ",  barEquals, " 4 ",
      " 2 ",     none,   " 1 ",     none,   " 2 ",     none},
     {"2", "2", "3", "6", "2", "8"}},
    // Equivalent fractions: 2/1 = 4/2, 1/2 = 3/6, 3/4 = 6/8; 1/3 = 3/9, 2/5 = 4/10, 2/3 = 10/15.
    {{" 2 ",     blank,  " 1 ",     " 3 ",  " 3 ",     " 6 ",
      barEquals, bar,    barEquals, bar,    barEquals, bar,
      " 1 ",     " 2 ",  " 2 ",     blank,  blank,     " 8 ",
      " 1 ",     blank,  blank,     " 4 ",  " 2 ",     " 10",
      barEquals, bar,    barEquals, bar,    barEquals, bar,
      " 3 ",     " 9 ",  " 5 ",     " 10",  blank,     " 15"},
     {"4", "6", "4", "3", "2", "3"}},
    // Equivalent fractions and a half: 3/6 = 0,5, 4/6 = 2/3, 3/4 = 15/20; 2/5 = 4/10, 9/12 = 3/4, 8/12 = 2/3.
    {{" 3 ",     none,   " 4 ",     blank,  blank,     " 15",
      barEquals, " 0,5", barEquals, bar,    barEquals, bar,
      blank,     none,   " 6 ",     " 3 ",  " 4 ",     " 20",
      " 2 ",     blank,  " 9 ",     " 3 ",  " 8 ",     " 2 ",
      barEquals, bar,    barEquals, bar,    barEquals, bar,
      " 5 ",     " 10",  " 12",     blank,  blank,     " 3 "},
     {"2", "3", "6", "4", "4", "12"}},
}};
// clang-format on

namespace {

constexpr bool hasOneBlankPerAnswer(const FractionPage& page)
{
    const auto blanks = std::count(page.cells.begin(), page.cells.end(), fractionsStyle.blankMarker);
    return static_cast<std::size_t>(blanks) == page.answers.size();
}
static_assert(std::all_of(fractionPages.begin(), fractionPages.end(), hasOneBlankPerAnswer));
static_assert(fractionsStyle.blankCount <= blank_grid::maxBlanks);

constexpr std::array<PlacedText, 2> heading = {{
    {{23, 2}, {blue, black}, fractionsHeading},
    {{23, 3}, {blue, black}, " ********************************** "},
}};
static_assert(heading[0].text.size() == 36 && heading[1].text.size() == 36);

// Two bands of three rows, with a row of underscores between them.
constexpr std::array<CellRowPlace, 6> fractionRows = {{
    {1, 6, 7},
    {7, 12, 8},
    {13, 18, 9},
    {19, 24, 12},
    {25, 30, 13},
    {31, 36, 14},
}};

constexpr std::uint8_t lightShade = 176;
constexpr std::uint8_t thinVertical = 179;

}  // namespace

void drawFractionsPage()
{
    clearScreen();
    drawPageFrame();
    write(heading);
    // The box, in this order so that the edges and the compartment lines
    // break the underscore row where they cross it.
    setForeground(green);
    setBackground(black);
    repeatAt(13, 5, lightShade, 58);
    repeatAt(13, 10, '_', 58);
    repeatDownAt(13, 5, lightShade, 12);
    repeatDownAt(70, 5, lightShade, 12);
    repeatAt(13, 16, lightShade, 58);
    repeatDownAt(32, 6, thinVertical, 10);
    repeatDownAt(52, 6, thinVertical, 10);
    setForeground(yellow);
    setBackground(black);
}

namespace {

// Each equality of a page in words, left to right in each of its two rows of
// three: a fraction by its numerator and denominator, a blank as the grid
// numbers it ("hueco 2", counted row by row as it is asked).
void sayFractions(const FractionPage& page)
{
    constexpr std::size_t columns = blank_grid::cellsPerRow;
    std::array<std::size_t, std::tuple_size_v<decltype(page.cells)>> blankNumber{};
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < page.cells.size(); ++i) {
        blankNumber[i] = page.cells[i].view() == blank ? ++blanks : 0;
    }
    const auto said = [&](std::size_t row, std::size_t column) {
        const std::size_t i = row * columns + column;
        return blankNumber[i] != 0 ? blank_grid::blankInWords(blankNumber[i]) : wordsOf(page.cells[i].view());
    };
    const auto fraction = [&](std::size_t top, std::size_t column) {
        return "numerador " + said(top, column) + " y denominador " + said(top + 2, column);
    };
    int count = 0;
    for (std::size_t top = 0; top + 2 < page.cells.size() / columns; top += 3) {
        for (std::size_t column = 0; column + 1 < columns; column += 2) {
            const bool fractionOnTheRight = page.cells[top * columns + column + 1].view() != none;
            const std::string right = fractionOnTheRight ? std::string("la fracción de "_cp) + fraction(top, column + 1)
                                                         : said(top + 1, column + 1);
            console().think(ThoughtKind::text, std::string("Fracción "_cp) + std::to_string(++count) + ": " + fraction(top, column) +
                                                   ". Es igual a " + right + ".");
        }
    }
}

}  // namespace

void runFractions()
{
    runExercise(fractionPages, [](const FractionPage& page) {
        drawFractionsPage();
        BlankGrid grid(fractionsStyle);
        grid.drawCellRows(textsOf(page.cells), fractionRows);
        sayFractions(page);
        grid.fillBlanks(textsOf(page.answers));
    });
}

}  // namespace torvane
