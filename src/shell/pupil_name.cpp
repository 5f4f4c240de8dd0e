#include "shell/pupil_name.hpp"

#include <array>
#include <string_view>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "shell/page.hpp"

namespace torvane {

namespace {

constexpr std::array<PlacedText, 5> heading = {{
    {{21, 6}, {black, lightGrey}, "                                        "},
    {{21, 7}, {black, lightGrey}, "            ¿CóMO TE LLAMAS?            "_cp},
    {{21, 8}, {black, lightGrey}, "  Escribe tu nombre y pulsa <RETURN>    "},
    {{21, 9}, {black, lightGrey}, "                                        "},
    {{15, 13}, {yellow, black}, "Nombre:"},
}};
constexpr std::size_t nameCapacity = 40;
constexpr AnswerField nameField{{24, 13}, {black, lightGrey}, "                                        ", nameCapacity};
// Where the exercises' footer says how to leave a page: this page has no way
// out but a name.
constexpr int footerColumn = 20;
constexpr int footerLength = 40;

}  // namespace

std::string askPupilName()
{
    setForeground(yellow);
    setBackground(black);
    clearScreen();
    drawPageFrame();
    setForeground(black);
    setBackground(black);
    repeatAt(footerColumn, Screen::rows, ' ', footerLength);
    write(heading);
    for (;;) {
        const std::string typed = [] {
            const FieldMark mark;
            writeAt(nameField.place, nameField.colours, nameField.clearingText);
            moveCursor(nameField.place.column, nameField.place.row);
            console().setFieldPurpose("Tu nombre:");
            return collapsedBlanks(printable(console().readTypedLine(nameField.capacity)));
        }();
        if (!typed.empty()) {
            setForeground(yellow);
            setBackground(black);
            clearScreen();
            return typed;
        }
        soundWrongAnswer();
    }
}

}  // namespace torvane
