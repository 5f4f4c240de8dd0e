// Only the library's types and constants come from its header: the library
// itself, and with it its zlib, minizip and OpenSSL, is loaded when a
// workbook is written, so a pupil's session never has them in memory.
#include <dlfcn.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "console/utf8.hpp"
#include "results/partial_file.hpp"
#include "results/results_file.hpp"

namespace torvane {

namespace {

// "2025-03-14T10:05:12" as the library's date and time.
lxw_datetime datetimeOf(const std::string& text)
{
    lxw_datetime when{};
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &when.year, &when.month, &when.day, &when.hour, &when.min,
                &when.sec);
    return when;
}

// The library's functions this file calls, taken from it once.
#define TORVANE_XLSXWRITER_FUNCTIONS(X)                                                                           \
    X(workbook_new_opt) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close) X(lxw_strerror)       \
    X(format_set_bold) X(format_set_bg_color) X(format_set_font_color) X(format_set_num_format)                  \
    X(format_set_text_wrap) X(format_set_align) X(format_set_rotation) X(format_set_border)                      \
    X(format_set_border_color) X(worksheet_set_column) X(worksheet_set_row) X(worksheet_freeze_panes)           \
    X(worksheet_set_landscape) X(worksheet_set_paper) X(worksheet_set_margins) X(worksheet_fit_to_pages)          \
    X(worksheet_repeat_rows) X(worksheet_repeat_columns) X(worksheet_autofilter) X(worksheet_write_string)      \
    X(worksheet_write_number) X(worksheet_write_datetime)

struct Library {
#define TORVANE_MEMBER(name) decltype(&::name) name = nullptr;
    TORVANE_XLSXWRITER_FUNCTIONS(TORVANE_MEMBER)
#undef TORVANE_MEMBER
};

