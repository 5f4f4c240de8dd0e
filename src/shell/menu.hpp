#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/cp437.hpp"
#include "console/fixed_string.hpp"

namespace torvane {

inline constexpr std::size_t maxMenuOptions = 10;

// The parameters of one menu.
struct MenuDefinition {
    std::uint8_t accentBackground = 0;  // box lines, title, prompt and highlighted option
    std::uint8_t normalBackground = 0;  // option texts and hot keys
    std::int16_t optionCount = 1;       // N, 1 to 10
    std::int16_t width = 50;            // W, inner width of the box, at most 73
    std::array<FixedString<79>, maxMenuOptions> options{};
    std::array<char, maxMenuOptions> hotKeys{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    FixedString<79> title;
    // What an option says in the page's words where its text is written in
    // signs a screen reader spells ("(x/:)"); empty: the text itself.
    std::array<std::string_view, maxMenuOptions> optionWords{};
};

inline constexpr std::string_view menuPrompt = "Pulse su opción o use las teclas de flecha y pulse < Return>"_cp;
// The prompt in the page's words: the keys by their names, with no drawn
// sign, and the pupil addressed as "tú", as every other line of the words is.
inline constexpr std::string_view menuPromptWords =
    "Pulsa la tecla de tu opción, o usa las flechas arriba y abajo y pulsa Intro."_cp;

// An option as the page's words say it: its key, a colon and its words
// ("1: Ejercicios ortográficos"). A colon is a pause to every screen reader,
// where the drawn " - " is spelled out as a dash; a "_" inside a name is a
// blank.
[[nodiscard]] std::string optionSaid(char hotKey, std::string_view text);

// Where a menu of N options and width W puts its parts.
struct MenuLayout {
    int step;       // rows per option
    int top;        // T
    int boxTop;     // BT
    int boxLeft;    // BL
    int boxHeight;  // H
    int hotKeyColumn;
    int optionColumn;  // where an option's own text starts, after "- "
    int promptRow;
    int restingColumn;  // the cursor's place on the prompt row while the menu waits

    [[nodiscard]] int optionRow(int option) const { return top + 2 + option * step; }
};

[[nodiscard]] MenuLayout menuLayout(int optionCount, int width);

// Draws the menu, lets the pupil move the highlight with the arrows or press a
// hot key, and leaves the chosen option's hot key in menuChoice.
void showMenu(const MenuDefinition& menu);

}  // namespace torvane
