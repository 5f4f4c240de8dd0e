#include "semantic/semantic_menu.hpp"

#include "console/cp437.hpp"
#include "semantic/definitions.hpp"
#include "semantic/look_alike_words.hpp"
#include "semantic/word_classification.hpp"
#include "semantic/proverbs.hpp"
#include "semantic/verb_forms.hpp"
#include "semantic/masculine_feminine.hpp"
#include "semantic/word_exclusion.hpp"
#include "shell/family_menu.hpp"

namespace torvane {

namespace {

// The family's names, without its exercises.
constexpr FamilyMenu names()
{
    return {
        2,
        " EJERCICIOS SEMáNTICOS  "_cp,
        {
            " Exclusión de palabras_2"_cp,
            " Clasificar palabras_2"_cp,
            " Completar frases(palabras equívocas)_2"_cp,
            " Masculino y femenino"_cp,
            " Completar frases_2"_cp,
            " Nominaciones"_cp,
            " Refranes"_cp,
        },
        {},
        "semantica",
        "Semántica",
    };
}

}  // namespace

const FamilyMenu& semanticFamilyNames()
{
    static constexpr FamilyMenu menu = names();
    return menu;
}

const FamilyMenu& semanticFamily()
{
    static constexpr FamilyMenu menu =
        withExercises(names(), {runWordExclusion, runWordClassification, runLookAlikeWords, runMasculineFeminine,
                                runVerbForms, runDefinitions, runProverbs});
    return menu;
}

}  // namespace torvane
