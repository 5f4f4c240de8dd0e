#include "operational/number_sequences.hpp"

#include <algorithm>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The blank grid

BlankGrid::BlankGrid(const BlankGridStyle& style) : style_(style) { groupIndex = 0; }

void BlankGrid::drawCellRows(std::span<const std::string_view> cells, std::span<const CellRowPlace> rows)
{
    for (const CellRowPlace& place : rows) {
        drawCellRow(cells, place.first, place.last, place.row);
    }
}

void BlankGrid::drawCellRow(std::span<const std::string_view> cells, std::uint8_t first, std::uint8_t last,
                            std::int16_t row)
{
    itemColumn = blank_grid::firstColumn;
    last = static_cast<std::uint8_t>(std::min<std::size_t>(last, cells.size()));
    if (first == 0 || first > last) {
        return;
    }
    std::string said;
    for (scratchIndex = first;; ++scratchIndex) {
        const std::string_view text = cells[scratchIndex - 1].substr(0, style_.cellCapacity);
        moveCursor(itemColumn, row);
        writeText(text);
        const std::string cell = text == style_.blankMarker ? blank_grid::blankInWords(groupIndex + 1U) : wordsOf(text);
        if (!cell.empty()) {
            said += (said.empty() ? "" : ", ") + cell;
        }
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
    if (style_.saysRows) {
        console().think(ThoughtKind::text, said + ".");
    }
}

std::string blank_grid::blankInWords(std::size_t number) { return "hueco " + std::to_string(number); }

AnswerOutcome BlankGrid::fillBlanks(std::span<const std::string_view> answers)
{
    const std::size_t count = std::min({std::size_t{style_.blankCount}, blankList_.size(), answers.size()});
    for (scratchIndex = 1; scratchIndex <= count; ++scratchIndex) {
        const Position place = blankList_[scratchIndex - 1];
        const AnswerField field{
            .place = {place.column + style_.fieldOffset, place.row},
            .colours = blank_grid::fieldColours,
            .clearingText = blank_grid::clearingText,
            .capacity = blank_grid::answerCapacity,
        };
        AnswerOptions options;
        const std::string said = blank_grid::blankInWords(scratchIndex);
        options.purpose = static_cast<char>(said[0] - 'a' + 'A') + said.substr(1);
        if (askAnswer(field, answers[scratchIndex - 1], options) == AnswerOutcome::skipped) {
            return AnswerOutcome::skipped;
        }
    }
    writeAt(style_.donePlace, feedback::completionColours, style_.doneMessage);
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

constexpr std::array<PlacedText, 2> heading = {{
    {{23, 2}, {blue, black}, " CONTINúA ESTA  SERIE DE  NúMEROS "_cp},
    {{23, 3}, {blue, black}, " ******************************** "},
}};
static_assert(heading[0].text.size() == 34 && heading[1].text.size() == 34);

constexpr std::uint8_t lightShade = 176;

constexpr std::array<CellRowPlace, 4> sequenceRows = {{{1, 6, 7}, {7, 12, 9}, {13, 18, 11}, {19, 24, 13}}};

}  // namespace

void drawSequencesPage()
{
    clearScreen();
    drawPageFrame();
    write(heading);
    setForeground(green);
    setBackground(black);
    outlineAt(8, 5, 75, 15, lightShade);
    setForeground(yellow);
    setBackground(black);
}

void runNumberSequences()
{
    runExercise(sequencePages, [](const SequencePage& page) {
        drawSequencesPage();
        BlankGrid grid(numberSequencesStyle);
        grid.drawCellRows(textsOf(page.cells), sequenceRows);
        grid.fillBlanks(textsOf(page.answers));
    });
}

}  // namespace torvane
