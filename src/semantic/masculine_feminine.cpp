#include "semantic/masculine_feminine.hpp"

#include <algorithm>

#include "shell/exercise.hpp"

namespace torvane {

// The other gender is a different word (caballo, yegua), a derived form
// (abad, abadesa; héroe, heroína) or the same word (feliz). Every word has a
// single other form, except "emperador", whose feminine "emperadora" is
// accepted beside "emperatriz", and "mujer", whose masculine is "hombre" or
// "varón".
// clang-format off
constexpr MasculineFeminineList masculineFeminineShown = {
    "padre"_cp,   "rey"_cp,       "abad"_cp,     "madrina"_cp, "emperador"_cp, "nuera"_cp,
    "caballo"_cp, "actriz"_cp,    "héroe"_cp,    "gallina"_cp, "príncipe"_cp,  "toro"_cp,
    "mujer"_cp,   "madrastra"_cp, "alemán"_cp,   "duquesa"_cp, "leona"_cp,     "feliz"_cp,
};

constexpr MasculineFeminineList masculineFeminineAnswers = {
    "madre"_cp,   "reina"_cp,     "abadesa"_cp,  "padrino"_cp, "emperatriz"_cp, "yerno"_cp,
    "yegua"_cp,   "actor"_cp,     "heroína"_cp,  "gallo"_cp,   "princesa"_cp,   "vaca"_cp,
    "hombre"_cp,  "padrastro"_cp, "alemana"_cp,  "duque"_cp,   "león"_cp,       "feliz"_cp,
};
// clang-format on

constexpr std::array<AlsoAccepted, 2> masculineFeminineAlsoAccepted = {{
    {"emperatriz", "emperadora"},
    {"hombre", "varón"_cp},
}};

namespace {

constexpr Colours boxColours{red, yellow};  // the yellow background shows brown
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{8, 2}, boxColours, "                                                                "},
    {{8, 3}, boxColours, " ESCRIBE EN  minúsculas, EL MASCULINO SI LA PALABRA QUE APARECE "_cp},
    {{8, 4}, boxColours, " ESTá EN  FEMENINO. O  EN  FEMENINO  SI  APARECE  EN  MASCULINO "_cp},
    {{8, 5}, boxColours, "                                                                "},
}};

consteval bool boxLinesAreEvenlyWide()
{
    return std::all_of(instructionBox.begin(), instructionBox.end(),
                       [](const PlacedText& line) { return line.text.size() == 64; });
}
static_assert(boxLinesAreEvenlyWide());

consteval bool wordsFitTheLayout()
{
    return std::all_of(masculineFeminineShown.begin(), masculineFeminineShown.end(), [](const WordListWord& word) {
        return !word.empty() && fitsBeforePrompt(word, singularPluralLayout);
    });
}
static_assert(wordsFitTheLayout());

// An accepted form stands beside an answer of the table.
consteval bool alsoAcceptedStandsBesideAnAnswer()
{
    return std::all_of(
        masculineFeminineAlsoAccepted.begin(), masculineFeminineAlsoAccepted.end(), [](const AlsoAccepted& also) {
            return std::find(masculineFeminineAnswers.begin(), masculineFeminineAnswers.end(), also.answer) !=
                   masculineFeminineAnswers.end();
        });
}
static_assert(alsoAcceptedStandsBesideAnAnswer());

}  // namespace

void drawMasculineFeminineHeading()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
}

void runMasculineFeminine()
{
    runExercise(masculineFemininePageCount, [](std::size_t page) {
        drawMasculineFeminineHeading();
        askWordListPage(wordListPage(masculineFeminineShown, page), wordListPage(masculineFeminineAnswers, page),
                        singularPluralLayout, masculineFeminineAlsoAccepted);
    });
}

}  // namespace torvane
