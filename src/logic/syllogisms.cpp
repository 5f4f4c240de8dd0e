#include "logic/syllogisms.hpp"

#include <span>
#include <string>
#include <string_view>

#include "logic/problems_without_numbers.hpp"
#include "shell/exercise.hpp"

namespace torvane {

namespace {

// One line from its two halves, each filled with blanks to its width. A half
// too long for its place is a compile error.
consteval SyllogismLine line(std::string_view premise, std::string_view conclusion = {})
{
    if (premise.size() > premiseTextWidth || conclusion.size() > conclusionWidth) {
        throw "a syllogism line half is too long";
    }
    std::array<char, syllogismLineWidth> text{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i < premise.size()) {
            text[i] = premise[i];
        } else if (i >= premiseWidth && i - premiseWidth < conclusion.size()) {
            text[i] = conclusion[i - premiseWidth];
        } else {
            text[i] = ' ';
        }
    }
    return SyllogismLine(std::string_view(text.data(), text.size()));
}

}  // namespace

// clang-format off
constexpr std::array<SyllogismProblem, syllogismCount> syllogismProblems{{
    // Pepe is a parrot, parrots are birds, birds have feathers: c).
    {{line("1. Todas las aves tienen plumas."),
      line("",                                    "a) Pepe no tiene"),
      line("2. Los loros son aves.",              "   plumas."),
      line("",                                    "b) Todas las aves"),
      line("3. Pepe es un loro.",                 "   son loros."),
      line("",                                    "c) Pepe tiene"),
      line("",                                    "   plumas."),
      line("",                                    "d) Los loros no"),
      line("",                                    "   tienen plumas.")}},
    // Chispa is a dog of the park, so it wears a lead, so it keeps out of the lake: b).
    {{line("1. En el parque, todos los perros"),
      line("  llevan correa.",                    "a) Chispa no lleva"),
      line("",                                    "   correa."),
      line("2. Ningún animal con correa entra"_cp, "b) Chispa no entra"),
      line("  en el lago.",                       "   en el lago."),
      line("",                                    "c) Chispa entra en"),
      line("3. Chispa es un perro del parque.",   "   el lago."),
      line("",                                    "d) En el parque solo"),
      line("",                                    "   hay perros.")}},
    // David, Ana, Belén, then Carlos and Eva in an order not given: a).
    {{line("1. Ana llegó antes que Belén."_cp),
      line("",                                    "a) David llegó antes"_cp),
      line("2. Carlos llegó después de Belén."_cp, "   que Eva."),
      line("",                                    "b) Carlos llegó"_cp),
      line("3. David llegó antes que Ana."_cp,    "   antes que Eva."),
      line("",                                    "c) Ana llegó la"_cp),
      line("4. Eva llegó después de Belén."_cp,   "   primera."),
      line("",                                    "d) Belén llegó"_cp),
      line("",                                    "   después de Eva."_cp)}},
}};
// clang-format on

constexpr std::array<SyllogismKey, syllogismCount> syllogismKeys{"c", "b", "a"};

namespace {

// clang-format off
constexpr std::array<PlacedText, 6> heading{{
    {{13, 2}, {cyan, blue},   "                                                      "},
    {{13, 3}, {cyan, blue},   " Escribe cuál de las 4 posibles conclusiones (a,b,c,d)"_cp},
    {{13, 4}, {cyan, blue},   " sería  la  correcta  según  los  datos del enunciado "_cp},
    {{13, 5}, {cyan, blue},   "                                                      "},
    {{15, 7}, {white, black}, "ENUNCIADO"},
    {{55, 7}, {white, black}, "CONCLUSIONES"},
}};
// clang-format on
static_assert(heading[0].text.size() == 54 && heading[1].text.size() == 54 && heading[2].text.size() == 54 &&
              heading[3].text.size() == 54);

constexpr int problemColumn = 10;
constexpr int problemRow = 8;

}  // namespace

// The two column titles are said where their columns are said.
void drawSyllogismHeading()
{
    drawPageFrame();
    writeAsOne(std::span(heading).first(4));
    for (const PlacedText& title : std::span(heading).subspan(4)) {
        drawAt(title.place, title.colours, title.text);
    }
}

namespace {

// The grid's rows cross the two columns: in words, each premise and each
// conclusion is said whole, the premises first. One starts where its half of
// a line starts with its mark ("2." or "b)"), and goes on over the lines
// under it.
void sayColumn(const SyllogismProblem& problem, std::size_t from, std::size_t width, char mark)
{
    std::string said;
    for (const SyllogismLine& line : problem.lines) {
        const std::string half = wordsOf(line.view().substr(from, width));
        if (half.size() >= 2 && half[1] == mark && !said.empty()) {
            console().think(ThoughtKind::text, said);
            said.clear();
        }
        said += (said.empty() || half.empty() ? "" : " ") + half;
    }
    console().think(ThoughtKind::text, said);
}

}  // namespace

void drawSyllogismProblem(const SyllogismProblem& problem)
{
    for (scratchIndex = 1; scratchIndex <= syllogismLineCount; ++scratchIndex) {
        drawAt({problemColumn, problemRow + static_cast<int>(scratchIndex) - 1}, {yellow, black},
               numbered(problem.lines, scratchIndex));
    }
    console().think(ThoughtKind::text, heading[4].text);
    sayColumn(problem, 0, premiseWidth, '.');
    console().think(ThoughtKind::text, heading[5].text);
    sayColumn(problem, premiseWidth, conclusionWidth, ')');
}

AnswerOutcome askSyllogismAnswer(std::size_t number)
{
    return askLabelledAnswer(numbered(syllogismKeys, number), syllogismKeyCapacity);
}

// The score follows problem 3 on its own page, over its " CORRECTO ".
void runSyllogisms()
{
    runExercise(syllogismCount, [](std::size_t number) {
        drawSyllogismHeading();
        drawSyllogismProblem(numbered(syllogismProblems, number));
        askSyllogismAnswer(number);
    });
}

}  // namespace torvane
