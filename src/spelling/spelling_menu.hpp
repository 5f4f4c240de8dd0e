#pragma once

#include "shell/family_menu.hpp"

namespace torvane {

// The family's menu: its title, its exercises and their identifiers.
[[nodiscard]] const FamilyMenu& spellingFamily();

// The menu of the spelling exercises; returns when the pupil leaves it.
void runSpellingMenu();

}  // namespace torvane
