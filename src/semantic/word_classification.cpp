#include "semantic/word_classification.hpp"

#include <span>
#include <string>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// Word i belongs to the category whose label stands in the column of slot i,
// three words per category; no word could also be taken for another category
// of its page (no fruit that is also a colour, no colour that is a mineral).
// clang-format off
constexpr std::array<ClassificationPage, classificationPageCount> classificationPages = {{
    // Bebida B, MIneral MI, árbol A, Fruto F, Legumbre L, Color C
    {{"B",        "MI",       "A",        "MI",       "F",        "C",
      "F",        "L",        "A",        "MI",       "B",        "B",
      "A",        "L",        "L",        "F",        "C",        "C"},
     {"Anís"_cp,  "Plomo",    "Abedul",   "Mercurio", "Manzana",  "Azul",
      "Pera",     "Lenteja",  "Pino",     "Hierro",   "Leche",    "Zumo",
      "Roble",    "Garbanzo", "Alubia",   "Sandía"_cp, "Verde",   "Amarillo"}},
    // Mueble M, Insecto I, Ave A, Hueso H, Juego J, Vestido V
    {{"M",        "I",        "A",        "I",        "H",        "V",
      "H",        "J",        "A",        "I",        "M",        "M",
      "A",        "J",        "J",        "H",        "V",        "V"},
     {"Espejo",   "Avispa",   "Búho"_cp,  "Hormiga",  "Fémur"_cp, "Falda",
      "Costilla", "Ajedrez",  "Paloma",   "Mosca",    "Silla",    "Armario",
      "Gorrión"_cp, "Parchís"_cp, "Escondite", "Cráneo"_cp, "Camisa", "Abrigo"}},
}};

constexpr std::array<Position, classificationWordCount> placementSlots = {{
    { 5, 18}, {17, 18}, {29, 18}, {17, 19}, {41, 18}, {65, 18},
    {41, 19}, {53, 18}, {29, 19}, {17, 20}, { 5, 19}, { 5, 20},
    {29, 20}, {53, 19}, {53, 20}, {41, 20}, {65, 19}, {65, 20},
}};
// clang-format on

namespace {

constexpr Colours instructionColours{white, red};
constexpr Colours labelColours{yellow, blue};
constexpr Colours wordColours{white, black};
constexpr Colours answerColours{green, black};
constexpr int labelRow = 17;

// The instructions over the frame's top edge and the six labels of each page.
// Code page 437 has no capital Á, so "árbol" starts with the lower-case
// accented letter, as the program writes every accented capital.
constexpr std::array<std::array<PlacedText, 9>, classificationPageCount> pageHeadings = {{
    {{
        {{9, 2}, instructionColours, "     ESCRIBE AL LADO DE CADA UNA DE ESTAS  18  PALABRAS:     "},
        {{9, 3}, instructionColours, " una 'B' si es una Bebida, o  'MI' de MIneral, 'A' de árbol, "_cp},
        {{9, 4}, instructionColours, " una 'F' si es un Fruto, 'L' de Legumbre o una 'C' de Color. "},
        {{5, labelRow}, labelColours, "Bebida"},
        {{17, labelRow}, labelColours, "MIneral"},
        {{29, labelRow}, labelColours, "árbol"_cp},
        {{41, labelRow}, labelColours, "Fruto"},
        {{53, labelRow}, labelColours, "Legumbre"},
        {{65, labelRow}, labelColours, "Color"},
    }},
    {{
        {{11, 2}, instructionColours, "    ESCRIBE AL LADO DE CADA UNA DE ESTAS  18  PALABRAS:   "},
        {{11, 3}, instructionColours, " una  'M' si es un Mueble,  o 'I' de Insecto, 'A' de Ave, "},
        {{11, 4}, instructionColours, " una 'H' si es un Hueso,'V' de Vestido o una 'J' de Juego "},
        {{5, labelRow}, labelColours, "Mueble"},
        {{17, labelRow}, labelColours, "Insecto"},
        {{29, labelRow}, labelColours, "Ave"},
        {{41, labelRow}, labelColours, "Hueso"},
        {{53, labelRow}, labelColours, "Juego"},
        {{65, labelRow}, labelColours, "Vestido"},
    }},
}};

// Words 1 to 6, 7 to 12 and 13 to 18 stand in three columns on rows 7 to 12,
// each followed by a colon and its answer field.
struct WordColumn {
    int wordColumn;
    int colonColumn;
    int fieldColumn;
    std::string_view clearingText;
};
constexpr std::array<WordColumn, 3> wordColumns = {{
    {10, 20, 22, "          "},
    {35, 45, 47, "          "},
    {60, 70, 72, "      "},  // narrower, so that the field ends inside the frame
}};
constexpr std::size_t wordsPerColumn = 6;
constexpr int firstWordRow = 7;
// A code is typed into its field and takes no more than the field shows, so
// the third column's echo ends inside the frame.
constexpr std::size_t answerCapacity(const WordColumn& column) { return column.clearingText.size(); }
constexpr PlacedText pageDone{{34, 15}, feedback::correctColours, feedback::correct};

constexpr const WordColumn& columnOf(std::size_t i) { return wordColumns[(i - 1) / wordsPerColumn]; }
constexpr int rowOf(std::size_t i) { return firstWordRow + static_cast<int>((i - 1) % wordsPerColumn); }

// A word must end before its colon; the labels stand 12 columns apart, so a
// word of at most 10 characters also ends before the next label's column.
consteval bool wordsFitTheirPlaces()
{
    for (const ClassificationPage& page : classificationPages) {
        for (std::size_t i = 1; i <= classificationWordCount; ++i) {
            const auto length = static_cast<int>(page.word(i).size());
            if (length == 0 || columnOf(i).wordColumn + length > columnOf(i).colonColumn) {
                return false;
            }
        }
    }
    return true;
}
static_assert(wordsFitTheirPlaces());

}  // namespace

void classifyPage(const ClassificationPage& page)
{
    for (std::size_t i = 1; i <= classificationWordCount; ++i) {
        writeAt({columnOf(i).wordColumn, rowOf(i)}, wordColours, page.word(i));
        writeAt({columnOf(i).colonColumn, rowOf(i)}, wordColours, ":");
    }
    setForeground(green);
    setBackground(black);
    for (std::size_t i = 1; i <= classificationWordCount; ++i) {
        const AnswerField field{
            .place = {columnOf(i).fieldColumn, rowOf(i)},
            .colours = answerColours,
            .clearingText = columnOf(i).clearingText,
            .capacity = answerCapacity(columnOf(i)),
        };
        // In words, the field names the word it classifies.
        AnswerOptions options;
        options.purpose = std::string(page.word(i).view());
        if (askAnswer(field, page.code(i), options) == AnswerOutcome::skipped) {
            return;
        }
        writeAt(numbered(placementSlots, i), answerColours, page.word(i));
    }
    write(pageDone);
}

void runWordClassification()
{
    runExercise(classificationPageCount, [](std::size_t page) {
        clearScreen();
        drawPageFrame();
        // The instruction is one sentence over three rows; the labels follow it.
        writeAsOne(std::span(numbered(pageHeadings, page)).first(3));
        write(std::span(numbered(pageHeadings, page)).subspan(3));
        classifyPage(numbered(classificationPages, page));
    });
}

}  // namespace torvane
