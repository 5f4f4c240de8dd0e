#include "spelling/accents_2.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The marked-letter page

namespace {

constexpr Colours markColours{white, black};
constexpr Colours promptColours{black, white};  // the white background shows light grey
constexpr Colours placedLetterColours{white, blue};

}  // namespace

namespace {

// A gap said as a word.
std::string withGapsSaid(std::string_view line)
{
    std::string said;
    for (const char c : line) {
        said += c == '_' ? std::string(" (hueco) ") : std::string(1, c);
    }
    return said;
}

bool inWord(char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    return c == '_' || isCapitalLetter(byte) || isSmallLetter(byte);
}

// The word of the text that holds `place`, as it stands now; empty where the
// place is outside the text.
std::string wordAt(const MarkedText& text, Position place)
{
    const int line = place.row - text.first.row;
    const int offset = place.column - text.first.column;
    if (line < 0 || line >= static_cast<int>(text.lines.size()) || offset < 0 ||
        offset >= static_cast<int>(text.lines[static_cast<std::size_t>(line)].size())) {
        return {};
    }
    const std::string& shown = text.lines[static_cast<std::size_t>(line)];
    auto start = static_cast<std::size_t>(offset);
    auto end = start + 1;
    while (start > 0 && inWord(shown[start - 1])) {
        --start;
    }
    while (end < shown.size() && inWord(shown[end])) {
        ++end;
    }
    return shown.substr(start, end - start);
}

// Which of its word's letters like it the letter at `place` is, as a sighted
// pupil tells it by its mark ("la segunda «a» de «relacionarse»"); empty
// where the word holds that letter once.
std::string whichOfItsWord(const MarkedText& text, Position place)
{
    static constexpr std::array<std::string_view, 5> ordinals = {"primera", "segunda", "tercera", "cuarta", "quinta"};
    const std::string& shown = text.lines[static_cast<std::size_t>(place.row - text.first.row)];
    const auto at = static_cast<std::size_t>(place.column - text.first.column);
    std::size_t start = at;
    while (start > 0 && inWord(shown[start - 1])) {
        --start;
    }
    std::size_t before = 0;
    std::size_t all = 0;
    for (std::size_t i = start; i < shown.size() && inWord(shown[i]); ++i) {
        if (shown[i] == shown[at]) {
            ++all;
            before += i < at ? 1 : 0;
        }
    }
    return all > 1 && before < ordinals.size() ? std::string(ordinals[before]) + " " : std::string();
}

void setLetterAt(MarkedText& text, Position place, std::string_view letter)
{
    const int line = place.row - text.first.row;
    const int offset = place.column - text.first.column;
    if (!wordAt(text, place).empty() && !letter.empty()) {
        text.lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(offset)] = letter[0];
    }
}

}  // namespace

AnswerOutcome askMarkedLetterPage(std::span<const Position> places, std::span<const MarkedLetter> letters,
                                  std::span<const MarkedLetter> markers, MarkedText text)
{
    {
        std::optional<OneThought> together;
        if (text.passage) {
            together.emplace();
        }
        for (const std::string& line : text.lines) {
            console().think(ThoughtKind::text, withGapsSaid(line));
        }
    }
    const std::size_t count = std::min({places.size(), letters.size(), markers.size()});
    for (scratchIndex = 1; scratchIndex <= count; ++scratchIndex) {
        const Position place = places[scratchIndex - 1];
        const std::string_view marker = markers[scratchIndex - 1];
        const AnswerField field{
            .place = marked_letter::typingPlace,
            .colours = promptColours,
            // The rest of the prompt from the question mark on: the prompt
            // itself, written whole before each attempt, blanks the last one.
            .clearingText = marked_letter::prompt.substr(
                static_cast<std::size_t>(marked_letter::typingPlace.column - marked_letter::promptPlace.column)),
            .capacity = marked_letter::answerCapacity,
        };
        AnswerOptions options;
        // The field's own words say what the prompt says.
        options.beforeAttempt = [&] {
            drawAt(place, markColours, marker);
            drawAt(marked_letter::promptPlace, promptColours, marked_letter::prompt);
        };
        options.purpose = "Letra correcta";
        // A capital letter (the first of a name) is right typed small too; the
        // place shows it as the table writes it.
        const std::string_view letter = letters[scratchIndex - 1];
        const bool capital = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
        const std::string small = capital ? std::string(1, static_cast<char>(letter[0] - 'A' + 'a')) : std::string();
        const AnswerJudge judge = AnswerJudge::eitherOf(letter, small);
        const std::string word = wordAt(text, place);
        const std::string number = std::to_string(scratchIndex);
        if (word.empty()) {
            console().think(ThoughtKind::text, std::string("Número "_cp) + number + ".");
        } else if (marker == "_") {
            console().think(ThoughtKind::text, "Hueco " + number + ": " + withGapsSaid(word) + ".");
        } else {
            console().think(ThoughtKind::text, "Letra " + number + ": la " + whichOfItsWord(text, place) +
                                                   std::string("«"_cp) + std::string(marker) +
                                                   std::string("» de «"_cp) + word + std::string("»."_cp));
        }
        if (askAnswer(field, judge, options) == AnswerOutcome::skipped) {
            return AnswerOutcome::skipped;
        }
        drawAt(place, placedLetterColours, letters[scratchIndex - 1]);
        if (!word.empty()) {
            setLetterAt(text, place, letters[scratchIndex - 1]);
            console().think(ThoughtKind::text,
                            "Ahora dice " + std::string("«"_cp) + wordAt(text, place) + std::string("»."_cp));
        }
    }
    writeAt(marked_letter::promptPlace, feedback::correctColours, feedback::correctInList);
    return AnswerOutcome::correct;
}

