#include "shell/menu.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/key.hpp"
#include "shell/globals.hpp"

namespace torvane {

namespace {

constexpr int normalForeground = 7;
constexpr int accentForeground = 1;
constexpr int hotKeyForeground = 12;

enum class MenuKey { up, down, sideways, enter, character };

struct MenuInput {
    MenuKey kind;
    std::uint8_t character = 0;
};

// A key 0 (no character) or Esc starts an arrow sequence; a second key that
// is not an arrow rings the bell and reading starts again.
MenuInput readMenuKey()
{
    for (;;) {
        const std::uint8_t key = readKey();
        if (key == 0 || key == keys::escape) {
            switch (readKey()) {
            case scan::up: return {MenuKey::up};
            case scan::down: return {MenuKey::down};
            case scan::left:
            case scan::right: return {MenuKey::sideways};
            default: console().writeChar(keys::bell); continue;
            }
        }
        if (key == keys::enter) {
            return {MenuKey::enter};
        }
        return {MenuKey::character, key};
    }
}

class MenuPainter {
public:
    explicit MenuPainter(const MenuDefinition& menu) : menu_(menu), layout_(menuLayout(menu.optionCount, menu.width)) {}

    void normal() const
    {
        setForeground(normalForeground);
        setBackground(menu_.normalBackground);
    }
    void accent() const
    {
        setForeground(accentForeground);
        setBackground(menu_.accentBackground);
    }

    void drawAll() const
    {
        clearScreen();
        drawBox();
        accent();
        writeAt(centredColumn(menu_.title.size()), layout_.top + 1, menu_.title);
        for (int option = 1; option <= menu_.optionCount; ++option) {
            console().think(ThoughtKind::option, said(option));
            const int row = layout_.optionRow(option);
            setForeground(hotKeyForeground);
            setBackground(menu_.normalBackground);
            moveCursor(layout_.hotKeyColumn, row);
            console().writeChar(static_cast<std::uint8_t>(menu_.hotKeys[index(option)]));
            normal();
            moveCursor(layout_.hotKeyColumn + 2, row);
            writeText("- ");
            writeText(menu_.options[index(option)]);
        }
        accent();
        moveCursor(centredColumn(menuPrompt.size()), layout_.promptRow);
        writeText(menuPrompt);
        console().think(ThoughtKind::text, menuPromptWords);
        normal();
    }

    void writeOption(int option, bool highlighted) const
    {
        if (highlighted) {
            accent();
        }
        // Not a new thought: the option is said once, with its key.
        moveCursor(layout_.optionColumn, layout_.optionRow(option));
        writeText(menu_.options[index(option)]);
        normal();
    }

    // An option as the page's words say it.
    [[nodiscard]] std::string said(int option) const
    {
        const std::string_view words = menu_.optionWords[index(option)];
        return optionSaid(menu_.hotKeys[index(option)], words.empty() ? menu_.options[index(option)].view() : words);
    }

    void restCursor() const { moveCursor(layout_.restingColumn, layout_.promptRow); }

private:
    static std::size_t index(int option) { return static_cast<std::size_t>(option - 1); }
    static int centredColumn(std::size_t length) { return 40 - static_cast<int>(length) / 2; }

    void drawBox() const
    {
        accent();
        const int left = layout_.boxLeft;
        const int width = menu_.width;
        const int top = layout_.boxTop;
        auto edge = [&](int row, std::uint8_t leftCorner, std::uint8_t rightCorner) {
            moveCursor(left, row);
            writeText(" ");
            console().writeChar(leftCorner);
            for (int i = 0; i < width + 2; ++i) {
                console().writeChar(196);
            }
            console().writeChar(rightCorner);
            writeText(" ");
        };
        auto shadedRow = [&](int row, std::uint8_t block) {
            moveCursor(left, row);
            writeText(" │ "_cp);
            for (int i = 0; i < width; ++i) {
                console().writeChar(block);
            }
            writeText(" │ "_cp);
        };
        edge(top, 218, 191);
        shadedRow(top + 1, 220);
        for (int row = top + 2; row <= top + layout_.boxHeight + 2; ++row) {
            writeAt(left, row, " │ "_cp);
            writeAt(left + width + 3, row, " │ "_cp);
        }
        shadedRow(top + layout_.boxHeight + 3, 223);
        edge(top + layout_.boxHeight + 4, 192, 217);
    }

    const MenuDefinition& menu_;
    MenuLayout layout_;
};

int matchingOption(const MenuDefinition& menu, char key)
{
    int found = 0;
    for (int option = 1; option <= menu.optionCount; ++option) {
        if (menu.hotKeys[static_cast<std::size_t>(option - 1)] == key) {
            found = option;
        }
    }
    return found;
}

}  // namespace

std::string optionSaid(char hotKey, std::string_view text)
{
    std::string said(1, hotKey);
    said += ": ";
    for (const char c : text) {
        said += c == '_' ? ' ' : c;
    }
    return said;
}

MenuLayout menuLayout(int optionCount, int width)
{
    MenuLayout layout{};
    layout.step = optionCount > 7 ? 1 : 2;
    const int rows = optionCount * layout.step;
    layout.top = 10 - (rows + 1) / 2;
    layout.boxHeight = rows + 3;
    layout.boxTop = std::max(1, 9 - layout.boxHeight / 2);
    layout.boxLeft = std::max(1, 37 - width / 2);
    layout.hotKeyColumn = 43 - width / 2;
    layout.optionColumn = 47 - width / 2;
    layout.promptRow = layout.top + rows + 7;
    layout.restingColumn = layout.optionColumn - 8 + static_cast<int>(menuPrompt.size());
    return layout;
}

void showMenu(const MenuDefinition& menu)
{
    const MenuPainter painter(menu);
    painter.drawAll();
    const int count = menu.optionCount;
    int current = matchingOption(menu, menuChoice);
    if (current == 0) {
        current = count;
    }
    // What Enter chooses before any arrow, which only the highlight shows (in
    // the main menu, SALIR).
    console().think(ThoughtKind::text,
                    std::string("Al abrir el menú, está seleccionada la opción "_cp) + painter.said(current) + ".");
    for (;;) {
        painter.writeOption(current, true);
        painter.restCursor();
        console().focusOnOption(current);
        const MenuInput input = readMenuKey();
        painter.writeOption(current, false);
        if (input.kind == MenuKey::down) {
            current = current == count ? 1 : current + 1;
        } else if (input.kind == MenuKey::up) {
            current = current == 1 ? count : current - 1;
        } else if (input.kind == MenuKey::enter) {
            break;
        } else if (input.kind == MenuKey::character) {
            char key = static_cast<char>(input.character);
            if (key >= 'a' && key <= 'z') {
                key = static_cast<char>(key - 'a' + 'A');
            }
            const int chosen = matchingOption(menu, key);
            // A match among the first N options is the choice; the last such
            // option wins, as it does when the menu opens.
            if (chosen != 0) {
                current = chosen;
                break;
            }
            console().writeChar(keys::bell);
        }
    }
    painter.writeOption(current, true);
    menuChoice = menu.hotKeys[static_cast<std::size_t>(current - 1)];
}

}  // namespace torvane
