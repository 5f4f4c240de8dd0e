#pragma once

namespace torvane {

// The menu of the logic exercises; returns when the pupil leaves it.
void runLogicMenu();

}  // namespace torvane
