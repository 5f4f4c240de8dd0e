#include "operational/number_sequences.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The blank grid

BlankGrid::BlankGrid(const BlankGridStyle& style) : style_(style) {}

void BlankGrid::drawCellRow(std::span<const std::string_view> cells, std::uint8_t first, std::uint8_t last,
                            std::int16_t row)
{
    itemColumn = blank_grid::firstColumn;
    last = static_cast<std::uint8_t>(std::min<std::size_t>(last, cells.size()));
    if (first == 0 || first > last) {
        return;
    }
    for (scratchIndex = first;; ++scratchIndex) {
        const std::string_view text = cells[scratchIndex - 1].substr(0, style_.cellCapacity);
        writeAt(itemColumn, row, text);
        // Content has no more blanks than the list holds; the bound keeps a faulty page harmless.
        if (text == style_.blankMarker && groupIndex < blankList_.size()) {
            ++groupIndex;
            blankList_[groupIndex - 1] = {itemColumn, row};
        }
        itemColumn = static_cast<std::int16_t>(itemColumn + blank_grid::columnStep);
        if (scratchIndex == last) {
            break;
        }
    }
}

AnswerOutcome BlankGrid::fillBlanks(std::span<const std::string_view> answers)
{
    const std::size_t count = std::min({std::size_t{style_.blankCount}, blankList_.size(), answers.size()});
    for (scratchIndex = 1; scratchIndex <= count; ++scratchIndex) {
        const Position place = blankList_[scratchIndex - 1];
        const AnswerField field{place.column + style_.fieldOffset, place.row,
                                blank_grid::fieldForeground,       blank_grid::fieldBackground,
                                blank_grid::clearingText,          blank_grid::answerCapacity};
        if (askAnswer(field, answers[scratchIndex - 1]) == AnswerOutcome::skipped) {
            return AnswerOutcome::skipped;
        }
    }
    writeAt(style_.donePlace.column, style_.donePlace.row, feedback::completionForeground,
            feedback::completionBackground, style_.doneMessage);
    return AnswerOutcome::correct;
}

// ---------------------------------------------------------------------------
// Number sequences

// clang-format off
constexpr std::array<SequencePage, sequencePageCount> sequencePages = {{
    // Counts down from 100, taking away 3 and 2 in turn.
    {{"100", "97",  "95",  "? ",  "? ",  "87",
      "85",  "? ",  "? ",  "77",  "? ",  "72",
      "? ",  "67",  "? ",  "62",  "? ",  "57",
      "? ",  "52",  "50",  "47",  "? ",  "42"},
     {"92", "90", "82", "80", "75", "70", "65", "60", "55", "45"}},
    // Counts up from 50, adding 2, 6 and 7 over and over.
    {{"50",  "52",  "58",  "65",  "? ",  "? ",
      "80",  "? ",  "88",  "? ",  "97",  "? ",
      "? ",  "112", "? ",  "125", "? ",  "133",
      "140", "? ",  "148", "155", "? ",  "163"},
     {"67", "73", "82", "95", "103", "110", "118", "127", "142", "157"}},
    // Two series take turns: the 1st, 3rd, 5th... terms go up by 7 from 140,
    // the 2nd, 4th, 6th... go up by 5 from 137 (they stand in alternate columns).
    {{"140", "137", "147", "142", "? ",  "147",
      "161", "? ",  "168", "157", "? ",  "? ",
      "? ",  "167", "189", "? ",  "? ",  "177",
      "203", "? ",  "? ",  "187", "217", "? "},
     {"154", "152", "175", "162", "182", "172", "196", "182", "210", "192"}},
}};
// clang-format on

namespace {

constexpr bool hasOneBlankPerAnswer(const SequencePage& page)
{
    const auto blanks = std::count(page.cells.begin(), page.cells.end(), numberSequencesStyle.blankMarker);
    return static_cast<std::size_t>(blanks) == page.answers.size();
}
static_assert(std::all_of(sequencePages.begin(), sequencePages.end(), hasOneBlankPerAnswer));
static_assert(numberSequencesStyle.blankCount <= blank_grid::maxBlanks);

constexpr std::string_view heading = " CONTINúA ESTA  SERIE DE  NúMEROS "_cp;
constexpr std::string_view headingUnderline = " ******************************** ";
static_assert(heading.size() == 34 && headingUnderline.size() == 34);

constexpr std::uint8_t lightShade = 176;

struct CellRowPlace {
    std::uint8_t first;
    std::uint8_t last;
    std::int16_t row;
};
constexpr std::array<CellRowPlace, 4> sequenceRows = {{{1, 6, 7}, {7, 12, 9}, {13, 18, 11}, {19, 24, 13}}};

}  // namespace

void drawSequencesPage()
{
    clearScreen();
    drawPageFrame();
    writeAt(23, 2, 1, 0, heading);
    writeAt(23, 3, 1, 0, headingUnderline);
    setForeground(2);
    setBackground(0);
    outlineAt(8, 5, 75, 15, lightShade);
    setForeground(14);
    setBackground(0);
}

void runNumberSequences()
{
    startExercise();
    for (std::size_t page = 0; page < sequencePages.size(); ++page) {
        drawSequencesPage();
        groupIndex = 0;
        BlankGrid grid(numberSequencesStyle);
        const auto cells = textsOf(sequencePages[page].cells);
        for (const CellRowPlace& place : sequenceRows) {
            grid.drawCellRow(cells, place.first, place.last, place.row);
        }
        grid.fillBlanks(textsOf(sequencePages[page].answers));
        if (page + 1 < sequencePages.size()) {
            waitForContinue();
        }
    }
    showScore();
    waitForEndOfTest();
}

}  // namespace torvane
