#include "semantic/definitions.hpp"

#include <algorithm>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// Each definition fits one word a child knows and no other: no synonym
// stands beside the word defined. "antier", the colloquial form of
// "anteayer", is accepted as well. The comb has "dientes" and untangles the
// hair: a brush has bristles ("cerdas"), and a zip, which has teeth too,
// never touches the hair; the watch is the one worn on the wrist, not the
// alarm clock that wakes us; the elephant is grey, as the shaggy mammoth was
// not.
// clang-format off
constexpr std::array<PhrasePage, phrasePageCount> definitionPages = {{
    {{"anteayer", "tío"_cp, "abeja", "reloj", "nariz"},
     {"El día anterior a ayer :"_cp,
      "Hermano de mi padre o de mi madre :",
      "Insecto que fabrica la miel :",
      "Aparato que se lleva en la muñeca para saber la hora :"_cp,
      "Parte de la cara que sirve para oler :"},
     {{{1, "antier"}}}},
    {{"peine", "abril", "vaca", "semana", "nieve"},
     {"¿ Qué tiene dientes y nos desenreda el pelo ? :       "_cp,
      "Mes que va después de marzo :"_cp,
      "Hembra del toro, que nos da leche :",
      "Conjunto de siete días seguidos :"_cp,
      "Agua helada que cae del cielo en copos :"}},
    {{"nieto", "biblioteca", "elefante", "panadero", "termómetro"_cp},
     {"Hijo de mi hijo o de mi hija :",
      "Lugar donde se prestan libros para leer :",
      "Animal muy grande y gris que tiene trompa :",
      "Hombre que hace y vende pan :",
      "Instrumento que sirve para medir la temperatura :"}},
}};
// clang-format on

namespace {

constexpr std::array<PlacedText, 4> definitionsHeading = {{
    {{5, 2}, {black, magenta}, "                                                                      "},
    {{5, 3}, {black, magenta}, " ESCRIBE EN minúsculas LA PALABRA A LA QUE CORRESPONDE LA DEFINICIóN. "_cp},
    {{5, 4}, {black, magenta}, " Puedes  solicitar  ayuda  escribiendo   '0'   y   pulsando  <RETURN> "},
    {{5, 5}, {black, magenta}, "                                                                      "},
}};

// A definition ends with " :", perhaps followed by blanks.
constexpr bool endsAsADefinition(std::string_view phrase)
{
    const std::size_t end = phrase.find_last_not_of(' ');
    return end != std::string_view::npos && end >= 1 && phrase.substr(end - 1, 2) == " :";
}

constexpr bool definitionsEndWithAColon(const PhrasePage& page)
{
    return std::all_of(page.phrases.begin(), page.phrases.end(),
                       [](const PhraseText& phrase) { return endsAsADefinition(phrase); });
}

}  // namespace

static_assert(std::all_of(definitionPages.begin(), definitionPages.end(), fitsThePhrasePage));
static_assert(std::all_of(definitionPages.begin(), definitionPages.end(), definitionsEndWithAColon));
static_assert(std::all_of(definitionsHeading.begin(), definitionsHeading.end(),
                          [](const PlacedText& line) { return line.text.size() == 70; }));

void drawDefinitionsHeader()
{
    drawPageFrame();
    write(definitionsHeading);
}

void runDefinitions()
{
    runExercise(definitionPages, [](const PhrasePage& page) {
        clearScreen();  // for the first page; the continue prompt has cleared for the others
        drawDefinitionsHeader();
        askPhrasePage(page);
    });
}

}  // namespace torvane
