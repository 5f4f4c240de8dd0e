#include "spelling/spelling_menu.hpp"

#include "console/cp437.hpp"
#include "shell/family_menu.hpp"
#include "spelling/accents_1.hpp"
#include "spelling/accents_2.hpp"
#include "spelling/missing_letters.hpp"
#include "spelling/singular_plural.hpp"
#include "spelling/ordinal_numbers.hpp"
#include "spelling/spelling_choice.hpp"
#include "spelling/text_correction.hpp"

namespace torvane {

namespace {

// The family's names, without its exercises.
constexpr FamilyMenu names()
{
    return {
        6,
        " EJERCICIOS ORTOGRáFICOS  "_cp,
        {
            " Ortografía palabras_3"_cp,
            " Singular y plural"_cp,
            " Corrección de Textos_2"_cp,
            " Escritura de números_2"_cp,
            " Acentos_1"_cp,
            " Acentos_2"_cp,
            " Letras-Frases_2"_cp,
        },
        {},
        "ortografia",
        "Ortografía",
        // A screen reader spells the dash out.
        {{{}, {}, {}, {}, {}, {}, " Letras en frases 2"_cp}},
    };
}

}  // namespace

const FamilyMenu& spellingFamilyNames()
{
    static constexpr FamilyMenu menu = names();
    return menu;
}

const FamilyMenu& spellingFamily()
{
    static constexpr FamilyMenu menu =
        withExercises(names(), {runSpellingChoice, runSingularPlural, runTextCorrection, runOrdinalNumbers, runAccents1,
                                runAccents2, runMissingLetters});
    return menu;
}

}  // namespace torvane
