#include "spelling/missing_letters.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// A phrase as the table holds it: the text, then blanks to the full width.
consteval MissingLetterPhrase phrase(std::string_view text)
{
    if (text.size() > missingLetterPhraseWidth) {
        throw "a phrase longer than its row";
    }
    char padded[missingLetterPhraseWidth];
    std::fill(std::begin(padded), std::end(padded), ' ');
    std::copy(text.begin(), text.end(), std::begin(padded));
    return MissingLetterPhrase(std::string_view(padded, missingLetterPhraseWidth));
}

}  // namespace

// Each gap takes exactly one letter: the other letter of its pair (x or s,
// b or v, g or j, c or cc, h or none, y or ll, m or n, z or s) gives a
// misspelling, never another word that the phrase could hold. Every missing
// letter is a small one but the first of Ginebra, a city's name, which shows
// its capital once right; typed small it is right too (the page asks for the
// letter, not for its case).
// clang-format off
constexpr std::array<MissingLetterPage, missingLetterPageCount> missingLetterPages = {{
    {{phrase("E_celente fachada la de este edificio."),
      phrase("Tengo gran e_timación por mi maestra."_cp),
      phrase("Hicimos una e_cursión al monte."_cp),
      phrase("La maestra o_sequió un libro a cada niño."_cp),
      phrase("Mi tío vive en Suiza, en _inebra."_cp),
      phrase("Vivió siempre di_namente de su trabajo."_cp),
      phrase("Fue un ma_nífico día de campo."_cp),
      phrase("A_ciona el interruptor de la luz."),
      phrase("Los padres asistieron al a_to del colegio.")},
     {{{21, 10}, {32, 11}, {33, 12}, {32, 13}, {45, 14}, {36, 15}, {29, 16}, {21, 17}, {46, 18}}},
     {"x", "s", "x", "b", "G", "g", "g", "c", "c"}},
    {{phrase("Voy al colegio en _icicleta."),
      phrase("La _irafa tiene el cuello muy largo."),
      phrase("Mi co_pañero se sienta a mi lado."_cp),
      phrase("La maestra nos va a e_plicar el tema."),
      phrase("El _ospital está cerca de mi casa."_cp),
      phrase("El pa_aso del circo nos hizo reír."_cp),
      phrase("Hoy hemos estudiado una le_ción nueva."_cp),
      phrase("El _apato me aprieta un poco el pie."),
      phrase("Mañana tenemos un e_amen de Lengua."_cp)},
     {{{38, 10}, {23, 11}, {25, 12}, {41, 13}, {23, 14}, {25, 15}, {46, 16}, {23, 17}, {39, 18}}},
     {"b", "j", "m", "x", "h", "y", "c", "z", "x"}},
    {{phrase("Mi relo_ se ha parado esta mañana."_cp),
      phrase("La _ormiga lleva una miga de pan."),
      phrase("El ár_ol del patio da mucha sombra."_cp),
      phrase("Mi hermano tiene nue_e años."_cp),
      phrase("Escribo mi nombre con un lápi_ azul."_cp),
      phrase("Los sábados nado en la pi_cina."_cp),
      phrase("Desayuno un _ogur de fresa."),
      phrase("En i_vierno hace mucho frío."_cp),
      phrase("Este pastel está e_quisito."_cp)},
     {{{27, 10}, {23, 11}, {25, 12}, {40, 13}, {49, 14}, {45, 15}, {32, 16}, {24, 17}, {38, 18}}},
     {"j", "h", "b", "v", "z", "s", "y", "n", "x"}},
}};
// clang-format on

namespace {

constexpr Position phrasePlace{20, 10};

constexpr Colours boxColours{black, brown};
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{21, 2}, boxColours, "                                      "},
    {{21, 3}, boxColours, " ESCRIBE  LA LETRA CORRECTA QUE FALTA "},
    {{21, 4}, boxColours, " EN CADA UNA DE LAS SIGUIENTES FRASES "},
    {{21, 5}, boxColours, "                                      "},
}};
static_assert(std::all_of(instructionBox.begin(), instructionBox.end(),
                          [](const PlacedText& line) { return line.text.size() == 38; }));

constexpr std::uint8_t lightShade = 176;

// Every gap is marked by the underscore.
constexpr std::array<MarkedLetter, missingLetterPhraseCount> gapMarkers = [] {
    std::array<MarkedLetter, missingLetterPhraseCount> markers{};
    markers.fill("_");
    return markers;
}();

// Phrase i holds one underscore, and it stands at place i.
consteval bool gapsStandAtTheirPlaces(const MissingLetterPage& page)
{
    for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
        const std::string_view text = page.missingLetterPhrases[i];
        const std::size_t gap = text.find('_');
        const Position place = page.missingLetterPlaces[i];
        if (gap == std::string_view::npos || text.find('_', gap + 1) != std::string_view::npos ||
            place.row != phrasePlace.row + static_cast<int>(i) ||
            place.column != phrasePlace.column + static_cast<int>(gap) || page.missingLetterAnswers[i].size() != 1) {
            return false;
        }
    }
    return true;
}
static_assert(std::all_of(missingLetterPages.begin(), missingLetterPages.end(), gapsStandAtTheirPlaces));

}  // namespace

void drawMissingLettersHeading()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
    setForeground(green);
    setBackground(black);
    outlineAt(15, 8, 65, 20, lightShade);
}

void runMissingLetters()
{
    runExercise(missingLetterPages, [](const MissingLetterPage& page) {
        drawMissingLettersHeading();
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            drawAt({phrasePlace.column, phrasePlace.row + static_cast<int>(i)}, {green, black},
                   page.missingLetterPhrases[i]);
        }
        MarkedText text{phrasePlace, {}};
        for (const MissingLetterPhrase& phrase : page.missingLetterPhrases) {
            text.lines.push_back(phrase.str());
        }
        askMarkedLetterPage(page.missingLetterPlaces, page.missingLetterAnswers, gapMarkers, std::move(text));
    });
}

}  // namespace torvane
