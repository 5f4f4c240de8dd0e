#include "logic/logic_menu.hpp"

#include "console/cp437.hpp"
#include "logic/analogies.hpp"
#include "logic/crosswords.hpp"
#include "logic/letter_series.hpp"
#include "logic/problems_with_numbers.hpp"
#include "logic/problems_without_numbers.hpp"
#include "logic/syllogisms.hpp"
#include "logic/dominoes.hpp"
#include "shell/family_menu.hpp"

namespace torvane {

const FamilyMenu& logicFamily()
{
    static constexpr FamilyMenu menu{
        15,
        " PRUEBAS LóGICAS "_cp,
        {
            " Dominós"_cp,
            " Palabras cruzadas"_cp,
            " Analogías"_cp,
            " Problemas sin números_2"_cp,
            " Series_2"_cp,
            " Solución de problemas_2"_cp,
            " Silogismos"_cp,
        },
        {runDominoes, runCrosswords, runAnalogies, runProblemsWithoutNumbers, runLetterSeries, runProblemsWithNumbers,
         runSyllogisms},
        "logica",
        "Lógica",
    };
    return menu;
}

}  // namespace torvane
