#include "shell/page.hpp"

#include <cstdint>
#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"

namespace torvane {

namespace {

constexpr std::uint8_t doubleHorizontal = 205;
constexpr std::uint8_t doubleVertical = 186;

void waitForKeyC(int column, std::string_view prompt, std::string_view notice = {})
{
    for (;;) {
        setForeground(black);
        setBackground(black);
        repeatAt(20, 25, ' ', 40);
        writeAt(column, 23, white, blue, prompt);
        if (!notice.empty()) {
            // Centred, and short of column 80, whose last cell would scroll the screen.
            writeAt(1 + (79 - static_cast<int>(notice.size())) / 2, 25, yellow, red, notice);
        }
        const std::uint8_t key = readKey();
        if (key == 'c' || key == 'C') {
            break;
        }
    }
    setForeground(yellow);
    setBackground(black);
    clearScreen();
}

}  // namespace

void drawPageFrame()
{
    setForeground(blue);
    setBackground(black);
    for (int row : {2, 24}) {
        repeatAt(3, row, doubleHorizontal, 76);
    }
    for (int column : {2, 79}) {
        repeatDownAt(column, 3, doubleVertical, 21);
    }
    repeatAt(2, 2, 201, 1);
    repeatAt(2, 24, 200, 1);
    repeatAt(79, 2, 187, 1);
    repeatAt(79, 24, 188, 1);
    // The frame's texts are no words of the page: a field says what "q" does.
    setForeground(yellow);
    setBackground(blue);
    moveCursor(20, 25);
    writeText(" Teclear  'q' para salir de esta página "_cp);
    setForeground(lightBlue);
    setBackground(black);
    moveCursor(2, 25);
    writeText("torvane2");
    setForeground(yellow);
    setBackground(black);
}

void waitForContinue() { waitForKeyC(22, " Pulsa tecla 'c' para continuar... "); }

void waitForEndOfTest(std::string_view notice)
{
    waitForKeyC(8, " FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú... "_cp, notice);
}

void showScore(std::string_view skipped)
{
    setForeground(white);
    setBackground(red);
    moveCursor(21, 21);
    writeText("   " + std::to_string(errorCount) + " errores  " + std::to_string(pageSkipCount) +
              std::string(" saltos de páginas   "_cp));
    console().think(ThoughtKind::score, scoreSentence(errorCount, pageSkipCount, skipped));
}

std::string scoreSentence(int errors, int skips, std::string_view skipped)
{
    const auto counted = [](int count, std::string_view one, std::string_view many) {
        return std::to_string(count) + " " + std::string(count == 1 ? one : many);
    };
    return "Resultado: " + counted(errors, "error", "errores") + " y " +
           counted(skips, std::string(skipped) + " saltada", std::string(skipped) + "s saltadas") + ".";
}

void sayHelp(std::string_view answer) { console().think(ThoughtKind::text, "Ayuda: " + std::string(answer) + "."); }

void startExercise()
{
    errorCount = 0;
    pageSkipCount = 0;
}

void soundWrongAnswer(int milliseconds)
{
    tone(100);
    pause(milliseconds);
    silence();
}

std::optional<std::int16_t> readNumber(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > std::int64_t{INT32_MAX} + (negative ? 1 : 0)) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    // The 16-bit result keeps the low 16 bits, as a 16-bit store of the value does.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFU));
}

AnswerJudge::AnswerJudge(std::string_view expected) : forms_{std::string(expected)} {}

AnswerJudge AnswerJudge::anyOf(std::span<const std::string_view> forms)
{
    AnswerJudge judge;
    for (const std::string_view form : forms) {
        judge.forms_.emplace_back(form);
    }
    return judge;
}

AnswerJudge AnswerJudge::eitherOf(std::string_view expected, std::string_view otherForm)
{
    AnswerJudge judge(expected);
    if (!otherForm.empty()) {
        judge.forms_.emplace_back(otherForm);
    }
    return judge;
}

AnswerJudge AnswerJudge::number(std::int16_t value)
{
    AnswerJudge judge;
    judge.number_ = value;
    return judge;
}

bool AnswerJudge::accepts(std::string_view answer) const
{
    if (number_) {
        return readNumber(answer) == number_;
    }
    for (const std::string& form : forms_) {
        if (answer == form) {
            return true;
        }
    }
    return false;
}

AnswerOutcome askAnswer(const AnswerField& field, const AnswerJudge& judge, const AnswerOptions& options)
{
    const std::string fieldPurpose = (options.purpose.empty() ? std::string("Tu respuesta") : options.purpose) +
                                     " (q para saltar la " + std::string(options.skipped) + "):";
    for (;;) {
        if (options.beforeAttempt) {
            options.beforeAttempt();
        }
        const std::string answer = [&field, &fieldPurpose] {
            const FieldMark mark;
            // The field's words are its purpose, not what clears it.
            drawAt(field.place, field.colours, field.clearingText);
            // The cells the answer may take, even where the page drew them.
            console().markFieldCells(field.place.column, field.place.row, static_cast<int>(field.capacity));
            moveCursor(field.place.column, field.place.row);
            console().setFieldPurpose(fieldPurpose);
            return console().readLine(field.capacity);
        }();
        if (options.help && answer == "0") {
            options.help();
        }
        if (answer == "q") {
            ++pageSkipCount;
            console().think(ThoughtKind::outcome, "Has saltado esta " + std::string(options.skipped) + ".");
            return AnswerOutcome::skipped;
        }
        if (judge.accepts(answer)) {
            console().think(ThoughtKind::outcome, "Correcto.");
            if (options.accepted) {
                options.accepted(answer);
            }
            return AnswerOutcome::correct;
        }
        ++errorCount;
        console().think(ThoughtKind::outcome, "Incorrecto.");
        console().sayNow();
        console().announce("incorrecto");
        soundWrongAnswer(options.wrongToneMs);
    }
}

}  // namespace torvane
