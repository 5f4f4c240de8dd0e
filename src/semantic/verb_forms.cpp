#include "semantic/verb_forms.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The phrase page

namespace {

constexpr std::string_view helpBlanks = "                                      ";
constexpr std::string_view fieldClearing = "                  ";
constexpr std::string_view helpLead = "AYUDA >> ";
static_assert(helpBlanks.size() == phrase_page::helpWidth);
static_assert(helpLead.size() + phrase_page::fieldCapacity <= phrase_page::helpWidth);
static_assert(fieldClearing.size() == 18);

constexpr Colours phraseColours{yellow, black};

// The forms that count as right for phrase i: the table's answer first, then
// the other written forms the page accepts for it.
struct AcceptedForms {
    std::array<std::string_view, 1 + otherFormsPerPage> forms{};
    std::size_t count = 0;
};

AcceptedForms acceptedForms(const PhrasePage& page, std::size_t i)
{
    AcceptedForms accepted;
    accepted.forms[accepted.count++] = page.answer(i);
    for (const AcceptedForm& other : page.alsoAccepted) {
        if (other.phrase == i) {
            accepted.forms[accepted.count++] = other.form;
        }
    }
    return accepted;
}

}  // namespace

void askPhrasePage(const PhrasePage& page)
{
    for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
        const int row = phrase_page::firstRow + static_cast<int>(i) - 1;
        writeAt(phrase_page::helpPlace, phraseColours, helpBlanks);
        writeAt({phrase_page::numberColumn, row}, phraseColours, std::to_string(i) + ": " + page.phrase(i).str());

        const AnswerField field{
            .place = {phrase_page::fieldColumn, row},
            .colours = phrase_page::fieldColours,
            .clearingText = fieldClearing,
            .capacity = phrase_page::fieldCapacity,
        };
        const AcceptedForms accepted = acceptedForms(page, i);
        AnswerOptions options;
        options.help = [&] {
            drawAt(phrase_page::helpPlace, phrase_page::fieldColours, std::string(helpLead) + page.answer(i).str());
            sayHelp(page.answer(i).view());
        };
        if (askAnswer(field, AnswerJudge::anyOf({accepted.forms.data(), accepted.count}), options) ==
            AnswerOutcome::skipped) {
            return;
        }
    }
    writeAt(phrase_page::feedbackPlace, feedback::correctColours, feedback::correct);
}

// ---------------------------------------------------------------------------
// Verb forms

// The subject, a time word or the main verb fixes the tense, person and mood
// of every form asked. Where several forms are correct in the same place (the
// two imperfect subjunctives; "habría", "hubiera" and "hubiese" in the main
// clause of a past condition, which the Academy all admits; the persons that
// "¿ Quieres que ... ?" leaves open) all of them count.
// clang-format off
constexpr std::array<PhrasePage, phrasePageCount> verbFormPages = {{
    {{"vaya", "dormí"_cp, "recojamos", "tuviera", "leyendo"},
     {"¿ Quieres que \"IR\" a la feria ?"_cp,
      "Anoche yo \"DORMIR\" diez horas seguidas.",
      "Mamá quiere que nosotros \"RECOGER\" los juguetes."_cp,
      "Si yo \"TENER\" alas, volaría hasta las nubes."_cp,
      "Ahora mismo mi abuelo está \"LEER\" el periódico."_cp},
     {{{1, "vayamos"}, {1, "vayáis"_cp}, {1, "vayan"}, {4, "tuviese"}}}},
    {{"escrito", "llegue", "seré"_cp, "veía"_cp, "fuimos"},
     {"Los niños han \"ESCRIBIR\" una carta a los Reyes Magos."_cp,
      "Cuando \"LLEGAR\" la Navidad, pondremos el árbol."_cp,
      "Cuando sea mayor, yo \"SER\" bombero.",
      "Mientras yo \"VER\" la tele, sonó el teléfono."_cp,
      "El verano pasado nosotros \"IR\" una semana a la playa."}},
    {{"llueve", "cierra", "rompí"_cp, "salgas", "habría"_cp},
     {"Si mañana \"LLOVER\", nos quedaremos en casa."_cp,
      "Pedro, \"CERRAR\" tú la puerta, por favor."_cp,
      "Hace dos días yo \"ROMPER\" un vaso sin querer."_cp,
      "Antes de que tú \"SALIR\", apaga la luz."_cp,
      "Si hubieras venido a la fiesta, te \"HABER\" gustado."},
     {{{5, "hubiera"}, {5, "hubiese"}}}},
}};
// clang-format on

namespace {

constexpr std::array<PlacedText, 4> verbFormsHeading = {{
    {{7, 2}, {yellow, blue}, "                                                                  "},
    {{7, 3}, {yellow, blue}, " ESCRIBE EN minúsculas LA FORMA CORRECTA QUE CORRESPONDE AL VERBO."_cp},
    {{7, 4}, {yellow, blue}, " Puedes  solicitar  ayuda  escribiendo  '0'  y  pulsando <RETURN> "},
    {{7, 5}, {yellow, blue}, "                                                                  "},
}};

}  // namespace

static_assert(std::all_of(verbFormPages.begin(), verbFormPages.end(), fitsThePhrasePage));
static_assert(std::all_of(verbFormsHeading.begin(), verbFormsHeading.end(),
                          [](const PlacedText& line) { return line.text.size() == 66; }));

void drawVerbFormsHeader()
{
    drawPageFrame();
    write(verbFormsHeading);
}

void runVerbForms()
{
    runExercise(verbFormPages, [](const PhrasePage& page) {
        clearScreen();  // for the first page; the continue prompt has cleared for the others
        drawVerbFormsHeader();
        askPhrasePage(page);
    });
}

}  // namespace torvane
