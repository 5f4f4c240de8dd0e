#include "shell/page.hpp"

#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"

namespace torvane {

namespace {

constexpr std::uint8_t doubleHorizontal = 205;
constexpr std::uint8_t doubleVertical = 186;

void waitForKeyC(int column, std::string_view prompt)
{
    for (;;) {
        setForeground(0);
        setBackground(0);
        repeatAt(20, 25, ' ', 40);
        writeAt(column, 23, 15, 1, prompt);
        const std::uint8_t key = readKey();
        if (key == 'c' || key == 'C') {
            break;
        }
    }
    setForeground(14);
    setBackground(0);
    clearScreen();
}

}  // namespace

void drawPageFrame()
{
    setForeground(1);
    setBackground(0);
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
    writeAt(20, 25, 14, 1, " Teclear  'q' para salir de esta página "_cp);
    writeAt(2, 25, 9, 0, "torvane2");
    setForeground(14);
    setBackground(0);
}

void waitForContinue() { waitForKeyC(22, " Pulsa tecla 'c' para continuar... "); }

void waitForEndOfTest() { waitForKeyC(8, " FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú... "_cp); }

void showScore()
{
    setForeground(15);
    setBackground(4);
    moveCursor(21, 21);
    writeText("   " + std::to_string(errorCount) + " errores  " + std::to_string(pageSkipCount) +
              std::string(" saltos de páginas   "_cp));
}

void startExercise()
{
    errorCount = 0;
    pageSkipCount = 0;
}

void soundWrongAnswer()
{
    tone(100);
    pause(50);
    silence();
}

AnswerOutcome askAnswer(const AnswerField& field, std::string_view expected, const std::optional<AnswerLabel>& label,
                        const std::function<void()>& help)
{
    for (;;) {
        if (label) {
            writeAt(label->column, label->row, label->foreground, label->background, label->text);
        }
        writeAt(field.column, field.row, field.foreground, field.background, field.clearingText);
        moveCursor(field.column, field.row);
        const std::string answer = console().readLine(field.capacity);
        if (help && answer == "0") {
            help();
        }
        if (answer == "q") {
            ++pageSkipCount;
            return AnswerOutcome::skipped;
        }
        if (answer == expected) {
            return AnswerOutcome::correct;
        }
        ++errorCount;
        soundWrongAnswer();
    }
}

}  // namespace torvane