static_assert(marked_letter::prompt.size() == feedback::correctInList.size());
static_assert(marked_letter::prompt[marked_letter::typingPlace.column - marked_letter::promptPlace.column] == '?');

// ---------------------------------------------------------------------------
// Accents 2

// The passages are correct Spanish once their accents are back. Every
// picked-out vowel stands in a word whose spelling settles it: no word that
// could stand there both with and without the accent.
// clang-format off
constexpr std::array<Accents2Page, accents2PageCount> accents2Pages = {{
    // People as social beings.
    {{"El ser humano no nace para vivir solo. Todas",
      "las personas, desde que nacen hasta que son mayores,"_cp,
      "necesitan relacionarse con los demas: hablar, jugar,"_cp,
      "trabajar y compartir. Nadie puede crecer alegre sin",
      "ayuda de ningun otro ser humano; esto lo sabe quien"_cp,
      "recibe algun consejo en circunstancias duras.",
      "Quien pasa mucho tiempo aislado de todos a menudo"_cp,
      "se siente extraño entre la gente y puede llegar"_cp,
      "a sentirse proximo al animal que lo acompaña."_cp},
     //  relacionarse demas     sin       ningun    esto      algun     circunstancias extraño proximo animal
     {{{33, 12}, {49, 12}, {64, 13}, {28, 14}, {48, 14}, {25, 15}, {43, 15}, {25, 17}, {28, 18}, {37, 18}}},
     {"a", "a",      "i", "u",      "e", "u",      "u", "e", "o",      "a"},
     {"a", "á"_cp,   "i", "ú"_cp,   "e", "ú"_cp,   "u", "e", "ó"_cp,   "a"}},
    // A narrative: the day of the move.
    {{"Aquella mañana, el camion de la mudanza esperaba en"_cp,
      "la puerta. Pablo subio al arbol del patio, donde",
      "tantas tardes habia jugado con su hermano. Desde"_cp,
      "alli, la calle parecia tan pequeña como un juguete."_cp,
      "Despues de un rato, su madre le hizo señas desde la"_cp,
      "ventana: era la hora de marcharse, y a Pablo le",
      "costaba mucho separarse de su viejo amigo.",
      "", ""},
     //  camion    puerta    subio     arbol     tardes    habia     alli      calle     parecia   Despues
     {{{38, 10}, {20, 11}, {36, 11}, {41, 11}, {23, 12}, {32, 12}, {18, 13}, {25, 13}, {35, 13}, {20, 14}}},
     {"o",      "e", "o",      "a",      "a", "i",      "i",      "a", "i",      "e"},
     {"ó"_cp,   "e", "ó"_cp,   "á"_cp,   "a", "í"_cp,   "í"_cp,   "a", "í"_cp,   "é"_cp}},
    // Animal societies.
    {{"Muchos animales viven en sociedad. En una colmena,"_cp,
      "las abejas se reparten el trabajo. La reina pone"_cp,
      "los huevos, los zanganos la fecundan y las obreras"_cp,
      "hacen todo lo demas: limpian, fabrican la miel y"_cp,
      "defienden la colmena. Las hormigas tambien forman"_cp,
      "grandes colonias. Los lobos viven y cazan en"_cp,
      "manadas formadas por una familia. Entre los"_cp,
      "elefantes, la abuela del grupo guia a la manada",
      "hasta el agua. Asi, juntos, todos se protegen mejor."_cp},
     //  sociedad  colmena   zanganos  demas     hormigas  tambien   familia   elefantes guia      Asi
     {{{41, 10}, {61, 10}, {32, 12}, {32, 13}, {42, 14}, {55, 14}, {41, 16}, {17, 17}, {48, 17}, {32, 18}}},
     {"o", "e", "a",      "a",      "o", "e",      "a", "e", "i",      "i"},
     {"o", "e", "á"_cp,   "á"_cp,   "o", "é"_cp,   "a", "e", "í"_cp,   "í"_cp}},
}};
// clang-format on

