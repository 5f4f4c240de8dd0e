#pragma once

namespace torvane {

// The menu of the operational exercises; returns when the pupil leaves it.
void runOperationalMenu();

}  // namespace torvane
