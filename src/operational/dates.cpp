#include "operational/dates.hpp"

#include <algorithm>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// A span across the birth of Christ counts no year 0: from the year 30 a. C.
// to the year 20 d. C. there are 30 + 20 - 1 = 49 years. The eras are
// abbreviated with a blank, "a. C." and "d. C.", as the RAE writes them.
// clang-format off
constexpr std::array<QuestionItem, dateItemCount> dateItems{{
    {{" ¿ Cuántos años tiene un siglo ?"_cp},                                     "100"},
    {{" ¿Cuántos años tiene un bienio?"_cp},                                      "2"},
    {{" ¿Cuántos años tiene un lustro?"_cp},                                      "5"},
    {{" ¿Cuántos años tiene una década?"_cp},                                     "10"},
    {{" ¿Cuántos años tiene un milenio?"_cp},                                     "1000"},
    {{" Una moneda romana se hizo en el año 30 a. C. y se perdió   "_cp,
      " en el año 20 d. C. ¿Cuántos años pasaron desde que se hizo "_cp,
      " hasta que se perdió? (Recuerda que no hubo año 0.)         "_cp},          "49"},
    {{" Una calzada romana se construyó en el año 63 a. C. y   "_cp,
      " se arregló por primera vez en el año 14 d. C. ¿Cuántos "_cp,
      " años pasaron entre una fecha y la otra?                "_cp,
      " (Recuerda que no hubo año 0.)                          "_cp},              "76"},
    {{" Un puente se construyó en el año 120 a. C. y se derrumbó "_cp,
      " en el año 35 a. C. ¿Cuántos años estuvo en pie?          "_cp},            "85"},
    {{" Escribe (a,b,c) a qué siglo corresponde el año 1899:"_cp,
      "                     a: XVIII                        ",
      "                     b: XIX                          ",
      "                     c: XVII                         "},                  "b"},
    {{" Escribe (a,b,c) a qué siglo corresponde el año 1492:"_cp,
      "                     a: XV                           ",
      "                     b: XIV                          ",
      "                     c: XVI                          "},                  "a"},
    {{" Escribe (a,b,c) qué año pertenece al siglo XVIII:"_cp,
      "                     a: 1850                      ",
      "                     b: 1650                      ",
      "                     c: 1750                      "},                    "c"},
    {{" Escribe (a,b,c) a qué siglo corresponde el año 250 a. C.:"_cp,
      "                     a: II a. C.                          ",
      "                     b: III a. C.                         ",
      "                     c: III d. C.                         "},              "b"},
}};
// clang-format on

namespace {

static_assert(std::all_of(dateItems.begin(), dateItems.end(),
                          [](const QuestionItem& item) { return fitsQuestionStyle(item, datesStyle); }));

constexpr std::array<PlacedText, 3> datesTabs{{
    {{11, 2}, {yellow, magenta}, " FECHAS "},
    {{36, 2}, {yellow, magenta}, "  AÑOS  "_cp},
    {{60, 2}, {yellow, magenta}, " SIGLOS "},
}};
static_assert(std::all_of(datesTabs.begin(), datesTabs.end(),
                          [](const PlacedText& tab) { return tab.text.size() == 8; }));

}  // namespace

void drawDatesPage()
{
    clearScreen();
    drawPageFrame();
    write(datesTabs);
}

void runDates()
{
    runExercise(dateItems.size(), [](std::size_t k) {
        drawDatesPage();
        askQuestionItem(datesStyle, dateItems, k);
    });
}

}  // namespace torvane
