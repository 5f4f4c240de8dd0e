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

namespace {

// The family's names, without its exercises.
constexpr FamilyMenu names()
{
    return {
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
        {},
        "logica",
        "Lógica",
    };
}

}  // namespace

const FamilyMenu& logicFamilyNames()
{
    static constexpr FamilyMenu menu = names();
    return menu;
}

const FamilyMenu& logicFamily()
{
    static constexpr FamilyMenu menu =
        withExercises(names(), {runDominoes, runCrosswords, runAnalogies, runProblemsWithoutNumbers, runLetterSeries,
                                runProblemsWithNumbers, runSyllogisms});
    return menu;
}

}  // namespace torvane
