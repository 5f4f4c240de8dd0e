#include "semantic/look_alike_words.hpp"

#include <span>
#include <string>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// One item as it is written down: the pair in the order shown, the word that
// fits and the sentence with its gap.
struct LookAlikeItem {
    std::string_view first;
    std::string_view second;
    std::string_view answer;
    std::string_view sentence;
};

constexpr LookAlikePage pageOf(const std::array<LookAlikeItem, lookAlikeItemCount>& items)
{
    LookAlikePage page;
    for (std::size_t i = 0; i < lookAlikeItemCount; ++i) {
        page.wordPairs[i] = {items[i].first, items[i].second};
        page.lookAlikeAnswers[i] = items[i].answer;
        page.gapSentences[i] = items[i].sentence;
    }
    return page;
}

}  // namespace

// Each sentence makes sense with one word of its pair and not with the other;
// the word that fits is sometimes the first of the pair and sometimes the
// second.
// clang-format off
constexpr std::array<LookAlikePage, lookAlikePageCount> lookAlikePages = {{
    pageOf({{
        {"ablando",  "hablando",  "hablando", "La gente se entiende ............"},
        {"tubo",     "tuvo",      "tuvo",     "Mi hermana ............ fiebre toda la noche."},
        {"valla",    "vaya",      "valla",    "El caballo saltó la ............ de la granja."_cp},
        {"hecho",    "echo",      "hecho",    "Este jersey está ............ de lana."_cp},
        {"cayó"_cp,  "calló"_cp,  "cayó"_cp,  "El vaso se ............ al suelo y se rompió."_cp},
        {"rayar",    "rallar",    "rallar",   "Voy a ............ queso para la pasta."},
        {"vaca",     "baca",      "vaca",     "La ............ nos da leche cada mañana."_cp},
        {"asta",     "hasta",     "hasta",    "Caminamos ............ la plaza del pueblo."},
        {"hierva",   "hierba",    "hierba",   "La oveja come ............ en el prado."},
    }}),
    pageOf({{
        {"constar",  "costar",    "costar",   "Este libro va a ............ diez euros."},
        {"caza",     "casa",      "casa",     "Mi ............ tiene dos pisos y un jardín."_cp},
        {"sierra",   "cierra",    "sierra",   "Los picos de la ............ están nevados."_cp},
        {"bienes",   "vienes",    "vienes",   "¿Tú ............ a mi fiesta el sábado?"_cp},
        {"coser",    "cocer",     "coser",    "Mi abuela sabe ............ botones con aguja."},
        {"vaso",     "bazo",      "vaso",     "Bebe un ............ de agua fresca."},
        {"sima",     "cima",      "cima",     "Subimos hasta la ............ de la montaña."_cp},
        {"veces",    "beses",     "veces",    "Tres ............ al día me lavo los dientes."_cp},
        {"vello",    "bello",     "bello",    "Es un paisaje muy ............ y tranquilo."},
    }}),
    pageOf({{
        {"hola",     "ola",       "hola",     "Al entrar en clase, digo ............ a mis amigos."},
        {"ay",       "hay",       "hay",      "En la nevera ............ leche y fruta."},
        {"haya",     "halla",     "haya",     "Espero que ............ sitio para mí en el autobús."_cp},
        {"siervo",   "ciervo",    "ciervo",   "El ............ vive en el bosque y tiene astas."},
        {"siento",   "ciento",    "siento",   "Lo ............ mucho, no quería romperlo."_cp},
        {"ves",      "vez",       "vez",      "Es la primera ............ que veo el mar."},
        {"botar",    "votar",     "votar",    "Los mayores van a ............ en las elecciones."},
        {"taza",     "tasa",      "taza",     "Desayuno una ............ de leche con galletas."},
        {"arrollo",  "arroyo",    "arroyo",   "Bebimos agua fresca del ............ del monte."},
    }}),
}};
// clang-format on

namespace {

constexpr int firstItemRow = 10;
constexpr int sentenceColumn = 3;
constexpr int fieldColumn = 60;
constexpr Position firstWordPlace{35, 5};
constexpr Position secondWordPlace{50, 5};
constexpr std::string_view pairClearing = "              ";  // 14 blanks over each word of the pair

constexpr std::array<PlacedText, 3> heading = {{
    {{10, 2}, {white, red}, "ESCRIBE LA PALABRA ADECUADA ELIGIENDO ENTRE  DOS  POSIBLES"},
    {{10, 3}, {white, red}, "PALABRAS PARECIDAS DE TAL FORMA QUE LA FRASE TENGA SENTIDO"},
    {{15, 5}, {green, black}, "PALABRAS A ELEGIR: "},
}};
constexpr PlacedText pageDone{{34, 21}, feedback::correctColours, feedback::correct};

// Every item's answer is one word of its pair, and its line ("9: " and the
// sentence, from column 3) ends before the answer field.
consteval bool itemsFit()
{
    for (const LookAlikePage& page : lookAlikePages) {
        for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
            const std::string_view answer = page.answer(i);
            if (answer != page.pair(i)[0].view() && answer != page.pair(i)[1].view()) {
                return false;
            }
            if (sentenceColumn + 3 + static_cast<int>(page.sentence(i).size()) > fieldColumn) {
                return false;
            }
        }
    }
    return true;
}
static_assert(itemsFit());
static_assert(lookAlikeItemCount < 10, "the item numbers take one digit");

}  // namespace

namespace {

// A sentence with its gap, the run of dots, said as a word.
std::string withGapSaid(std::string_view sentence)
{
    const std::size_t gap = sentence.find("....");
    if (gap == std::string_view::npos) {
        return std::string(sentence);
    }
    const std::size_t after = sentence.find_first_not_of('.', gap);
    return std::string(sentence.substr(0, gap)) + "(hueco)" +
           (after == std::string_view::npos ? std::string() : std::string(sentence.substr(after)));
}

}  // namespace

void drawLookAlikeHeader()
{
    drawPageFrame();
    writeAsOne(std::span(heading).first(2));
    write(heading[2]);
}

void askLookAlikePage(const LookAlikePage& page)
{
    for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
        const int row = firstItemRow + static_cast<int>(i) - 1;
        drawAt(firstWordPlace, {white, black}, pairClearing);
        drawAt(secondWordPlace, {white, black}, pairClearing);
        drawAt(firstWordPlace, {white, black}, page.pair(i)[0]);
        drawAt(secondWordPlace, {white, black}, page.pair(i)[1]);
        console().think(ThoughtKind::text,
                        std::string(page.pair(i)[0].view()) + " o " + std::string(page.pair(i)[1].view()));

        const char number[] = {static_cast<char>('0' + i), ':', ' '};
        setForeground(yellow);
        setBackground(black);
        moveCursor(sentenceColumn, row);
        writeText(std::string_view(number, sizeof number));
        writeText(page.sentence(i));
        console().think(ThoughtKind::text, std::string(number, sizeof number) + withGapSaid(page.sentence(i).view()));

        const AnswerField field{
            .place = {fieldColumn, row},
            .colours = {green, black},
            .clearingText = "                  ",
            .capacity = 10,
        };
        if (askAnswer(field, page.answer(i)) == AnswerOutcome::skipped) {
            return;
        }
    }
    write(pageDone);
}

// The continue prompt leaves the screen cleared for every page after the
// first; clearing it once more changes nothing there.
void runLookAlikeWords()
{
    runExercise(lookAlikePages, [](const LookAlikePage& page) {
        clearScreen();
        drawLookAlikeHeader();
        askLookAlikePage(page);
    });
}

}  // namespace torvane
