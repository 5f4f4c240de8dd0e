#include "spelling/text_correction.hpp"

#include <cstdint>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// Each passage is correct Spanish in capitals but for its five marked words;
// each of those is a slip pupils make (b/v, ll/y, g/j, c/z, a lost h or a
// lost letter), and each begins a slot of ten columns, so that the answer
// field over it covers no other word. Accented vowels are written as the
// lower-case accented letters, as capital texts are in this program.
// clang-format off
constexpr std::array<CorrectionPage, correctionPageCount> correctionPages = {{
    // A girl's ballet show.
    {{"MI HERMANA TUBO       LA MALLO"_cp,
      "ALEGRíA DE SU VIDA CUANDO BAILó DOS"_cp,
      "OBAS      DE DANZA CLáSICA. SUS ZAPATILLAS,"_cp,
      "ECHAS     DE RASO, TENíAN LA PUNTA DURA."_cp,
      "LA PROFESORA LE PEDíA SIEMPRE MUCHA"_cp,
      "RETITUD   EN LA ESPALDA Y SUAVIDAD EN LOS"_cp,
      "BRAZOS. ¡BAILó COMO UNA ESTRELLA!"_cp},
     {"TUVO", "MAYOR", "OBRAS", "HECHAS", "RECTITUD"},
     {"TUBO", "MALLO", "OBAS",  "ECHAS",  "RETITUD"},
     {{{31, 10}, {45, 10}, {20, 12}, {20, 13}, {20, 15}}}},
    // Minerals.
    {{"LOS MINERALES SON SUSTANCIAS NATURALES QUE"_cp,
      "FORMAN LAS ROCAS. EN JENERAL   SON SóLIDOS Y"_cp,
      "A BECES      TIENEN FORMA DE CRISTALES."_cp,
      "LA DURESA    DE LOS MINERALES VARíA MUCHO: EL"_cp,
      "DIAMANTE ES EL MáS DURO Y EL TALCO, EL MáS"_cp,
      "BLANDO. EL OMVRE     OBTIENE DE ELLOS METALES"_cp,
      "COMO EL IERRO      Y EL COBRE."_cp},
     {"GENERAL", "VECES", "DUREZA", "HOMBRE", "HIERRO"},
     {"JENERAL", "BECES", "DURESA", "OMVRE",  "IERRO"},
     {{{41, 11}, {22, 12}, {23, 13}, {31, 15}, {28, 16}}}},
    // The biosphere.
    {{"SE YAMA      BIOSFERA A LA PARTE DE LA TIERRA"_cp,
      "DONDE HAY VIDA: EN ELLA BIBEN     PLANTAS,"_cp,
      "ANIMALES, ONGOS     Y BACTERIAS. ABARCA EL"_cp,
      "SUELO, EL AGUA Y LA PARTE BAJA DEL AIRE. LAS"_cp,
      "PLANTAS Y LAS ALGAS PRODUCEN EL OXíJENO   QUE"_cp,
      "RESPIRAMOS. EL AGUA, EL AIRE Y LA LUZ DEL SOL"_cp,
      "HACEN AVITAVLE  NUESTRO PLANETA."_cp},
     {"LLAMA", "VIVEN", "HONGOS", "OXíGENO"_cp, "HABITABLE"},
     {"YAMA",  "BIBEN", "ONGOS",  "OXíJENO"_cp, "AVITAVLE"},
     {{{23, 10}, {44, 11}, {30, 12}, {52, 14}, {26, 16}}}},
}};
// clang-format on

