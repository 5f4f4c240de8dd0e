// Capitals typed with their accents, through the input decoder and the line
// reader, against the keys of the spelling exercises whose answers carry
// accents: an accented capital stands for the program's small accented
// letter only inside a word typed in capitals, and the field shows it as
// typed wherever it stands.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ansi/input_decoder.hpp"
#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "shell/page.hpp"
#include "spelling/accents_1.hpp"
#include "spelling/accents_2.hpp"
#include "spelling/spelling_choice.hpp"
#include "spelling/text_correction.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

using namespace std::string_literals;

class TypedCapitals : public ConsoleTest {
protected:
    struct Answered {
        bool right = false;
        std::string shown;  // the field as it stood before Enter, in UTF-8
    };

    // Types a UTF-8 line as a terminal sends it, then "q": whether the line
    // was judged right, and what its field showed.
    Answered answer(std::string_view typed, std::string_view key, std::size_t capacity = 15)
    {
        terminal.reset();
        std::vector<Key> keys;
        InputDecoder decoder;
        decoder.feed(typed, keys);
        decoder.flush(keys);
        for (const Key& k : keys) {
            terminal.press(k);
        }
        terminal.snapshot().typeLine("").typeLine("q");
        errorCount = 0;
        const std::string blanks(capacity, ' ');  // the field's clearing text, alive while it is asked
        const AnswerField field{{10, 10}, {yellow, black}, blanks, capacity};
        Answered answered;
        answered.right = askAnswer(field, AnswerJudge(key)) == AnswerOutcome::correct;
        answered.shown = terminal.snapshots.at(0).text(10, 10, static_cast<int>(capacity));
        return answered;
    }
};

struct CapitalCase {
    const char* exercise;
    const char* typed;      // UTF-8, as the keyboard sends it
    std::string_view key;   // code page 437, from the exercise's table
    bool right;
};

TEST_F(TypedCapitals, AreTheProgramsCapitalsOnlyInsideAWordInCapitals)
{
    const std::string_view arbol = spellingChoiceWords[19 - 1];  // page 3, first triple
    const std::string_view arbolAccented = accents1Answers[7 - 1];  // page 2: "arbol"
    const std::string_view oxigeno = correctionPages[2].correctionCorrectWords[3];
    const std::string_view demas = accents2Pages[0].accents2Letters[1];  // "á" of "demás"
    const std::string_view despues = accents2Pages[1].accents2Letters[9];  // "é" of "Después"
    ASSERT_EQ(arbol, "árbol"_cp);
    ASSERT_EQ(arbolAccented, "árbol"_cp);
    ASSERT_EQ(oxigeno, "OXíGENO"_cp);
    ASSERT_EQ(demas, "á"_cp);
    ASSERT_EQ(despues, "é"_cp);

    // clang-format off
    const CapitalCase cases[] = {
        {"choosing the spelling", "árbol",   arbol,         true},
        {"choosing the spelling", "Árbol",   arbol,         false},
        {"choosing the spelling", "ÁRBOL",   arbol,         false},
        {"choosing the spelling", "Á",       arbol,         false},
        {"accents 1",             "árbol",   arbolAccented, true},
        {"accents 1",             "Árbol",   arbolAccented, false},
        {"accents 1",             "ÁRBOL",   arbolAccented, false},
        {"text correction",       "OXÍGENO", oxigeno,       true},
        {"text correction",       "OXíGENO", oxigeno,       true},
        {"text correction",       "Oxígeno", oxigeno,       false},
        {"text correction",       "OXÍgeno", oxigeno,       false},
        {"text correction",       "oxígeno", oxigeno,       false},
        {"accents 2",             "á",       demas,         true},
        {"accents 2",             "Á",       demas,         false},
        {"accents 2",             "A",       demas,         false},
        {"accents 2",             "é",       despues,       true},
        {"accents 2",             "É",       despues,       false},
        {"accents 2",             "ÉÉ",      despues,       false},
    };
    // clang-format on
    for (const CapitalCase& c : cases) {
        const Answered answered = answer(c.typed, c.key);
        EXPECT_EQ(answered.right, c.right) << c.exercise << ": \"" << c.typed << "\"";
        const std::string field = std::string(c.typed) + std::string(15 - utf8Characters(c.typed), ' ');
        EXPECT_EQ(answered.shown, field) << c.exercise << ": \"" << c.typed << "\" as shown";
    }
}

// The echo is what was typed, wherever it is typed; the line holds the
// program's form.
TEST_F(TypedCapitals, EchoAsTyped)
{
    std::vector<Key> keys;
    InputDecoder decoder;
    decoder.feed("Á É OXÍGENO Ü", keys);
    for (const Key& k : keys) {
        terminal.press(k);
    }
    terminal.snapshot().typeLine("");
    moveCursor(10, 11);
    EXPECT_EQ(console().readLine(15), "\x00 \x90 "s + std::string("OXíGENO Ü"_cp));
    EXPECT_EQ(terminal.snapshots.back().text(10, 11, 13), "Á É OXÍGENO Ü");
}

}  // namespace
}  // namespace torvane::testing
