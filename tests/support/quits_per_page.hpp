#pragma once

// How a pupil leaves an exercise's pages, as every exercise keeps it: "q"
// and Return leave the page being asked, and it counts as one skipped page.
// Where "q" leaves only the item being asked, the page takes one "q" for
// each of its items. Shared by the tests that skip through exercises, on a
// scripted console and in the built program.

#include <algorithm>
#include <array>
#include <string_view>

namespace torvane::testing {

struct QuitsOfAnExercise {
    std::string_view identifier;  // as the results name the exercise: "logica-3"
    int quitsPerPage;
};

// The exercises whose pages take more than one "q"; every other takes one.
inline constexpr std::array<QuitsOfAnExercise, 1> exercisesOfMoreThanOneQuit = {{
    {"logica-3", 2},  // analogies: each of its two analogies is left on its own
}};

[[nodiscard]] inline int quitsPerPage(std::string_view identifier)
{
    const auto* found = std::find_if(exercisesOfMoreThanOneQuit.begin(), exercisesOfMoreThanOneQuit.end(),
                                     [identifier](const QuitsOfAnExercise& e) { return e.identifier == identifier; });
    return found != exercisesOfMoreThanOneQuit.end() ? found->quitsPerPage : 1;
}

}  // namespace torvane::testing
