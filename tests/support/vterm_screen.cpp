#include "support/vterm_screen.hpp"

#include <gtest/gtest.h>
#include <vterm.h>

#include "console/cp437.hpp"

namespace torvane::testing {

struct VtermCallbacks {
    static int settermprop(VTermProp prop, VTermValue* value, void* user)
    {
        auto* self = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) {
            self->cursorVisible_ = value->boolean != 0;
        } else if (prop == VTERM_PROP_ALTSCREEN) {
            self->altScreen_ = value->boolean != 0;
        }
        return 1;
    }
    static int bell(void* user)
    {
        ++static_cast<VtermScreen*>(user)->bells_;
        return 1;
    }
};

namespace {
const VTermScreenCallbacks callbacks = {
    nullptr, nullptr, nullptr, &VtermCallbacks::settermprop, &VtermCallbacks::bell, nullptr, nullptr, nullptr,
};

int paletteIndex(const VTermColor& colour)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour) || !VTERM_COLOR_IS_INDEXED(&colour)) {
        return -1;
    }
    return colour.indexed.idx;
}

int rgbOf(const VTermColor& colour)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour) || !VTERM_COLOR_IS_RGB(&colour)) {
        return -1;
    }
    return (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}
}  // namespace

VtermScreen::VtermScreen(int columns, int rows) : columns_(columns), rows_(rows)
{
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::feed(std::string_view bytes)
{
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int columns, int rows)
{
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vt_, rows, columns);
}

TerminalCell VtermScreen::cell(int column, int row) const
{
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    TerminalCell cell;
    cell.character = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
    cell.foreground = paletteIndex(raw.fg);
    cell.background = paletteIndex(raw.bg);
    cell.foregroundRgb = rgbOf(raw.fg);
    cell.backgroundRgb = rgbOf(raw.bg);
    cell.blink = raw.attrs.blink != 0;
    cell.bold = raw.attrs.bold != 0;
    cell.underline = raw.attrs.underline != 0;
    cell.reverse = raw.attrs.reverse != 0;
    return cell;
}

std::string VtermScreen::rowText(int row) const
{
    std::string out;
    for (int column = 1; column <= columns_; ++column) {
        appendUtf8(out, cell(column, row).character);
    }
    return out;
}

std::string VtermScreen::text() const
{
    std::string out;
    for (int row = 1; row <= rows_; ++row) {
        out += rowText(row) + "\n";
    }
    return out;
}

Position VtermScreen::cursor() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.col + 1, pos.row + 1};
}

int rgbOfTextColour(int colour)
{
    // Each channel is 0, 0x55, 0xAA or 0xFF; brown halves its green.
    static constexpr int rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return rgb[colour % 16];
}

int ansiIndexOfTextColour(int colour)
{
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[colour % 8] + (colour >= 8 ? 8 : 0);
}

::testing::AssertionResult terminalShowsGrid(const VtermScreen& terminal, const Screen& grid, int originColumn,
                                             int originRow, bool sixteenColours, bool palette256)
{
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& want = grid.at(column, row);
            const TerminalCell got = terminal.cell(originColumn + column, originRow + row);
            const char32_t wantChar = shownCharacter(want);
            int wantForeground =
                palette256 ? paletteEntryOfTextColour[want.foreground % 16] : ansiIndexOfTextColour(want.foreground);
            bool wantBold = false;
            if (!palette256 && !sixteenColours && wantForeground >= 8) {
                wantForeground -= 8;
                wantBold = true;
            }
            const int wantBackground =
                palette256 ? paletteEntryOfTextColour[want.background % 8] : ansiIndexOfTextColour(want.background);
            const bool sameForeground = got.foregroundRgb >= 0 ? got.foregroundRgb == rgbOfTextColour(want.foreground)
                                                               : got.foreground == wantForeground;
            const bool sameBackground = got.backgroundRgb >= 0 ? got.backgroundRgb == rgbOfTextColour(want.background)
                                                               : got.background == wantBackground;
            // A blank shows only its background (and an underline or reverse,
            // which are never wanted): its foreground colour, bold and blink
            // have no ink to act on, and terminals differ in what they keep of
            // them when they erase (libvterm 0.3 drops bold, 0.1 keeps it).
            const bool blank = wantChar == U' ' && got.character == U' ';
            const bool sameInk = blank || (sameForeground && got.blink == want.blink && got.bold == wantBold);
            const bool sameColours = sameInk && sameBackground && !got.underline && !got.reverse;
            if (got.character != wantChar || !sameColours) {
                std::string gotText;
                std::string wantText;
                appendUtf8(gotText, got.character);
                appendUtf8(wantText, wantChar);
                return ::testing::AssertionFailure()
                       << "grid cell (" << column << ", " << row << "): terminal shows '" << gotText << "' fg "
                       << got.foreground << " bg " << got.background << (got.blink ? " blink" : "")
                       << (got.bold ? " bold" : "") << (got.underline ? " underline" : "")
                       << (got.reverse ? " reverse" : "") << ", grid wants '" << wantText << "' fg " << wantForeground
                       << " bg " << wantBackground << (want.blink ? " blink" : "") << (wantBold ? " bold" : "");
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace torvane::testing
