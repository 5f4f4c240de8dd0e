#pragma once

#include "shell/family_menu.hpp"

namespace torvane {

// The family's menu: its title, its exercises and their identifiers.
[[nodiscard]] const FamilyMenu& operationalFamily();

// The menu of the operational exercises; returns when the pupil leaves it.
void runOperationalMenu();

}  // namespace torvane