namespace {

constexpr Position passagePlace{15, 10};

constexpr Colours boxColours{black, magenta};
constexpr std::array<PlacedText, 4> instructionBox = {{
    {{14, 2}, boxColours, "                                                     "},
    {{14, 3}, boxColours, " Vuelve a escribir la letra resaltada de la palabra. "},
    {{14, 4}, boxColours, " Con su acento si es que debe llevarlo, o sin acento."},
    {{14, 5}, boxColours, "                                                     "},
}};

constexpr std::uint8_t lightShade = 176;

consteval bool boxLinesAreEvenlyWide()
{
    return std::all_of(instructionBox.begin(), instructionBox.end(),
                       [](const PlacedText& line) { return line.text.size() == 53; });
}
static_assert(boxLinesAreEvenlyWide());

// Every line fits, no vowel carries an accent, and each picked-out vowel is
// the letter shown at its place, in reading order; what the pupil writes
// there is the same vowel, with or without its accent.
// Indexed, not searched: g++ 12 under -fsanitize=undefined cannot evaluate
// a search of a converted literal at compile time.
constexpr std::string_view accentedVowels = "áéíóú"_cp;

consteval char withoutAccent(char c)
{
    for (std::size_t at = 0; at < accentedVowels.size(); ++at) {
        if (accentedVowels[at] == c) {
            return "aeiou"[at];
        }
    }
    return c;
}

consteval bool hasAccentedVowel(std::string_view line)
{
    for (const char c : line) {
        if (withoutAccent(c) != c) {
            return true;
        }
    }
    return false;
}

consteval bool lettersStandAtTheirPlaces(const Accents2Page& page)
{
    for (const std::string_view line : page.passage) {
        if (line.size() > accents2LineWidth || hasAccentedVowel(line)) {
            return false;
        }
    }
    Position previous{0, 0};
    for (std::size_t i = 0; i < accents2ItemCount; ++i) {
        const Position place = page.accents2Places[i];
        const bool inReadingOrder =
            place.row > previous.row || (place.row == previous.row && place.column > previous.column);
        const int line = place.row - passagePlace.row;
        const int offset = place.column - passagePlace.column;
        if (!inReadingOrder || line < 0 || line >= static_cast<int>(accents2MaxLines) || offset < 0) {
            return false;
        }
        const std::string_view text = page.passage[static_cast<std::size_t>(line)];
        const std::string_view shown = page.accents2Shown[i];
        const std::string_view letter = page.accents2Letters[i];
        if (static_cast<std::size_t>(offset) >= text.size() || shown.size() != 1 || letter.size() != 1 ||
            text[static_cast<std::size_t>(offset)] != shown[0] || withoutAccent(letter[0]) != shown[0] ||
            std::string_view("aeiou").find(shown[0]) == std::string_view::npos) {
            return false;
        }
        previous = place;
    }
    return true;
}
// A loop rather than std::all_of with the function: g++ 12 under
// -fsanitize=undefined cannot evaluate a call through its pointer here.
consteval bool everyPageHasItsLettersInPlace()
{
    for (const Accents2Page& page : accents2Pages) {
        if (!lettersStandAtTheirPlaces(page)) {
            return false;
        }
    }
    return true;
}
static_assert(everyPageHasItsLettersInPlace());

}  // namespace

void drawAccents2Heading()
{
    clearScreen();
    drawPageFrame();
    writeAsOne(instructionBox);
    setForeground(green);
    setBackground(black);
    outlineAt(10, 8, 70, 20, lightShade);
}

void runAccents2()
{
    runExercise(accents2Pages, [](const Accents2Page& page) {
        drawAccents2Heading();
        for (std::size_t line = 0; line < page.passage.size(); ++line) {
            drawAt({passagePlace.column, passagePlace.row + static_cast<int>(line)}, {green, black},
                   page.passage[line]);
        }
        MarkedText text{passagePlace, {}, true};
        for (const std::string_view line : page.passage) {
            text.lines.emplace_back(line);
        }
        askMarkedLetterPage(page.accents2Places, page.accents2Letters, page.accents2Shown, std::move(text));
    });
}

}  // namespace torvane
