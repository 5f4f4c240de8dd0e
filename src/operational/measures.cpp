#include "operational/measures.hpp"

#include <algorithm>
#include <string_view>

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The question page

namespace {

constexpr int firstLineRow = 10;
constexpr int lineColumn = 18;

constexpr PlacedText answerLabel{{27, 18}, {black, white}, " RESPUESTA :              "};
static_assert(answerLabel.text.size() == 26);

constexpr std::string_view fieldClearing = "          ";
constexpr std::size_t typedCapacity = 8;  // characters of a typed answer that count
constexpr AnswerField answerField{
    .place = {39, 18},
    .colours = {red, white},
    .clearingText = fieldClearing,
    .capacity = typedCapacity,
};
static_assert(fieldClearing.size() == 10);

constexpr Position feedbackPlace{34, 21};

AnswerJudge judgeOf(const QuestionItem& item)
{
    if (item.otherForm.empty()) {
        return item.answer;
    }
    const std::array<std::string_view, 2> forms{item.answer.view(), item.otherForm.view()};
    return AnswerJudge::anyOf(forms);
}

}  // namespace

void askQuestionItem(const QuestionStyle& style, std::span<const QuestionItem> items, std::size_t k)
{
    if (k == 0 || k > items.size()) {
        return;
    }
    const QuestionItem& item = items[k - 1];
    itemRow = firstLineRow;
    const std::size_t lineCount = std::min(style.lineCount, item.lines.size());
    {
        const OneThought together;  // a question over two rows is one
        for (scratchIndex = 1; scratchIndex <= lineCount; ++scratchIndex) {
            const QuestionLine& line = item.lines[scratchIndex - 1];
            if (!line.empty()) {
                writeAt({lineColumn, itemRow}, style.lineColours, line);
            }
            ++itemRow;
        }
    }
    AnswerOptions options;
    // The field's own words say what the label says.
    options.beforeAttempt = [] { drawAt(answerLabel.place, answerLabel.colours, answerLabel.text); };
    if (askAnswer(answerField, judgeOf(item), options) == AnswerOutcome::correct) {
        writeAt(feedbackPlace, feedback::correctColours, feedback::correct);
    }
}

// ---------------------------------------------------------------------------
// Length, weight and volume

// clang-format off
constexpr std::array<QuestionItem, measureItemCount> measureItems{{
    {{" ¿ Cuántos cm tienen dos metros ? "_cp},                                   "200"},
    {{" ¿Cuántos minutos tiene una hora y media? "_cp},                           "90"},
    {{" ¿ A cuántos kg equivale una tonelada ? "_cp},                             "1000"},
    {{" ¿Cuántos centilitros tiene un litro? "_cp},                               "100"},
    {{" ¿Cuántos metros son tres kilómetros y medio? "_cp},                       "3500"},
    {{" ¿Cuántos segundos tienen cinco minutos? "_cp},                            "300"},
    {{" ¿A cuántos gramos equivale medio kilogramo? "_cp},                        "500"},
    {{" Con 6 litros de agua, ¿cuántas botellas de medio litro "_cp,
      " se pueden llenar?                                      "_cp},             "12"},
    {{" ¿Cuál es el símbolo de la unidad que es la milésima "_cp,
      " parte del gramo?                                    "_cp},                "mg"},
    {{" ¿Cuántas horas hay en dos días y medio? "_cp},                            "60"},
    {{" Ocho lápices iguales de 15 cm se ponen uno detrás de otro. "_cp,
      " ¿Cuántos centímetros miden en total?                       "_cp},         "120"},
    {{" ¿Qué unidad de peso es la milésima parte del kilogramo? "_cp,
      " Escribe su nombre, no su símbolo.                       "_cp},            "gramo"},
    {{" ¿Cuál es el símbolo del litro? "_cp},                                     "l", "L"},
    {{" ¿Cuántos milímetros tiene un centímetro? "_cp},                           "10"},
}};
// clang-format on

namespace {

static_assert(std::all_of(measureItems.begin(), measureItems.end(),
                          [](const QuestionItem& item) { return fitsQuestionStyle(item, measuresStyle); }));

constexpr std::array<PlacedText, 4> measuresTabs{{
    {{10, 2}, {yellow, magenta}, "   TIEMPO   "},
    {{26, 2}, {yellow, magenta}, "  LONGITUD  "},
    {{43, 2}, {yellow, magenta}, "    PESO    "},
    {{59, 2}, {yellow, magenta}, "  VOLUMEN   "},
}};
static_assert(std::all_of(measuresTabs.begin(), measuresTabs.end(),
                          [](const PlacedText& tab) { return tab.text.size() == 12; }));

}  // namespace

void drawMeasuresPage()
{
    clearScreen();
    drawPageFrame();
    write(measuresTabs);
}

void runMeasures()
{
    runExercise(measureItems.size(), [](std::size_t k) {
        drawMeasuresPage();
        askQuestionItem(measuresStyle, measureItems, k);
    });
}

}  // namespace torvane
