#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/accents_2.hpp"
#include "support/exercise_steps.hpp"
#include "support/marked_letter_checks.hpp"

namespace torvane::testing {
namespace {

using marked_letter::expectPrompt;

class Accents2 : public marked_letter::MarkedLetterTest {
protected:
    static void expectHeading(const Screen& shown)
    {
        marked_letter::expectInstructionBox(shown, 14, " Vuelve a escribir la letra resaltada de la palabra. ",
                                            " Con su acento si es que debe llevarlo, o sin acento.", magenta);
        EXPECT_EQ(shown.text(2, 2, 12), "╔═══════════");
        EXPECT_EQ(shown.text(67, 2, 13), "════════════╗");
        marked_letter::expectRectangle(shown, 10, 70);
    }

    // The passage from column 15, row 10, each line in a field of its widest.
    static void expectPassage(const Screen& shown, const Accents2Page& page, std::size_t answered, bool marked)
    {
        marked_letter::expectMarkedText(shown,
                                        {{15, 10},
                                         static_cast<int>(accents2LineWidth),
                                         {page.passage.begin(), page.passage.end()},
                                         page.accents2Places,
                                         page.accents2Letters},
                                        answered, marked);
    }
};

TEST_F(Accents2, FirstPagePicksOutTenVowelsOneAtATimeAndPutsInEachAnswer)
{
    const Accents2Page& page = accents2Pages[0];
    expectFirstPageFillsEachPlaceInTurn(runAccents2, page, page.accents2Letters, expectHeading, expectPassage);
    if (HasFatalFailure()) {
        return;
    }
    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(15, 10, 44), "El ser humano no nace para vivir solo. Todas");
    EXPECT_EQ(first.text(15, 12, 52), "necesitan relacionarse con los demas: hablar, jugar,");
    EXPECT_EQ(first.text(15, 18, 45), "a sentirse proximo al animal que lo acompaña.");
    EXPECT_EQ(first.text(33, 12, 1), "a");
    EXPECT_TRUE(cellsHave(first, 33, 12, 1, white, black));
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(terminal.snapshots[2].text(49, 12, 1), "á");
    EXPECT_TRUE(cellsHave(terminal.snapshots[2], 49, 12, 1, white, blue));
    EXPECT_TRUE(cellsHave(terminal.snapshots[2], 64, 13, 1, white, black));

    const Screen& done = terminal.snapshots.back();
    EXPECT_EQ(done.text(15, 14, 52), "ayuda de ningún otro ser humano; esto lo sabe quien ");
    EXPECT_EQ(done.text(15, 18, 45), "a sentirse próximo al animal que lo acompaña.");
}

TEST_F(Accents2, EveryPageOpensWithItsPassageAndEndsWithItsLettersInPlaceThenTheScore)
{
    answerEveryPageWithSnapshots(accents2Pages, [](const Accents2Page& page) { return page.accents2Letters; });
    EXPECT_EQ(run(runAccents2), std::nullopt);
    marked_letter::expectEveryPageOpensAndEndsFilled(terminal.snapshots, accents2Pages, accents2ItemCount,
                                                     expectHeading, expectPassage);
    if (HasFatalFailure()) {
        return;
    }
    // Page 2 has seven lines: rows 17 and 18 stay empty.
    EXPECT_EQ(terminal.snapshots[2].text(11, 17, 59), blanks(59));
    EXPECT_EQ(terminal.snapshots[2].text(11, 18, 59), blanks(59));
    const Screen& last = terminal.snapshots.back();
    EXPECT_EQ(last.text(15, 18, 52), "hasta el agua. Así, juntos, todos se protegen mejor.");
    expectScoreAndEndPrompt(last, 0, 0);
}

// The marked-letter page's own behaviour, driven once through the accents
// exercise: "q" on the first place, and what stays on the screen.
TEST_F(Accents2, QOnTheFirstPlaceLeavesOnlyItMarkedAndNoLetterPutIn)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runAccents2), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    expectPassage(left, accents2Pages[0], 0, true);
    EXPECT_EQ(left.text(30, 20, 20), " LETRA CORRECTA : q ");  // the "q" typed on the question mark
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    expectWrongAnswers(0);

    const Screen& next = terminal.snapshots[1];
    expectHeading(next);
    expectPassage(next, accents2Pages[1], 0, true);
    expectPrompt(next);
}

