#include "semantic/proverbs.hpp"

#include <algorithm>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// A line of a page as the table stores it: the text, then blanks up to 50
// characters. A longer text does not compile.
consteval ProverbLine line(std::string_view text)
{
    if (text.size() > proverbLineWidth) {
        throw "a proverb line is longer than 50 characters";
    }
    std::array<char, proverbLineWidth> padded{};
    std::fill(padded.begin(), padded.end(), ' ');
    std::copy(text.begin(), text.end(), padded.begin());
    return ProverbLine(std::string_view(padded.data(), padded.size()));
}

}  // namespace

// Each saying is in common use. The right explanation sits at the letter of
// proverbKeys; the other two read the saying literally or draw a wrong moral
// from it, which an adult sees at once and a child may not.
// clang-format off
constexpr std::array<Proverb, proverbCount> proverbs = {{
    {{line(" ACABAR COMO EL ROSARIO DE LA AURORA"),
      line(" a: acabar rezando"),
      line(" b: terminar fatalmente"),
      line(" c: acabar de noche, al amanecer")}},
    {{line(" MáS VALE PáJARO EN MANO QUE CIENTO VOLANDO"_cp),
      line(" a: vale más poco y seguro que mucho y dudoso"_cp),
      line(" b: un pájaro en la mano canta más que cien"_cp),
      line(" c: los pájaros se cogen mejor con la mano"_cp)}},
    {{line(" NO POR MUCHO MADRUGAR AMANECE MáS TEMPRANO"_cp),
      line(" a: quien se levanta pronto ve salir el sol"),
      line(" b: hay que madrugar para llegar a tiempo"),
      line(" c: darse prisa no hace que todo llegue antes")}},
    {{line(" EN BOCA CERRADA NO ENTRAN MOSCAS"),
      line(" a: a veces es mejor callar que hablar"),
      line(" b: hay que comer con la boca cerrada"),
      line(" c: las moscas entran por la boca abierta")}},
    {{line(" A CABALLO REGALADO NO LE MIRES EL DIENTE"),
      line(" a: hay que mirar los dientes a los caballos"),
      line(" b: a un regalo no hay que buscarle defectos"),
      line(" c: los caballos no se deben regalar")}},
    {{line(" PERRO LADRADOR, POCO MORDEDOR"),
      line(" a: quien mucho amenaza pocas veces hace daño"_cp),
      line(" b: los perros que ladran muerden poco"),
      line(" c: hay que tener cuidado con los perros")}},
    {{line(" DIME CON QUIéN ANDAS Y TE DIRé QUIéN ERES"_cp),
      line(" a: a las personas se las conoce por sus amigos"),
      line(" b: hay que decir siempre adónde vamos"_cp),
      line(" c: es bueno salir a andar con alguien")}},
    {{line(" MUCHO RUIDO Y POCAS NUECES"),
      line(" a: las nueces hacen ruido al romperlas"),
      line(" b: hay que comer nueces en silencio"),
      line(" c: parece algo importante, pero vale poco")}},
    {{line(" OJOS QUE NO VEN, CORAZóN QUE NO SIENTE"_cp),
      line(" a: lo que no sabemos no nos hace sufrir"),
      line(" b: quien no ve bien se pone triste"),
      line(" c: el corazón tiene ojos para ver"_cp)}},
    {{line(" MáS VALE TARDE QUE NUNCA"_cp),
      line(" a: es mejor hacer algo tarde que no hacerlo"),
      line(" b: es mejor llegar siempre tarde"),
      line(" c: la tarde es mejor que la noche")}},
}};

constexpr std::array<FixedString<2>, proverbCount> proverbKeys = {
    "b", "a", "c", "a", "b", "a", "a", "c", "a", "a",
};
// clang-format on

namespace {

constexpr Colours boxColours{white, blue};
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{20, 3}, boxColours, "                                       "},
    {{20, 4}, boxColours, " TECLEA LA RESPUESTA (a,b,c) QUE MEJOR "},
    {{20, 5}, boxColours, " DEFINA   EL   SENTIDO   DE  LA  FRASE "},
    {{20, 6}, boxColours, "                                       "},
}};
static_assert(std::all_of(instructionBox.begin(), instructionBox.end(),
                          [](const PlacedText& text) { return text.text.size() == 39; }));

constexpr Position sayingPlace{21, 10};
constexpr Colours sayingColours{magenta, black};
constexpr int firstExplanationRow = 13;
constexpr Colours explanationColours{brown, black};

constexpr PlacedText answerLabel{{32, 18}, {black, white}, " RESPUESTA :    "};
constexpr AnswerField answerField{
    .place = {45, 18},
    .colours = {red, white},
    .clearingText = "    ",
    .capacity = 2,
};
constexpr Position feedbackPlace{35, 21};

// Every line is 50 characters and begins as its place says; every key is
// the letter of one of the three explanations.
consteval bool pagesAreWellFormed()
{
    constexpr std::array<std::string_view, 3> leads = {" a: ", " b: ", " c: "};
    for (std::size_t k = 0; k < proverbCount; ++k) {
        const auto& lines = proverbs[k].proverbLines;
        if (lines[0].view().size() != proverbLineWidth || lines[0].view().substr(0, 2) == "  " ||
            lines[0].view()[0] != ' ') {
            return false;
        }
        for (std::size_t e = 0; e < 3; ++e) {
            if (lines[e + 1].view().size() != proverbLineWidth || lines[e + 1].view().substr(0, 4) != leads[e]) {
                return false;
            }
        }
        const std::string_view key = proverbKeys[k];
        if (key != "a" && key != "b" && key != "c") {
            return false;
        }
    }
    return true;
}
static_assert(pagesAreWellFormed());

}  // namespace

void drawProverbHeader()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
}

void askProverb(std::size_t k)
{
    const auto& lines = numbered(proverbs, k).proverbLines;
    writeAt(sayingPlace, sayingColours, lines[0]);
    for (std::size_t e = 1; e <= 3; ++e) {
        writeAt({sayingPlace.column, firstExplanationRow + static_cast<int>(e) - 1}, explanationColours, lines[e]);
    }
    AnswerOptions options;
    // Rewritten before every attempt; the field's own words say what it says.
    options.beforeAttempt = [] { drawAt(answerLabel.place, answerLabel.colours, answerLabel.text); };
    if (askAnswer(answerField, numbered(proverbKeys, k), options) == AnswerOutcome::correct) {
        writeAt(feedbackPlace, feedback::correctColours, feedback::correct);
    }
}

void runProverbs()
{
    runExercise(proverbCount, [](std::size_t k) {
        drawProverbHeader();
        askProverb(k);
    });
}

}  // namespace torvane
