#pragma once

#include "shell/family_menu.hpp"

namespace torvane {

// The family's menu: its title, its exercises and their identifiers.
[[nodiscard]] const FamilyMenu& spellingFamily();
// The same names without the exercises, which the catalogue of exercises
// reads: the report's module links none of the exercises through it.
[[nodiscard]] const FamilyMenu& spellingFamilyNames();

}  // namespace torvane
