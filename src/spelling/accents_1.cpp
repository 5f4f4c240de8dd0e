#include "spelling/accents_1.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// Every page mixes words that take no written accent with words that take
// one, and these are agudas, llanas (some with a stressed í or ú beside
// another vowel) and esdrújulas. None of the shown words is itself a word
// when written without its accent (so no "musica", which is also a form of
// the verb "musicar"), and none of the words without an accent is a word
// with one, so each has a single right spelling.
// clang-format off
constexpr Accents1List accents1Shown = {
    "tunel",     "voz",      "telefono",  "dia",       "camion",    "atlantico",  // 1-6
    "arbol",     "hambre",   "pajaro",    "jabon",     "ciudad",    "sabado",     // 7-12
    "lavabo",    "lapiz",    "boligrafo", "examen",    "corazon",   "raiz",       // 13-18
    "severo",    "platano",  "facil",     "sillon",    "reloj",     "buho",       // 19-24
    "vulgar",    "carcel",   "brujula",   "joven",     "despues",   "piramide",   // 25-30
    "solamente", "azucar",   "raton",     "cesped",    "papel",     "sotano",     // 31-36
    "feliz",     "pelicula", "balon",     "dificil",   "resumen",   "baul",       // 37-42
    "pared",     "aguila",   "jardin",    "movil",     "imagen",    "oceano",     // 43-48
    "caracol",   "debil",    "higado",    "limon",     "tambor",    "policia",    // 49-54
};

constexpr Accents1List accents1Answers = {
    "túnel"_cp,     "voz"_cp,      "teléfono"_cp, "día"_cp,      "camión"_cp,   "atlántico"_cp,
    "árbol"_cp,     "hambre"_cp,   "pájaro"_cp,   "jabón"_cp,    "ciudad"_cp,   "sábado"_cp,
    "lavabo"_cp,    "lápiz"_cp,    "bolígrafo"_cp, "examen"_cp,   "corazón"_cp,  "raíz"_cp,
    "severo"_cp,    "plátano"_cp,  "fácil"_cp,    "sillón"_cp,   "reloj"_cp,    "búho"_cp,
    "vulgar"_cp,    "cárcel"_cp,   "brújula"_cp,  "joven"_cp,    "después"_cp,  "pirámide"_cp,
    "solamente"_cp, "azúcar"_cp,   "ratón"_cp,    "césped"_cp,   "papel"_cp,    "sótano"_cp,
    "feliz"_cp,     "película"_cp, "balón"_cp,    "difícil"_cp,  "resumen"_cp,  "baúl"_cp,
    "pared"_cp,     "águila"_cp,   "jardín"_cp,   "móvil"_cp,    "imagen"_cp,   "océano"_cp,
    "caracol"_cp,   "débil"_cp,    "hígado"_cp,   "limón"_cp,    "tambor"_cp,   "policía"_cp,
};
// clang-format on

namespace {

constexpr Colours boxColours{black, white};  // the white background shows light grey
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{5, 2}, boxColours, "                                                                     "},
    {{5, 3}, boxColours, " VUELVE A ESCRIBIR CORRECTAMENTE EN minúsculas CADA PALABRA QUE VAYA "_cp},
    {{5, 4}, boxColours, " APARECIENDO PERO COLOCáNDOLE  EL  'ACENTO'  SI ES QUE DEBE LLEVARLO "_cp},
    {{5, 5}, boxColours, "                                                                     "},
}};

constexpr std::uint8_t mediumShade = 177;
constexpr int rectangleLeft = 25;
constexpr int rectangleRight = 55;
constexpr int rectangleTop = 6;
constexpr int rectangleBottom = 20;

consteval bool boxLinesAreEvenlyWide()
{
    return std::all_of(instructionBox.begin(), instructionBox.end(),
                       [](const PlacedText& line) { return line.text.size() == 69; });
}
static_assert(boxLinesAreEvenlyWide());

// Every word stands inside the rectangle, clear of the prompt after it, and
// the prompt ends before the rectangle's right edge.
consteval bool wordsFitTheRectangle()
{
    for (const WordListWord& word : accents1Shown) {
        if (word.empty() || word.size() > 9 || !fitsBeforePrompt(word, accents1Layout)) {
            return false;
        }
    }
    const int promptEnd = accents1Layout.fieldColumn - 1 + static_cast<int>(accents1Layout.promptText.size()) - 1;
    return accents1Layout.wordColumn > rectangleLeft && promptEnd < rectangleRight;
}
static_assert(wordsFitTheRectangle());
static_assert(accents1Layout.promptText.size() == 16 && accents1Layout.promptText[1] == '?');
static_assert(accents1Layout.promptText.size() - 1 >= WordListWord::capacity());

}  // namespace

void drawAccents1Heading()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
    setForeground(yellow);
    setBackground(black);
    outlineAt(rectangleLeft, rectangleTop, rectangleRight, rectangleBottom, mediumShade);
}

void runAccents1()
{
    runExercise(accents1PageCount, [](std::size_t page) {
        drawAccents1Heading();
        askWordListPage(wordListPage(accents1Shown, page), wordListPage(accents1Answers, page), accents1Layout);
    });
}

}  // namespace torvane