template <typename Function>
bool take(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// The library by its soname, found where the system's loader looks (never
// through a path of the environment's choosing: no slash in the name keeps
// to the loader's own search, as linking would); nullptr where it is missing
// or lacks a function.
const Library* library()
{
    static const Library loaded = [] {
        Library functions;
        void* handle = ::dlopen(TORVANE_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return functions;
        }
        bool all = true;
#define TORVANE_TAKE(name) all = all && take(handle, #name, functions.name);
        TORVANE_XLSXWRITER_FUNCTIONS(TORVANE_TAKE)
#undef TORVANE_TAKE
        if (!all) {
            functions.workbook_new_opt = nullptr;
        }
        return functions;
    }();
    return loaded.workbook_new_opt != nullptr ? &loaded : nullptr;
}

std::uint32_t rgbOf(std::string_view hex)  // "#RRGGBB"
{
    return static_cast<std::uint32_t>(std::strtoul(std::string(hex.substr(1)).c_str(), nullptr, 16));
}

// Every sheet printed as a teacher prints a list: A4 landscape, as wide as
// the page, its heading row and its names' column on every page; seen with
// both held still and a filter on the heading.
lxw_error setUp(const Library& lxw, lxw_worksheet* worksheet, const Sheet& sheet)
{
    lxw.worksheet_set_landscape(worksheet);
    lxw.worksheet_set_paper(worksheet, 9);  // A4
    lxw.worksheet_set_margins(worksheet, 0.4, 0.4, 0.5, 0.5);
    lxw.worksheet_fit_to_pages(worksheet, 1, 0);
    if (const lxw_error error = lxw.worksheet_repeat_rows(worksheet, 0, 0); error != LXW_NO_ERROR) {
        return error;
    }
    if (const lxw_error error = lxw.worksheet_repeat_columns(worksheet, 0, 0); error != LXW_NO_ERROR) {
        return error;
    }
    lxw.worksheet_freeze_panes(worksheet, 1, 1);
    if (sheet.rowCount > 1 && !sheet.widths.empty()) {
        return lxw.worksheet_autofilter(worksheet, 0, 0, static_cast<lxw_row_t>(sheet.rowCount - 1),
                                    static_cast<lxw_col_t>(sheet.widths.size() - 1));
    }
    return LXW_NO_ERROR;
}

// The sheets into the workbook, row after row (the library, in its
// constant-memory mode, keeps one row at a time); the first error.
lxw_error writeSheets(const Library& lxw, lxw_workbook* workbook, const std::vector<Sheet>& sheets)
{
    lxw_format* heading = lxw.workbook_add_format(workbook);
    lxw_format* upright = lxw.workbook_add_format(workbook);
    lxw_format* date = lxw.workbook_add_format(workbook);
    if (heading == nullptr || upright == nullptr || date == nullptr) {
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    for (lxw_format* format : {heading, upright}) {
        lxw.format_set_bold(format);
        lxw.format_set_bg_color(format, 0xDDDDDD);
        lxw.format_set_text_wrap(format);
        lxw.format_set_align(format, LXW_ALIGN_VERTICAL_BOTTOM);
    }
    lxw.format_set_rotation(upright, 90);
    lxw.format_set_num_format(date, "dd/mm/yyyy hh:mm");
    // The grid's cells coloured by their state, as the report page's grid.
    lxw_format* stateFormats[std::size(legendOrder)] = {};
    for (const ExerciseState state : legendOrder) {
        lxw_format* format = lxw.workbook_add_format(workbook);
        if (format == nullptr) {
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        const StateColours colours = stateColours(state);
        lxw.format_set_bg_color(format, rgbOf(colours.background));
        lxw.format_set_font_color(format, rgbOf(colours.text));
        lxw.format_set_align(format, LXW_ALIGN_CENTER);
        lxw.format_set_border(format, LXW_BORDER_THIN);
        lxw.format_set_border_color(format, 0xBBBBBB);
        stateFormats[static_cast<int>(state)] = format;
    }
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = lxw.workbook_add_worksheet(workbook, sheet.name.c_str());
        if (worksheet == nullptr) {
            return LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            if (const lxw_error error = lxw.worksheet_set_column(worksheet, static_cast<lxw_col_t>(c),
                                                             static_cast<lxw_col_t>(c), sheet.widths[c], nullptr);
                error != LXW_NO_ERROR) {
                return error;
            }
        }
        if (const lxw_error error = setUp(lxw, worksheet, sheet); error != LXW_NO_ERROR) {
            return error;
        }
        if (sheet.uprightHeading > 0) {
            if (const lxw_error error = lxw.worksheet_set_row(worksheet, 0, sheet.uprightHeading, nullptr);
                error != LXW_NO_ERROR) {
                return error;
            }
        }
        for (std::size_t r = 0; r < sheet.rowCount; ++r) {
            const std::vector<SheetCell> cells = sheet.row(r);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const SheetCell& cell = cells[c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                lxw_format* format = nullptr;
                if (r == 0) {
                    format = sheet.uprightHeading > 0 && c > 0 ? upright : heading;
                } else if (cell.coloured) {
                    format = stateFormats[static_cast<int>(cell.state)];
                }
                lxw_error error = LXW_NO_ERROR;
                switch (cell.kind) {
                case SheetCell::Kind::empty: break;
                case SheetCell::Kind::text:
                    error = lxw.worksheet_write_string(worksheet, row, column, cell.text.c_str(), format);
                    break;
                case SheetCell::Kind::number:
                    error = lxw.worksheet_write_number(worksheet, row, column, cell.number, format);
                    break;
                case SheetCell::Kind::dateTime: {
                    lxw_datetime when = datetimeOf(cell.text);
                    error = lxw.worksheet_write_datetime(worksheet, row, column, &when, date);
                    break;
                }
                }
                if (error != LXW_NO_ERROR) {
                    return error;
                }
            }
        }
    }
    return LXW_NO_ERROR;
}

}  // namespace

bool writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets, Language language, std::string& message)
{
    const bool spanish = language == Language::spanish;
    const Library* lxw = library();
    if (lxw == nullptr) {
        message = std::string("torvane2: ") +
                  (spanish ? "no se puede escribir el libro: falta la biblioteca " TORVANE_XLSXWRITER_SONAME
                           : "the workbook cannot be written: the library " TORVANE_XLSXWRITER_SONAME " is missing");
        return false;
    }
    const auto fail = [&](const std::string& why) {
        message = "torvane2: " + printable(path) + ": " +
                  (spanish ? "no se ha podido escribir el libro" : "the workbook could not be written") + " (" +
                  printable(why) + ")";
        return false;
    };
    // Written beside the file under a name nobody can guess, then put in its
    // place: a workbook left half written never stands under its name, and a
    // link planted in the folder is never written through.
    PartialFile partial(path);
    if (!partial.ok()) {
        return fail(partial.reason(language));
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const std::string openPath = partial.openPath();
    lxw_workbook* workbook = lxw->workbook_new_opt(openPath.c_str(), &options);
    if (workbook == nullptr) {
        return fail(spanish ? "no hay memoria" : "out of memory");
    }
    const lxw_error written = writeSheets(*lxw, workbook, sheets);
    const lxw_error closed = lxw->workbook_close(workbook);  // frees it, whatever came before
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        return fail(lxw->lxw_strerror(written != LXW_NO_ERROR ? written : closed));
    }
    if (!partial.commit()) {
        return fail(partial.reason(language));
    }
    return true;
}

}  // namespace torvane
