#pragma once

#include <string>
#include <vector>

namespace torvane {

// One exercise of the program as the results, the report and the LMS package
// name it, taken from its menus (app/main_menu.hpp builds the catalogue). The
// texts are plain Spanish in UTF-8.
struct CatalogueEntry {
    std::string identifier;        // "ortografia-3": never changes with the menus' wording
    std::string familyIdentifier;  // "ortografia"
    int number = 0;                // its option in the family's menu, from 1
    std::string family;            // the family menu's title: "EJERCICIOS ORTOGRÁFICOS"
    std::string heading;           // the family's heading in the report: "Ortografía"
    std::string exercise;          // its option in the family's menu: "Singular y plural"
    std::string familyOption;      // the family's option in the main menu: "Ejercicios ortográficos"
};

// Every exercise, in the menus' order: how many there are is its size.
using Catalogue = std::vector<CatalogueEntry>;

}  // namespace torvane
