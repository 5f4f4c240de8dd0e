#include "spelling/singular_plural.hpp"

#include <algorithm>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The word-list page

AnswerOutcome askWordListPage(WordListWords shown, WordListWords answers, const WordListLayout& layout,
                              std::span<const AlsoAccepted> alsoAccepted)
{
    itemRow = word_list::firstRow;
    itemColumn = word_list::pageColumn;
    for (std::size_t i = 0; i < wordListWordsPerPage; ++i) {
        const std::string_view answer = answers[i];
        const auto other = std::find_if(alsoAccepted.begin(), alsoAccepted.end(),
                                        [&](const AlsoAccepted& also) { return also.answer == answer; });
        const std::array<std::string_view, 2> forms = {answer, other != alsoAccepted.end() ? other->form : answer};
        const AnswerField field{
            .place = {layout.fieldColumn, itemRow},
            .colours = {layout.answerColour, word_list::answerBackground},
            .clearingText = "",
            .capacity = WordListWord::capacity(),
        };
        const AnswerOptions options{
            // The prompt blanks the last attempt, then the word is written again.
            .beforeAttempt =
                [&] {
                    writeAt({layout.fieldColumn - 1, itemRow}, {layout.promptColour, black}, layout.promptText);
                    writeAt({layout.wordColumn, itemRow}, word_list::wordColours, shown[i]);
                },
            .help = {},
        };
        if (askAnswer(field, AnswerJudge::anyOf(forms), options) == AnswerOutcome::skipped) {
            return AnswerOutcome::skipped;
        }
        itemRow = static_cast<std::int16_t>(itemRow + word_list::rowStep);
    }
    writeAt(word_list::feedbackPlace, feedback::correctColours, feedback::correctInList);
    return AnswerOutcome::correct;
}

// ---------------------------------------------------------------------------
// Singular and plural

// Each page mixes words shown in the singular with words shown in the
// plural; page 2 holds words whose singular and plural are one. Many pairs
// gain or lose a written accent with the plural (canción, canciones; examen,
// exámenes). No word has a second plural.
// clang-format off
constexpr SingularPluralTable singularPluralShown = {{
    {"libro"_cp,     "sofá"_cp,      "café"_cp,      "dátiles"_cp,   "cálices"_cp,   "luz"_cp},
    {"crisis"_cp,    "peces"_cp,     "lunes"_cp,     "canción"_cp,   "dosis"_cp,     "bueyes"_cp},
    {"marqueses"_cp, "lápiz"_cp,     "jóvenes"_cp,   "examen"_cp,    "leyes"_cp,     "autobús"_cp},
    {"virgen"_cp,    "raíces"_cp,    "álbum"_cp,     "imágenes"_cp,  "paraguas"_cp,  "país"_cp},
}};

constexpr SingularPluralTable singularPluralAnswers = {{
    {"libros"_cp,    "sofás"_cp,     "cafés"_cp,     "dátil"_cp,     "cáliz"_cp,     "luces"_cp},
    {"crisis"_cp,    "pez"_cp,       "lunes"_cp,     "canciones"_cp, "dosis"_cp,     "buey"_cp},
    {"marqués"_cp,   "lápices"_cp,   "joven"_cp,     "exámenes"_cp,  "ley"_cp,       "autobuses"_cp},
    {"vírgenes"_cp,  "raíz"_cp,      "álbumes"_cp,   "imagen"_cp,    "paraguas"_cp,  "países"_cp},
}};
// clang-format on

namespace {

constexpr Colours boxColours{red, white};  // the white background shows light grey
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{10, 2}, boxColours, "                                                            "},
    {{10, 3}, boxColours, " ESCRIBE EN  minúsculas, EN  SINGULAR  SI  LA  PALABRA  QUE "_cp},
    {{10, 4}, boxColours, " APARECE ESTá EN PLURAL. O EN PLURAL SI APARECE EN SINGULAR "_cp},
    {{10, 5}, boxColours, "                                                            "},
}};

consteval bool boxLinesAreSixtyWide()
{
    return std::all_of(instructionBox.begin(), instructionBox.end(),
                       [](const PlacedText& line) { return line.text.size() == 60; });
}
static_assert(boxLinesAreSixtyWide());

consteval bool wordsFitTheLayout()
{
    for (const auto& page : singularPluralShown) {
        for (const WordListWord& word : page) {
            if (word.empty() || !fitsBeforePrompt(word, singularPluralLayout)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(wordsFitTheLayout());
// The prompt's question mark stands where the typing starts, and the prompt
// blanks an attempt as long as the field holds and more.
static_assert(singularPluralLayout.promptText.size() == 21 && singularPluralLayout.promptText[1] == '?');
static_assert(singularPluralLayout.promptText.size() - 1 >= WordListWord::capacity());

}  // namespace

void drawSingularPluralHeading()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
}

void runSingularPlural()
{
    runExercise(singularPluralPageCount, [](std::size_t page) {
        drawSingularPluralHeading();
        askWordListPage(numbered(singularPluralShown, page), numbered(singularPluralAnswers, page),
                        singularPluralLayout);
    });
}

}  // namespace torvane
