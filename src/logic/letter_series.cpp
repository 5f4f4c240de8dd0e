#include "logic/letter_series.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// clang-format off
constexpr std::array<SeriesPage, seriesPageCount> seriesPages{{
    {{" 1:   a  b  c  d  a  e  f  g  ",
      " 2:   b  c  d  e  b  f  g  h  ",
      " 3:   a  c  b  d  c  e  d  f  "},
     {{{"a", "h", "i", "j"},
       {"b", "i", "j", "k"},
       {"e", "g", "f", "h"}}}},
    {{" 1:   a  g  l  b  h  m  c  i  ",
      " 2:   d  j  ñ  c  i  n  b  h  "_cp,
      " 3:   c  c  g  g  b  b  h  h  "},
     {{{"n", "d", "j", "ñ"_cp},
       {"m", "a", "g", "l"},
       {"a", "a", "i", "i"}}}},
    {{" 1:   a  z  z  b  y  y  c  x  ",
      " 2:   h  h  h  h  h  h  i  i  ",
      " 3:   a  l  c  j  e  h  g  f  "},
     {{{"x", "d", "w", "w"},
       {"i", "i", "i", "i"},
       {"i", "d", "k", "b"}}}},
}};
// clang-format on

namespace {

constexpr std::size_t shownLetters = 8;
constexpr std::size_t firstLetterIndex = 6;  // after " 1:   "
constexpr std::size_t letterStep = 3;

// " g:   " then eight single letters, each followed by two blanks.
constexpr bool isSeriesLine(std::string_view line, char number)
{
    if (line.size() != firstLetterIndex + letterStep * shownLetters || line[0] != ' ' || line[1] != number ||
        line.substr(2, 4) != ":   ") {
        return false;
    }
    for (std::size_t i = 0; i < shownLetters; ++i) {
        const std::size_t at = firstLetterIndex + letterStep * i;
        if (line[at] == ' ' || line.substr(at + 1, 2) != "  ") {
            return false;
        }
    }
    return true;
}

constexpr bool isWellFormed(const SeriesPage& page)
{
    for (std::size_t g = 0; g < page.seriesLines.size(); ++g) {
        if (!isSeriesLine(page.seriesLines[g].view(), static_cast<char>('1' + g))) {
            return false;
        }
        for (const SeriesLetter& letter : page.seriesAnswers[g]) {
            if (letter.size() != 1) {
                return false;
            }
        }
    }
    return true;
}
static_assert(std::all_of(seriesPages.begin(), seriesPages.end(), isWellFormed));

// clang-format off
constexpr std::array<PlacedText, 4> heading{{
    {{27, 2}, {black, magenta}, "                          "},
    {{27, 3}, {black, magenta}, " CONTINúA   EL  ORDEN  DE "_cp},
    {{27, 4}, {black, magenta}, " LAS   SIGUIENTES  SERIES "},
    {{27, 5}, {black, magenta}, "                          "},
}};
// clang-format on
static_assert(std::all_of(heading.begin(), heading.end(),
                          [](const PlacedText& line) { return line.text.size() == 26; }));

constexpr int firstSeriesRow = 10;
constexpr int seriesRowStep = 3;
constexpr int seriesColumn = 15;
constexpr int stripColumn = 45;
constexpr int firstFieldColumn = 46;
constexpr int fieldStep = 5;
constexpr Colours seriesColours{green, black};
constexpr Colours stripColours{black, white};

constexpr std::string_view answerStrip = " _    _    _    _    ";
static_assert(answerStrip.size() == 21);

constexpr AnswerField letterField(int column, int row)
{
    return {
        .place = {column, row}, .colours = {red, white}, .clearingText = "    ", .capacity = SeriesLetter::capacity()};
}

}  // namespace

void drawSeriesHeading()
{
    drawPageFrame();
    writeAsOne(heading);
}

void askSeriesPage(const SeriesPage& page)
{
    itemRow = firstSeriesRow;
    for (groupIndex = 1; groupIndex <= page.seriesLines.size(); ++groupIndex) {
        const std::string_view line = numbered(page.seriesLines, groupIndex).view();
        drawAt({seriesColumn, itemRow}, seriesColours, line);
        drawAt({stripColumn, itemRow}, stripColours, answerStrip);
        const auto& answers = numbered(page.seriesAnswers, groupIndex);
        // In words: the series by its number, its letters one by one, and
        // the blanks of the strip after them, each field by its blank.
        std::string said = "Serie " + std::string(1, line[1]) + ":";
        for (std::size_t i = 0; i < shownLetters; ++i) {
            said += (i == 0 ? " " : ", ") + std::string(1, line[firstLetterIndex + letterStep * i]);
        }
        console().think(ThoughtKind::text, said + "; siguen " + std::to_string(answers.size()) + " huecos.");
        itemColumn = firstFieldColumn;
        for (scratchIndex = 1; scratchIndex <= answers.size(); ++scratchIndex) {
            AnswerOptions options;
            options.purpose = "Serie " + std::string(1, line[1]) + ", hueco " + std::to_string(scratchIndex);
            if (askAnswer(letterField(itemColumn, itemRow), numbered(answers, scratchIndex), options) ==
                AnswerOutcome::skipped) {
                return;
            }
            itemColumn = static_cast<std::int16_t>(itemColumn + fieldStep);
        }
        itemRow = static_cast<std::int16_t>(itemRow + seriesRowStep);
    }
    writeAt({34, 21}, feedback::correctColours, feedback::correct);
}

// The score goes straight onto the last page, over its feedback.
void runLetterSeries()
{
    runExercise(seriesPages, [](const SeriesPage& page) {
        drawSeriesHeading();
        askSeriesPage(page);
    });
}

}  // namespace torvane
