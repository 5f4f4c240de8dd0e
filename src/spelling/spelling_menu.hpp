#pragma once

namespace torvane {

// The menu of the spelling exercises; returns when the pupil leaves it.
void runSpellingMenu();

}  // namespace torvane
