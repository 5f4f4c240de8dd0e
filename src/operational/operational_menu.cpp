#include "operational/operational_menu.hpp"

#include "console/cp437.hpp"
#include "operational/counting_backwards.hpp"
#include "operational/dates.hpp"
#include "operational/fractions.hpp"
#include "operational/measures.hpp"
#include "operational/multiply_divide.hpp"
#include "operational/number_sequences.hpp"
#include "operational/roman_numerals.hpp"
#include "shell/family_menu.hpp"

namespace torvane {

namespace {

// The family's names, without its exercises.
constexpr FamilyMenu names()
{
    return {
        4,
        " EJERCICIOS OPERATORIOS  "_cp,
        {
            " Secuencias_3"_cp,
            " Contar hacia atrás"_cp,
            " Problemas aritméticos sencillos(x/:)_2"_cp,
            " Números Romanos"_cp,
            " Fracciones"_cp,
            " Longitud, peso y volumen"_cp,
            " Fechas, años y siglos"_cp,
        },
        {},
        "operaciones",
        "Operaciones",
        // The signs of multiplying and dividing, which a screen reader
        // spells as "x", a slash and a smile, in words.
        {{{}, {}, " Problemas aritméticos sencillos de multiplicar y dividir 2"_cp}},
    };
}

}  // namespace

const FamilyMenu& operationalFamilyNames()
{
    static constexpr FamilyMenu menu = names();
    return menu;
}

const FamilyMenu& operationalFamily()
{
    static constexpr FamilyMenu menu =
        withExercises(names(), {runNumberSequences, runCountingBackwards, runMultiplyDivide, runRomanNumerals,
                                runFractions, runMeasures, runDates});
    return menu;
}

}  // namespace torvane
