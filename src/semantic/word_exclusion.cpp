#include "semantic/word_exclusion.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// In each group two words share a meaning and the third does not.
// clang-format off
constexpr std::array<ExclusionPage, exclusionPageCount> exclusionPages = {{
    {{"1.remover"_cp,   "1.comenzar"_cp,  "1.llorar"_cp,    "1.subir"_cp,
      "2.elevar"_cp,    "2.empezar"_cp,   "2.reír"_cp,      "2.bajar"_cp,
      "3.retorcer"_cp,  "3.terminar"_cp,  "3.sonreír"_cp,   "3.ascender"_cp},
     {"2", "3", "1", "2"}},
    {{"1.lejos"_cp,     "1.lento"_cp,     "1.alegre"_cp,    "1.ancho"_cp,
      "2.distante"_cp,  "2.rápido"_cp,    "2.triste"_cp,    "2.amplio"_cp,
      "3.cerca"_cp,     "3.veloz"_cp,     "3.contento"_cp,  "3.estrecho"_cp},
     {"3", "1", "2", "3"}},
    {{"1.directo"_cp,   "1.feo"_cp,       "1.claro"_cp,     "1.valiente"_cp,
      "2.curvo"_cp,     "2.hermoso"_cp,   "2.luminoso"_cp,  "2.miedoso"_cp,
      "3.recto"_cp,     "3.bonito"_cp,    "3.oscuro"_cp,    "3.cobarde"_cp},
     {"2", "1", "3", "1"}},
    {{"1.frecuente"_cp, "1.sano"_cp,      "1.moderno"_cp,   "1.silencioso"_cp,
      "2.habitual"_cp,  "2.enfermo"_cp,   "2.antiguo"_cp,   "2.callado"_cp,
      "3.raro"_cp,      "3.saludable"_cp, "3.viejo"_cp,     "3.ruidoso"_cp},
     {"3", "2", "1", "3"}},
}};
// clang-format on

namespace {

constexpr std::uint8_t lightShade = 176;
constexpr std::uint8_t singleVertical = 179;

constexpr int firstWordColumn = 15;
constexpr int groupSpacing = 15;
constexpr int answerRow = 14;
constexpr std::array<int, 3> wordRows = {8, 10, 12};
constexpr std::array<int, 3> dividerColumns = {28, 43, 58};
constexpr int lastGroupEnd = 75;  // the right edge of the shaded rectangle

constexpr std::array<PlacedText, 2> heading = {{
    {{25, 2}, {blue, black}, "INDICAR  LA  PALABRA  QUE  SOBRA"},
    {{25, 3}, {blue, black}, "********************************"},
}};
constexpr std::array<PlacedText, 3> instructions = {{
    {{18, 17}, {yellow, black}, "De cada tres palabras hay una que sobra , que"_cp},
    {{18, 18}, {yellow, black}, "no tiene significado común con las otras dos."_cp},
    {{18, 20}, {yellow, black}, "ESCRIBE  EL  NúMERO  DE LA PALABRA QUE  SOBRA"_cp},
}};
constexpr PlacedText completion{{28, 15}, feedback::completionColours, "   REALIZADO  CORRECTAMENTE   "};

constexpr int groupColumn(std::size_t g) { return firstWordColumn + groupSpacing * static_cast<int>(g - 1); }

// Each word must end before the divider (or the rectangle's edge) that closes
// its group, and carry its place in the group as its prefix.
consteval bool wordsFitTheirGroups()
{
    for (const ExclusionPage& page : exclusionPages) {
        for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
            const int limit = g < exclusionGroupCount ? dividerColumns[g - 1] : lastGroupEnd;
            for (std::size_t place = 1; place <= 3; ++place) {
                const std::string_view text = page.groupWord(g, place);
                if (groupColumn(g) + static_cast<int>(text.size()) > limit || text.size() < 3 ||
                    text[0] != static_cast<char>('0' + place) || text[1] != '.') {
                    return false;
                }
            }
            const std::string_view answer = page.oddWordNumber(g);
            if (answer != "1" && answer != "2" && answer != "3") {
                return false;
            }
        }
    }
    return true;
}
static_assert(wordsFitTheirGroups());

}  // namespace

void drawExclusionPage()
{
    clearScreen();
    drawPageFrame();

    write(heading);
    setForeground(green);
    outlineAt(8, 5, 75, 15, lightShade);
    for (const int column : dividerColumns) {
        repeatDownAt(column, 6, singleVertical, 9);
    }

    writeAsOne(std::span(instructions).first(2));
    write(instructions[2]);
}

// The grid's rows cross the groups, which stand in columns: the page in
// words says each group whole instead (sayGroups).
void drawWordRow(const ExclusionPage& page, std::size_t first, std::size_t last, int row)
{
    int column = firstWordColumn;
    for (std::size_t k = first; k <= last; ++k) {
        moveCursor(column, row);
        writeText(page.word(k));
        column += groupSpacing;
    }
}

void sayGroups(const ExclusionPage& page)
{
    for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
        std::string said = "Grupo " + std::to_string(g) + ":";
        for (std::size_t place = 1; place <= 3; ++place) {
            const std::string_view word = page.groupWord(g, place).view();
            said += (place == 1 ? " " : ", ") + std::string(word.substr(0, 2)) + " " + std::string(word.substr(2));
        }
        console().think(ThoughtKind::text, said + ".");
    }
}

void askExclusionRow(const ExclusionPage& page)
{
    for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
        const AnswerField field{
            .place = {groupColumn(g), answerRow},
            .colours = {white, black},
            .clearingText = "?    ",
            .capacity = 2,
        };
        AnswerOptions options;
        options.purpose = "Grupo " + std::to_string(g);
        if (askAnswer(field, page.oddWordNumber(g), options) == AnswerOutcome::skipped) {
            return;
        }
    }
    write(completion);
}

void runWordExclusion()
{
    runExercise(exclusionPages, [](const ExclusionPage& page) {
        drawExclusionPage();
        for (std::size_t r = 0; r < wordRows.size(); ++r) {
            drawWordRow(page, 4 * r + 1, 4 * r + 4, wordRows[r]);
        }
        sayGroups(page);
        askExclusionRow(page);
    });
}

}  // namespace torvane