namespace {

constexpr Position passagePlace{20, 10};

constexpr std::array<PlacedText, 2> heading = {{
    {{23, 2}, {blue, black}, " CORRIGE ESTE TEXTO EN MAYúSCULAS "_cp},
    {{23, 3}, {blue, black}, " ******************************** "},
}};
static_assert(heading[0].text.size() == 34 && heading[1].text.size() == 34);

constexpr std::uint8_t mediumShade = 177;
constexpr int boxLeft = 15;
constexpr int boxTop = 8;
constexpr int boxRight = 65;
constexpr int boxBottom = 18;

constexpr Colours passageColours{yellow, black};
constexpr Colours markColours{white, black};
constexpr Position feedbackPlace{31, 20};

// The misspelled word stands at its place, in reading order, and begins a
// slot of ten columns that holds nothing else and ends inside the rectangle;
// its correction fits the slot and covers it.
consteval bool wordsStandInTheirSlots(const CorrectionPage& page)
{
    Position previous{0, 0};
    for (std::size_t i = 0; i < correctionWordCount; ++i) {
        const Position place = page.correctionPlaces[i];
        const std::string_view wrong = page.correctionWrongWords[i];
        const std::string_view right = page.correctionCorrectWords[i];
        const bool inReadingOrder =
            place.row > previous.row || (place.row == previous.row && place.column > previous.column);
        if (!inReadingOrder || place.row < passagePlace.row ||
            place.row >= passagePlace.row + static_cast<int>(correctionLineCount)) {
            return false;
        }
        const std::string_view line = page.passage[static_cast<std::size_t>(place.row - passagePlace.row)];
        const auto offset = static_cast<std::size_t>(place.column - passagePlace.column);
        if (offset > line.size() || line.substr(offset, wrong.size()) != wrong) {
            return false;
        }
        if (line.substr(offset + wrong.size(), correctionSlotWidth - wrong.size()).find_first_not_of(' ') !=
            std::string_view::npos) {
            return false;
        }
        if (right.size() < wrong.size() || place.column + static_cast<int>(correctionSlotWidth) > boxRight) {
            return false;
        }
        previous = place;
    }
    return true;
}

consteval bool passagesFitTheRectangle()
{
    for (const CorrectionPage& page : correctionPages) {
        for (const std::string_view line : page.passage) {
            if (line.size() > correctionLineWidth) {
                return false;
            }
        }
        if (!wordsStandInTheirSlots(page)) {
            return false;
        }
    }
    return passagePlace.column + static_cast<int>(correctionLineWidth) <= boxRight &&
           passagePlace.row + static_cast<int>(correctionLineCount) <= boxBottom;
}
static_assert(passagesFitTheRectangle());

// The field over misspelled word i: the word again, then blanks to the end
// of its slot.
std::string slotText(std::string_view wrong)
{
    std::string text(wrong);
    text.resize(correctionSlotWidth, ' ');
    return text;
}

}  // namespace

void drawTextCorrectionHeading()
{
    clearScreen();
    drawPageFrame();
    write(heading);
    setForeground(green);
    setBackground(black);
    outlineAt(boxLeft, boxTop, boxRight, boxBottom, mediumShade);
    // Where the drawing loops of the rectangle leave the item counters.
    itemColumn = boxRight;
    itemRow = boxBottom;
}

void drawCorrectionPassage(const std::array<std::string_view, correctionLineCount>& passage)
{
    const OneThought together;
    for (std::size_t line = 0; line < passage.size(); ++line) {
        writeAt({passagePlace.column, passagePlace.row + static_cast<int>(line)}, passageColours, passage[line]);
    }
}

void askCorrectionPage(const CorrectionWords& correctWords, const CorrectionWords& wrongWords,
                       const CorrectionPlaces& places)
{
    // In words, the marked words are one list, after the passage they stand in.
    std::string marked = "Palabras para corregir:";
    for (std::size_t i = 1; i <= correctionWordCount; ++i) {
        drawAt(numbered(places, i), markColours, numbered(wrongWords, i));
        marked += (i == 1                     ? " "
                   : i == correctionWordCount ? " y "
                                              : ", ") +
                  std::string(numbered(wrongWords, i).view());
    }
    console().think(ThoughtKind::text, marked + ".");
    for (std::size_t i = 1; i <= correctionWordCount; ++i) {
        const std::string clearing = slotText(numbered(wrongWords, i));
        const AnswerField field{
            .place = numbered(places, i),
            .colours = markColours,
            .clearingText = clearing,
            .capacity = correctionAnswerCapacity,
        };
        AnswerOptions options;
        // In words, the field names the word it corrects.
        options.purpose =
            "Corrige " + std::string("«"_cp) + std::string(numbered(wrongWords, i).view()) + std::string("»"_cp);
        if (askAnswer(field, numbered(correctWords, i), options) == AnswerOutcome::skipped) {
            return;
        }
    }
    writeAt(feedbackPlace, feedback::correctColours, feedback::correctInText);
}

void runTextCorrection()
{
    runExercise(correctionPages, [](const CorrectionPage& page) {
        drawTextCorrectionHeading();
        drawCorrectionPassage(page.passage);
        askCorrectionPage(page.correctionCorrectWords, page.correctionWrongWords, page.correctionPlaces);
    });
}

}  // namespace torvane
