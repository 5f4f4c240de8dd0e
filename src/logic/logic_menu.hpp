#pragma once

#include "shell/family_menu.hpp"

namespace torvane {

// The family's menu: its title, its exercises and their identifiers.
[[nodiscard]] const FamilyMenu& logicFamily();

}  // namespace torvane
