#pragma once

#include "shell/family_menu.hpp"

namespace torvane {

// The family's menu: its title, its exercises and their identifiers.
[[nodiscard]] const FamilyMenu& semanticFamily();

// The menu of the semantic exercises; returns when the pupil leaves it.
void runSemanticMenu();

}  // namespace torvane