TEST_F(Accents2, QOnALaterPlaceKeepsTheLettersPutInAndTheCurrentMark)
{
    const Accents2Page& page = accents2Pages[0];
    terminal.typeLine("a").typeLine("á"_cp).typeLine("q").snapshot();
    EXPECT_EQ(run(runAccents2), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectPassage(terminal.snapshots[0], page, 2, true);
    EXPECT_EQ(pageSkipCount, 1);
}

TEST_F(Accents2, TheSameWrongLetterCountsEveryTimeAndTheMarkStays)
{
    expectWrongLettersKeepTheFirstMark(runAccents2, accents2Pages[0], {"á"_cp, "á"_cp, "á"_cp}, "a", expectPassage);
}

// Heard without the passage in sight, each picked-out vowel is named by its
// word, and by which of the word's letters of that name it is where the word
// has more than one ("relacionarse" has two "a", "próximo" two "o"); once
// put in, the word is said as it now stands.
TEST_F(Accents2, TheWordsSayWhichVowelOfItsWordIsPickedOutAndTheWordOnceItIsIn)
{
    const Accents2Page& page = accents2Pages[0];
    std::vector<std::string> said;
    const auto hear = [&](const PageWords& words) {
        for (const Thought& thought : words.thoughts) {
            const std::string line = cp437ToUtf8(thought.words);
            if (thought.kind == ThoughtKind::text && (line.starts_with("Letra ") || line.starts_with("Ahora dice ")) &&
                std::find(said.begin(), said.end(), line) == said.end()) {
                said.push_back(line);
            }
        }
    };
    terminal.waitingForKey = [&] { hear(terminal.pageWords); };
    for (std::size_t i = 1; i <= accents2ItemCount; ++i) {
        terminal.typeLine(numbered(page.accents2Letters, i).view());
    }
    EXPECT_EQ(run(runAccents2), exit_code::endOfInput);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Letra 1: la segunda «a» de «relacionarse».", "Ahora dice «relacionarse».",
                        "Letra 2: la «a» de «demas».", "Ahora dice «demás».",
                        "Letra 3: la «i» de «sin».", "Ahora dice «sin».",
                        "Letra 4: la «u» de «ningun».", "Ahora dice «ningún».",
                        "Letra 5: la «e» de «esto».", "Ahora dice «esto».",
                        "Letra 6: la «u» de «algun».", "Ahora dice «algún».",
                        "Letra 7: la «u» de «circunstancias».", "Ahora dice «circunstancias».",
                        "Letra 8: la «e» de «extraño».", "Ahora dice «extraño».",
                        "Letra 9: la primera «o» de «proximo».", "Ahora dice «próximo».",
                        "Letra 10: la primera «a» de «animal».", "Ahora dice «animal».",
                    }));
}

// A typed answer that is not exactly the letter of a place of page 1.
struct NearMiss {
    std::string_view name;
    std::size_t place;  // from 1
    std::string_view typed;
};

void PrintTo(const NearMiss& miss, std::ostream* out)
{
    *out << "place " << miss.place << ": \"" << cp437ToUtf8(miss.typed) << '"';
}

class MarkedLetterExactness : public Accents2, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(MarkedLetterExactness, CountsOneErrorAndAsksTheSamePlaceAgain)
{
    const Accents2Page& page = accents2Pages[0];
    const NearMiss& miss = GetParam();
    for (std::size_t i = 1; i < miss.place; ++i) {
        terminal.typeLine(numbered(page.accents2Letters, i).view());
    }
    terminal.typeLine(miss.typed).snapshot().typeLine(numbered(page.accents2Letters, miss.place).view()).snapshot();
    EXPECT_EQ(run([&] {
                  drawAccents2Heading();
                  askMarkedLetterPage(page.accents2Places, page.accents2Letters, page.accents2Shown);
              }),
              exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& retry = terminal.snapshots[0];
    expectPrompt(retry);
    const Position place = numbered(page.accents2Places, miss.place);
    EXPECT_EQ(retry.text(place.column, place.row, 1), cp437ToUtf8(numbered(page.accents2Shown, miss.place)));
    EXPECT_TRUE(cellsHave(retry, place.column, place.row, 1, white, black));
    EXPECT_EQ(terminal.snapshots[1].text(place.column, place.row, 1),
              cp437ToUtf8(numbered(page.accents2Letters, miss.place)));
    EXPECT_TRUE(cellsHave(terminal.snapshots[1], place.column, place.row, 1, white, blue));
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(NotTheLetter, MarkedLetterExactness,
                         ::testing::Values(NearMiss{"AccentWhereNoneGoes", 1, "á"_cp},
                                           NearMiss{"NoAccentWhereOneGoes", 2, "a"}, NearMiss{"OtherAccent", 2, "à"_cp},
                                           NearMiss{"Capital", 1, "A"}, NearMiss{"AccentedCapital", 5, "É"_cp},
                                           NearMiss{"LetterAndBlank", 1, "a "}, NearMiss{"BlankAndLetter", 1, " a"},
                                           NearMiss{"Doubled", 2, "áá"_cp}, NearMiss{"Empty", 1, ""},
                                           NearMiss{"OtherVowel", 3, "e"}, NearMiss{"CapitalQ", 1, "Q"},
                                           NearMiss{"QAndBlank", 1, "q "},
                                           // Cut to two characters, these still differ from the letter.
                                           NearMiss{"ThreeCharacters", 2, "áxy"_cp}, NearMiss{"QQQ", 1, "qqq"}),
                         [](const auto& param) { return std::string(param.param.name); });

// In words a marked vowel is told from its word's like vowels as its mark
// tells it, and the field says what the prompt says.
TEST_F(Accents2, InWordsAMarkedLetterIsToldFromItsWordsLikeLetters)
{
    terminal.typeLine("a");
    EXPECT_EQ(run(runAccents2), exit_code::endOfInput);
    const std::string field = "Letra correcta (q para saltar la página):";
    EXPECT_TRUE(
        saysInOrder(terminal.pageWords, {"Letra 1: la segunda «a» de «relacionarse».", field + " a", "Correcto.",
                                         "Ahora dice «relacionarse».", "Letra 2: la «a» de «demas».", field}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "LETRA CORRECTA : ?"));
}

}  // namespace
}  // namespace torvane::testing
