#include "spelling/ordinal_numbers.hpp"

#include <algorithm>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// Writing ordinal numbers

namespace {

// The ordinals as the RAE writes them (Ortografía 2010, DPD "ordinales"),
// masculine. The table gives the form the help shows: from 13 to 19 the
// one-word form, from 21 on the two-word form with the accent of both words
// kept ("vigésimo primero"). For 13 to 29 the RAE accepts both, preferring
// the one-word form, so the other form is accepted too (below).
// clang-format off
constexpr NumberTable ordinalShown = {
    "1º"_cp,  "2º"_cp,  "3º"_cp,  "4º"_cp,  "5º"_cp,  "6º"_cp,  "7º"_cp,  "8º"_cp,  "9º"_cp,  "10º"_cp,
    "11º"_cp, "12º"_cp, "13º"_cp, "14º"_cp, "15º"_cp, "16º"_cp, "17º"_cp, "18º"_cp, "19º"_cp, "20º"_cp,
    "21º"_cp, "22º"_cp, "23º"_cp, "24º"_cp, "25º"_cp,
    "30º"_cp, "33º"_cp, "40º"_cp, "45º"_cp, "50º"_cp, "56º"_cp, "60º"_cp, "70º"_cp,
    "74º"_cp, "80º"_cp, "90º"_cp, "92º"_cp,
    "100º"_cp, "1.000º"_cp, "2.000º"_cp, "1.000.000º"_cp,
};

constexpr NumberTable ordinalAnswers = {
    "primero",            "segundo",          "tercero",            "cuarto",           "quinto",
    "sexto",              "séptimo"_cp,       "octavo",             "noveno",           "décimo"_cp,
    "undécimo"_cp,        "duodécimo"_cp,     "decimotercero",      "decimocuarto",     "decimoquinto",
    "decimosexto",        "decimoséptimo"_cp, "decimoctavo",        "decimonoveno",     "vigésimo"_cp,
    "vigésimo primero"_cp, "vigésimo segundo"_cp, "vigésimo tercero"_cp, "vigésimo cuarto"_cp, "vigésimo quinto"_cp,
    "trigésimo"_cp,       "trigésimo tercero"_cp, "cuadragésimo"_cp, "cuadragésimo quinto"_cp,
    "quincuagésimo"_cp,   "quincuagésimo sexto"_cp, "sexagésimo"_cp, "septuagésimo"_cp,
    "septuagésimo cuarto"_cp, "octogésimo"_cp, "nonagésimo"_cp,  "nonagésimo segundo"_cp,
    "centésimo"_cp,       "milésimo"_cp,      "dosmilésimo"_cp,     "millonésimo"_cp,
};

// The other forms the RAE accepts: "sétimo" beside "séptimo" and "nono"
// beside "noveno" (also inside the compounds); "decimoprimero" and
// "decimosegundo" beside "undécimo" and "duodécimo"; every compound of tens
// and units in one word or in two (the one-word form loses the accent of its
// first part and fuses "decimo" + "octavo").
constexpr std::array<OtherAcceptedForm, 27> ordinalOtherForms = {{
    { 7, "sétimo"_cp},
    { 9, "nono"},
    {11, "decimoprimero"},   {11, "décimo primero"_cp},
    {12, "decimosegundo"},   {12, "décimo segundo"_cp},
    {13, "décimo tercero"_cp},
    {14, "décimo cuarto"_cp},
    {15, "décimo quinto"_cp},
    {16, "décimo sexto"_cp},
    {17, "décimo séptimo"_cp}, {17, "decimosétimo"_cp}, {17, "décimo sétimo"_cp},
    {18, "décimo octavo"_cp},
    {19, "décimo noveno"_cp}, {19, "decimonono"},   {19, "décimo nono"_cp},
    {21, "vigesimoprimero"},
    {22, "vigesimosegundo"},
    {23, "vigesimotercero"},
    {24, "vigesimocuarto"},
    {25, "vigesimoquinto"},
    {27, "trigesimotercero"},
    {29, "cuadragesimoquinto"},
    {31, "quincuagesimosexto"},
    {34, "septuagesimocuarto"},
    {37, "nonagesimosegundo"},
}};
// clang-format on

// The choice pages: the right word and its key as given for each question;
// the three other options are misspellings pupils make (a lost, added or
// misplaced accent, z or c for s, j for g, b for v, ll for y, a silent h),
// and none of them is an accepted form of the ordinal.
// clang-format off
constexpr std::array<ChoicePage, ordinalChoicePageCount> ordinalChoicePageTable = {{
    {{{question({"sesto", "sexto", "séxto"_cp, "zexto"}, "b"),
      question({"séptimo"_cp, "septimo", "séctimo"_cp, "séxtimo"_cp}, "a")}}},
    {{{question({"decimo", "désimo"_cp, "décimo"_cp, "dézimo"_cp}, "c"),
      question({"octabo", "óctavo"_cp, "hoctavo", "octavo"}, "d")}}},
    {{{question({"undecimo", "undécimo"_cp, "hundécimo"_cp, "undésimo"_cp}, "b"),
      question({"decimotercero", "décimotercero"_cp, "decimotersero", "desimotercero"}, "a")}}},
    {{{question({"duodécimo"_cp, "duódecimo"_cp, "duodecimo", "duodésimo"_cp}, "a"),
      question({"bigésimo"_cp, "vijésimo"_cp, "vigésimo"_cp, "vigesimo"}, "c")}}},
    {{{question({"vijésimo tercero"_cp, "vigesimo tercero", "vigésimo tercero"_cp, "vigésimo tersero"_cp}, "c"),
      question({"vigésimo sesto"_cp, "vigésimo sexto"_cp, "bigésimo sexto"_cp, "vigésimo séxto"_cp}, "b")}}},
    {{{question({"trijésimo"_cp, "trigésimo"_cp, "trigesimo", "trigécimo"_cp}, "b"),
      question({"trigésimo nobeno"_cp, "trijésimo noveno"_cp, "trigésimo noveno"_cp, "trigesimo noveno"}, "c")}}},
    {{{question({"milésimo"_cp, "milesimo", "milécimo"_cp, "milézimo"_cp}, "a"),
      question({"millonesimo", "milonésimo"_cp, "miyonésimo"_cp, "millonésimo"_cp}, "d")}}},
    {{{question({"quincuagésimo"_cp, "cincuagésimo"_cp, "quincuajésimo"_cp, "quincuagesimo"}, "a"),
      question({"nonagesimo", "nonajésimo"_cp, "novagésimo"_cp, "nonagésimo"_cp}, "d")}}},
}};
// clang-format on

consteval bool keysNameAnOption(const std::array<ChoicePage, ordinalChoicePageCount>& pages)
{
    for (const ChoicePage& page : pages) {
        for (const ChoiceQuestion& question : page.questions) {
            const std::string_view key = question.key.view();
            if (key.size() != 1 || key[0] < 'a' || key[0] > 'd') {
                return false;
            }
        }
    }
    return true;
}
static_assert(keysNameAnOption(ordinalChoicePageTable));

consteval bool shownNumbersFitBeforeTheSeparator()
{
    return std::all_of(ordinalShown.begin(), ordinalShown.end(),
                       [](const NumberText& shown) { return shown.size() <= shownNumberWidth; });
}
static_assert(shownNumbersFitBeforeTheSeparator());

consteval bool otherFormsNameItemsInOrder()
{
    std::size_t previous = 1;
    for (const OtherAcceptedForm& other : ordinalOtherForms) {
        if (other.item < previous || other.item > numberWritingItemCount || other.form.empty()) {
            return false;
        }
        previous = other.item;
    }
    return true;
}
static_assert(otherFormsNameItemsInOrder());

}  // namespace

