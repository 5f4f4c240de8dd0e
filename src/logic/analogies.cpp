#include "logic/analogies.hpp"

#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// A line of an item as stored: the text, filled with blanks to 30 characters.
// A longer text does not fit its half of the page and stops the build.
constexpr FixedString<45> line(std::string_view text)
{
    if (text.size() > analogyLineWidth) {
        throw "an analogy line is longer than 30 characters";
    }
    std::array<char, analogyLineWidth> padded{};
    padded.fill(' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        padded[i] = text[i];
    }
    return std::string_view(padded.data(), padded.size());
}

constexpr AnalogyItem item(std::string_view statement, std::string_view a, std::string_view b, std::string_view c)
{
    return {{line(statement), line(a), line(b), line(c)}};
}

}  // namespace

// In each analogy one option relates its two words as the statement relates
// its terms, in the same order; the two others relate them otherwise, or in
// the reverse order.
// clang-format off
constexpr std::array<AnalogyItem, analogyCount> analogyItems = {{
    item(" MONTE es a VALLE como ...",
         " a: mar es a río"_cp,
         " b: elevado es a profundo",
         " c: gigante es a enano"),
    item(" PáJARO es a PEZ como ..."_cp,
         " a: nadar es a volar",
         " b: aire es a agua",
         " c: ligero es a pesado"),
    item(" PERRO es a LADRAR como ...",
         " a: maullar es a gato",
         " b: vaca es a leche",
         " c: gato es a maullar"),
    item(" PIE es a ZAPATO como ...",
         " a: mano es a guante",
         " b: brazo es a pierna",
         " c: sombrero es a cabeza"),
    item(" ALTO es a BAJO como ...",
         " a: largo es a grande",
         " b: ancho es a estrecho",
         " c: rápido es a veloz"_cp),
    item(" PINTOR es a PINCEL como ...",
         " a: cocinero es a sartén"_cp,
         " b: martillo es a carpintero",
         " c: libro es a página"_cp),
    item(" CORDERO es a OVEJA como ...",
         " a: vaca es a ternero",
         " b: lobo es a bosque",
         " c: potro es a yegua"),
    item(" PáGINA es a LIBRO como ..."_cp,
         " a: mesa es a silla",
         " b: casa es a ladrillo",
         " c: rueda es a coche"),
}};
// clang-format on

constexpr std::array<FixedString<2>, analogyCount> analogyKeys = {"b", "b", "c", "a", "b", "a", "c", "c"};

// A second option that relates its words as the statement does, where there
// is one: a mountain is high land and a valley low land, as a giant is a very
// tall person and a dwarf a very short one, so "gigante es a enano" (c) is as
// right for item 1 as its key.
constexpr std::array<FixedString<2>, analogyCount> otherAnalogyKeys = {"c", "", "", "", "", "", "", ""};

namespace {

constexpr std::array<PlacedText, 4> headingBox = {{
    {{28, 3}, {cyan, blue}, "                       "},
    {{28, 4}, {cyan, blue}, " TECLEAR LA  RESPUESTA "},
    {{28, 5}, {cyan, blue}, " MáS  ADECUADA (a,b,c) "_cp},
    {{28, 6}, {cyan, blue}, "                       "},
}};

constexpr int statementRow = 10;
constexpr int rowBeforeOptions = 12;  // options a, b and c stand on rows 13 to 15
constexpr int answerRow = 18;
constexpr int fieldOffset = 14;
constexpr int feedbackOffset = 8;
constexpr int feedbackRow = 20;
constexpr std::string_view answerLabel = " RESPUESTA :    ";

static_assert(answerLabel.size() == 16);
static_assert(45 + analogyLineWidth <= 79, "the right half ends inside the frame");

consteval bool linesAreThirtyCharacters()
{
    for (const AnalogyItem& analogy : analogyItems) {
        for (const auto& text : analogy.lines) {
            if (text.size() != analogyLineWidth) {
                return false;
            }
        }
    }
    return true;
}
static_assert(linesAreThirtyCharacters());

}  // namespace

void drawAnalogyHeading()
{
    drawPageFrame();
    writeAsOne(headingBox);
}

// What "q" leaves here: the analogy being asked, not the page.
constexpr std::string_view skippedItem = "analogía"_cp;

void askAnalogy(int column, std::size_t n)
{
    const AnalogyItem& analogy = numbered(analogyItems, n);
    writeAt({column, statementRow}, {black, blue}, analogy.statement());
    setForeground(white);
    setBackground(black);
    itemRow = rowBeforeOptions;
    for (scratchIndex = 2; scratchIndex <= 4; ++scratchIndex) {
        ++itemRow;
        writeAt(column, itemRow, analogy.lines[scratchIndex - 1]);
    }

    const AnswerField field{
        .place = {column + fieldOffset, answerRow},
        .colours = {red, white},  // the white background shows light grey
        .clearingText = "    ",
        .capacity = 2,
    };
    // The label is written anew before every attempt, the field after it;
    // in words the field says it. "q" leaves this analogy alone.
    AnswerOptions options;
    options.beforeAttempt = [column] { drawAt({column, answerRow}, {black, white}, answerLabel); };
    options.skipped = skippedItem;
    const AnswerJudge judge = AnswerJudge::eitherOf(numbered(analogyKeys, n), numbered(otherAnalogyKeys, n));
    if (askAnswer(field, judge, options) == AnswerOutcome::correct) {
        writeAt({column + feedbackOffset, feedbackRow}, feedback::correctColours, feedback::correct);
    }
}

// "q" leaves only the analogy being asked: the right one of the page is asked
// whatever the left one ended with. The score follows on the last page's
// screen.
void runAnalogies()
{
    runExercise(
        analogyCount / 2,
        [](std::size_t page) {
            drawAnalogyHeading();
            askAnalogy(10, 2 * page - 1);
            askAnalogy(45, 2 * page);
        },
        skippedItem);
}

}  // namespace torvane
