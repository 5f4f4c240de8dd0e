#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

using ExerciseEntry = void (*)();

// One family's menu: seven exercises and the way back to the main menu. An
// exercise not built yet has no entry, and its option returns to the menu.
struct FamilyMenu {
    std::uint8_t accentBackground = 0;
    std::string_view title;
    std::array<std::string_view, 7> options;
    std::array<ExerciseEntry, 7> exercises{};
    // The family's name in the exercises' identifiers ("ortografia"), which
    // never change with the menus' wording.
    std::string_view identifier{};
    // The family's heading above its columns in the teacher's report
    // ("Ortografía"): UTF-8, never shown on the pupil's screen.
    std::string_view heading{};
    // What an option says in the page's words where its text is written in
    // signs; empty: the option's text.
    std::array<std::string_view, 7> optionWords{};
};

// A family's menu: its names (with no entries) and its seven exercises'
// entries. Each family gives its names apart, for the catalogue of exercises,
// so that what reads only the catalogue links none of the exercises.
[[nodiscard]] constexpr FamilyMenu withExercises(FamilyMenu names, const std::array<ExerciseEntry, 7>& exercises)
{
    names.exercises = exercises;
    return names;
}

// An exercise's identifier, the family's and the option's number from 1:
// "ortografia-3" for the family "ortografia" and option 2 (from 0). The
// results, the report and the LMS package name exercises by it.
[[nodiscard]] std::string exerciseIdentifier(std::string_view family, std::size_t option);

// An identifier read back: the family's part and the option (from 0).
struct ParsedIdentifier {
    std::string_view family;
    std::size_t option = 0;
};
// Nothing unless `identifier` is a family's name in small letters, "-" and
// an option's number from 1 to 7.
[[nodiscard]] std::optional<ParsedIdentifier> parseExerciseIdentifier(std::string_view identifier);

// Shows the family's menu and runs the chosen exercises until the pupil
// chooses " SALIR al menú general". With a first option (0 to 6), that
// exercise runs before the menu first shows, as if it had been chosen there.
void runFamilyMenu(const FamilyMenu& family, int firstOption = -1);
// Runs one exercise of the family (option 0 to 6) under its identifier, as
// its option in the menu does.
void runFamilyExercise(const FamilyMenu& family, std::size_t option);

}  // namespace torvane