constexpr NumberWritingSet ordinalSet{
    .heading = "ESCRIBE EN LETRAS minúsculas LOS SIGUIENTES NúMEROS ORDINALES"_cp,
    .shown = ordinalShown,
    .answers = ordinalAnswers,
    .otherForms = ordinalOtherForms,
};
static_assert(ordinalSet.heading.size() == writingHeadingWidth);

constexpr std::array<ChoicePage, ordinalChoicePageCount> ordinalChoicePages = ordinalChoicePageTable;

// Four groups: a writing page (the last one of eleven items), then two choice pages.
// clang-format off
constexpr std::array<NumberExercisePage, ordinalPageCount> ordinalPageOrder = {{
    writingPage( 1, 10), choicePage(1), choicePage(2),
    writingPage(11, 20), choicePage(3), choicePage(4),
    writingPage(21, 30), choicePage(5), choicePage(6),
    writingPage(31, 41), choicePage(7), choicePage(8),
}};
// clang-format on
static_assert(coversItemsAndChoicesInOrder(ordinalPageOrder, numberWritingItemCount, ordinalChoicePageCount));

void runOrdinalNumbers()
{
    runExercise(ordinalPageOrder,
                [](const NumberExercisePage& page) { askNumberExercisePage(ordinalSet, ordinalChoicePages, page); });
}

}  // namespace torvane
