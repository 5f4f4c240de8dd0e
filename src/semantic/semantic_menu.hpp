#pragma once

namespace torvane {

// The menu of the semantic exercises; returns when the pupil leaves it.
void runSemanticMenu();

}  // namespace torvane
