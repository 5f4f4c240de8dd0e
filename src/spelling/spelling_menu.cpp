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

const FamilyMenu& spellingFamily()
{
    static constexpr FamilyMenu menu{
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
        {runSpellingChoice, runSingularPlural, runTextCorrection, runOrdinalNumbers, runAccents1, runAccents2,
         runMissingLetters},
        "ortografia",
        "Ortografía",
        // A screen reader spells the dash out.
        {{{}, {}, {}, {}, {}, {}, " Letras en frases 2"_cp}},
    };
    return menu;
}

}  // namespace torvane
