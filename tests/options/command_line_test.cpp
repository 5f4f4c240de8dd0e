// The command line read into what it asks for, in both languages.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.hpp"
#include "options/command_line.hpp"

namespace torvane::testing {
namespace {

using Action = CommandLine::Action;

struct ParseCase {
    const char* name;
    std::vector<std::string_view> arguments;
    Language language;
    Action action;
    bool mute;
    std::optional<std::string> resultsPath;
    std::string error;
    std::optional<std::string> pupil{};
    bool reader = false;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseCommandLine : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, GivesTheActionTheOptionsAndTheMessage)
{
    const ParseCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.arguments, c.language);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.mute, c.mute);
    EXPECT_EQ(line.resultsPath, c.resultsPath);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.pupil, c.pupil);
    EXPECT_EQ(line.reader, c.reader);
}

// Names at and past the longest a pupil's may be.
const std::string hundredEnes = [] {
    std::string name;
    for (int i = 0; i < 100; ++i) {
        name += "ñ";
    }
    return name;
}();
const std::string hundredAndOne(101, 'a');
const std::string pupilOption = "--pupil=" + hundredAndOne;

constexpr Language es = Language::spanish;
constexpr Language en = Language::english;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLine, ::testing::Values(
    ParseCase{"nothing", {}, es, Action::run, false, std::nullopt, ""},
    ParseCase{"lector", {"--lector"}, es, Action::run, false, std::nullopt, "", std::nullopt, true},
    ParseCase{"reader_and_mute", {"--reader", "--mute"}, en, Action::run, true, std::nullopt, "", std::nullopt, true},
    ParseCase{"lector_with_a_value", {"--lector=no"}, es, Action::refuse, false, std::nullopt,
              "torvane2: «--lector» no lleva valor"},
    ParseCase{"silencio", {"--silencio"}, es, Action::run, true, std::nullopt, ""},
    ParseCase{"mute", {"--mute"}, en, Action::run, true, std::nullopt, ""},
    ParseCase{"resultados", {"--resultados", "clase.csv"}, es, Action::run, false, "clase.csv", ""},
    ParseCase{"results_with_equals", {"--results=a b,c.csv"}, en, Action::run, false, "a b,c.csv", ""},
    ParseCase{"both_in_any_order", {"--results", "r.csv", "--silencio"}, es, Action::run, true, "r.csv", ""},
    ParseCase{"a_name_beginning_with_a_dash_after_equals", {"--resultados=-r.csv"}, es, Action::run, false, "-r.csv", ""},
    ParseCase{"ayuda", {"--ayuda"}, es, Action::showUsage, false, std::nullopt, ""},
    ParseCase{"help", {"--help"}, en, Action::showUsage, false, std::nullopt, ""},
    ParseCase{"h", {"-h"}, es, Action::showUsage, false, std::nullopt, ""},
    ParseCase{"version", {"--version"}, es, Action::showVersion, false, std::nullopt, ""},
    ParseCase{"V", {"-V"}, es, Action::showVersion, false, std::nullopt, ""},
    // Help and version read the whole line: a stray argument after them is
    // refused as anywhere else.
    ParseCase{"help_before_an_unknown_option", {"--help", "--nada"}, es, Action::refuse, false, std::nullopt,
              "torvane2: opción desconocida: «--nada»"},
    ParseCase{"version_before_a_stray_argument", {"--version", "x"}, es, Action::refuse, false, std::nullopt,
              "torvane2: argumento inesperado: «x»"},
    ParseCase{"help_after_mute", {"--silencio", "--help"}, es, Action::showUsage, true, std::nullopt, ""},
    ParseCase{"help_before_version", {"-h", "-V"}, es, Action::showUsage, false, std::nullopt, ""},
    ParseCase{"version_before_help", {"--version", "--mute", "--ayuda"}, es, Action::showVersion, true, std::nullopt, ""},
    // A pupil's name of up to 100 characters, whatever their bytes.
    ParseCase{"pupil_of_100_characters", {"--alumno", hundredEnes}, es, Action::run, false, std::nullopt, "", hundredEnes},
    ParseCase{"pupil_of_101_characters", {"--alumno", hundredAndOne}, es, Action::refuse, false, std::nullopt,
              "torvane2: «--alumno» lleva un nombre de más de 100 caracteres"},
    ParseCase{"pupil_of_101_characters_in_English", {pupilOption}, en, Action::refuse, false, std::nullopt,
              "torvane2: '--pupil' has a name of over 100 characters"},
    ParseCase{"unknown_option", {"--nada"}, es, Action::refuse, false, std::nullopt,
              "torvane2: opción desconocida: «--nada»"},
    ParseCase{"unknown_option_before_help", {"--nada", "--help"}, en, Action::refuse, false, std::nullopt,
              "torvane2: unknown option: '--nada'"},
    ParseCase{"unknown_short_option", {"-x"}, es, Action::refuse, false, std::nullopt,
              "torvane2: opción desconocida: «-x»"},
    ParseCase{"unexpected_argument", {"fichero"}, es, Action::refuse, false, std::nullopt,
              "torvane2: argumento inesperado: «fichero»"},
    ParseCase{"a_lone_dash", {"-"}, en, Action::refuse, false, std::nullopt, "torvane2: unexpected argument: '-'"},
    ParseCase{"missing_file_name_at_the_end", {"--resultados"}, es, Action::refuse, false, std::nullopt,
              "torvane2: falta el nombre del fichero tras «--resultados»"},
    ParseCase{"a_workbook_without_results_files", {"--informe-xlsx", "4B.xlsx"}, es, Action::refuse, false,
              std::nullopt, "torvane2: faltan los ficheros de resultados tras «4B.xlsx»"},
    ParseCase{"a_workbook_without_results_files_in_english", {"--report-xlsx", "4B.xlsx"}, en, Action::refuse, false,
              std::nullopt, "torvane2: the results files are missing after '4B.xlsx'"},
    ParseCase{"a_workbook_without_its_name", {"--informe-xlsx"}, es, Action::refuse, false, std::nullopt,
              "torvane2: falta el nombre del fichero tras «--informe-xlsx»"},
    ParseCase{"an_option_is_no_file_name", {"--results", "--mute"}, en, Action::refuse, false, std::nullopt,
              "torvane2: a file name is missing after '--results'"},
    ParseCase{"empty_file_name", {"--results="}, en, Action::refuse, false, std::nullopt,
              "torvane2: a file name is missing after '--results'"},
    ParseCase{"results_twice", {"--results", "a", "--resultados", "b"}, es, Action::refuse, false, "a",
              "torvane2: «--resultados» solo se puede dar una vez"},
    ParseCase{"a_value_for_a_switch", {"--silencio=si"}, es, Action::refuse, false, std::nullopt,
              "torvane2: «--silencio» no lleva valor"},
    ParseCase{"alumno", {"--alumno", "Ana María", "--resultados", "4B.csv"}, es, Action::run, false, "4B.csv", "",
              "Ana María"},
    ParseCase{"pupil_with_equals", {"--pupil=Luis, J."}, en, Action::run, false, std::nullopt, "", "Luis, J."},
    ParseCase{"missing_pupil_name", {"--alumno", "--silencio"}, es, Action::refuse, false, std::nullopt,
              "torvane2: falta el nombre del alumno tras «--alumno»"},
    ParseCase{"pupil_twice", {"--pupil", "a", "--alumno=b"}, en, Action::refuse, false, std::nullopt,
              "torvane2: '--alumno' can be given only once", "a"},
    ParseCase{"control_bytes_are_not_echoed", {"--\x1b[2J\x07"}, es, Action::refuse, false, std::nullopt,
              "torvane2: opción desconocida: «--?[2J?»"}),
    [](const ::testing::TestParamInfo<ParseCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST(Language, FollowsTheFirstLocaleVariableThatIsSet)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    // clang-format off
    for (const Case c : {
             Case{nullptr, nullptr, nullptr, es},
             Case{nullptr, nullptr, "es_ES.UTF-8", es},
             Case{nullptr, nullptr, "en_GB.UTF-8", en},
             Case{nullptr, nullptr, "en", en},
             Case{nullptr, nullptr, "en@quot", en},
             Case{"C.UTF-8", nullptr, "en_US.UTF-8", es},   // LC_ALL wins, and C is not English
             Case{"", "en_US.UTF-8", "es_ES.UTF-8", en},    // an empty variable counts as unset
             Case{nullptr, "es_MX", "en_US", es},
             Case{"eng", nullptr, nullptr, es},              // not the language code "en"
         }) {
        // clang-format on
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(languageOf(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(Printable, KeepsUtf8AndShowsControlsInvisibleFormattingAndBrokenBytesAsQuestionMarks)
{
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    for (const Case c : {
             Case{"clase 4ºB ñandú.csv", "clase 4ºB ñandú.csv"}, Case{"a\nb\tc\x7f", "a?b?c?"},
             Case{"\x1b]0;title\x07", "?]0;title?"},
             Case{"\xc2\x9b"
                  "31m",
                  "?31m"},  // the C1 control CSI, well formed
             Case{"\x9b"
                  "31m",
                  "?31m"},                                                 // the same as a lone byte
             Case{"\xc0\xaf", "??"},                                       // an overlong "/"
             Case{"\xed\xa0\x80", "???"},                                  // a surrogate
             Case{"caf\xc3", "caf?"},                                      // cut in the middle of a character
             Case{"😀", "😀"}, Case{"clase\u202Evsc.txt", "clase?vsc.txt"},  // a right-to-left override
             Case{"a\u200Bb\u2066c\uFEFF", "a?b?c?"},                      // zero-width space, isolate, byte-order mark
             Case{"linea\u2028dos", "linea?dos"},                          // a line separator
             // Plain ASCII is taken 8 bytes at a time: the bounds of the
             // printable bytes, and what is not, at a word's edges.
             Case{"0123456789abcdef", "0123456789abcdef"}, Case{" ~ ~ ~ ~ ~ ~ ~ ~x", " ~ ~ ~ ~ ~ ~ ~ ~x"},
             Case{"01234567\x1f" "89", "01234567?89"}, Case{"0123456\x7f" "89abcdef", "0123456?89abcdef"},
             Case{std::string_view("abcdefgh\0ijklmnop", 17), "abcdefgh?ijklmnop"},
             Case{"abcdefgh\x80ijklmnop", "abcdefgh?ijklmnop"}, Case{"abcdefghñandú de 8", "abcdefghñandú de 8"},
         }) {
        EXPECT_EQ(printable(c.in), c.out) << c.in;
    }
    // Into a string that held a longer text, as the report's reader reuses its own.
    std::string reused = "a text longer than the next one";
    assignPrintable(reused, "Ana\x1b[2J");
    EXPECT_EQ(reused, "Ana?[2J");
}

TEST(UsageAndVersion, NameEveryOptionAndTheVersion)
{
    for (const Language language : {es, en}) {
        const std::string_view usage = usageText(language);
        for (const char* option : {"--silencio", "--mute", "--lector", "--reader", "ACCESSIBLE=1", "--resultados", "--results", "--alumno", "--pupil", "-h",
                                   "--ayuda", "--help", "-V", "--version"}) {
            EXPECT_NE(usage.find(option), std::string_view::npos) << option;
        }
        EXPECT_TRUE(usage.starts_with(language == es ? "Uso: torvane2" : "Usage: torvane2"));
        EXPECT_TRUE(usage.ends_with("\n"));
        std::size_t longest = 0;
        for (std::size_t start = 0; start < usage.size();) {
            const std::size_t end = usage.find('\n', start);
            std::size_t characters = 0;
            for (const char c : usage.substr(start, end - start)) {
                characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
            }
            longest = std::max(longest, characters);
            start = end + 1;
        }
        EXPECT_LE(longest, 80U) << "a line wider than the terminal";
    }
    EXPECT_EQ(versionText(), std::string("torvane2 ") + TORVANE_VERSION + "\n");
}

}  // namespace
}  // namespace torvane::testing
