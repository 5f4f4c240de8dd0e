#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "spelling/spelling_menu.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// An option of the spelling menu and what its exercise's first page shows.
struct SpellingOption {
    std::string_view name;
    std::string_view key;
    int pages;
    Position place;
    std::string_view shown;
};

void PrintTo(const SpellingOption& option, std::ostream* out) { *out << option.name; }

class SpellingMenuOption : public ExerciseTest, public ::testing::WithParamInterface<SpellingOption> {};

// The option opens its exercise; leaving every page with "q" comes back to
// the menu, which then highlights the option.
TEST_P(SpellingMenuOption, OpensItsExerciseAndComesBackToTheMenu)
{
    const SpellingOption& option = GetParam();
    terminal.type(option.key).snapshot();
    for (int p = 0; p < option.pages; ++p) {
        terminal.typeLine("q").type("c");
    }
    terminal.snapshot().type("S");
    EXPECT_EQ(run([] { runFamilyMenu(spellingFamily()); }), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(option.place.column, option.place.row, characterCount(option.shown)),
              option.shown);
    EXPECT_NE(terminal.snapshots[1].toString().find(" EJERCICIOS ORTOGRáFICOS  "), std::string::npos);
    EXPECT_EQ(pageSkipCount, option.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SpellingMenuOption,
    ::testing::Values(SpellingOption{"TextCorrection", "3", 3, {23, 2}, " CORRIGE ESTE TEXTO EN MAYúSCULAS "},
                      SpellingOption{
                          "Accents2", "6", 3, {14, 3}, " Vuelve a escribir la letra resaltada de la palabra. "},
                      SpellingOption{"MissingLetters", "7", 3, {21, 3}, " ESCRIBE  LA LETRA CORRECTA QUE FALTA "}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace torvane::testing
