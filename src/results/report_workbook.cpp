// Only the library's types and constants come from its header: the library
// itself, and with it its zlib, minizip and OpenSSL, is loaded when a
// workbook is written, so a pupil's session never has them in memory.
#include <dlfcn.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <ctime>

#include "console/utf8.hpp"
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
struct Library {
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_bg_color) setBackground = nullptr;
    decltype(&format_set_num_format) setNumberFormat = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&worksheet_freeze_panes) freezePanes = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_write_datetime) writeDatetime = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
};

template <typename Function>
bool take(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// The library by its soname, found where the system's loader looks (never
// through a path of the environment's choosing: no slash in the name keeps
// to the loader's own search, as linking would); nullptr where it is missing.
const Library* library()
{
    static const Library loaded = [] {
        Library functions;
        void* handle = ::dlopen(TORVANE_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return functions;
        }
        const bool all = take(handle, "workbook_new", functions.workbookNew) &&
                         take(handle, "workbook_add_format", functions.addFormat) &&
                         take(handle, "format_set_bold", functions.setBold) &&
                         take(handle, "format_set_bg_color", functions.setBackground) &&
                         take(handle, "format_set_num_format", functions.setNumberFormat) &&
                         take(handle, "workbook_add_worksheet", functions.addWorksheet) &&
                         take(handle, "worksheet_set_column", functions.setColumn) &&
                         take(handle, "worksheet_freeze_panes", functions.freezePanes) &&
                         take(handle, "worksheet_write_string", functions.writeString) &&
                         take(handle, "worksheet_write_number", functions.writeNumber) &&
                         take(handle, "worksheet_write_datetime", functions.writeDatetime) &&
                         take(handle, "workbook_close", functions.close) &&
                         take(handle, "lxw_strerror", functions.errorText);
        if (!all) {
            functions.workbookNew = nullptr;
        }
        return functions;
    }();
    return loaded.workbookNew != nullptr ? &loaded : nullptr;
}

}  // namespace

bool writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets, Language language, std::string& message)
{
    const bool spanish = language == Language::spanish;
    // Written beside the file and then put in its place: a workbook left half
    // written never stands under its name.
    const Library* lxw = library();
    if (lxw == nullptr) {
        message = std::string("torvane2: ") +
                  (spanish ? "no se puede escribir el libro: falta la biblioteca " TORVANE_XLSXWRITER_SONAME
                           : "the workbook cannot be written: the library " TORVANE_XLSXWRITER_SONAME " is missing");
        return false;
    }
    const std::string partial = path + ".parcial";
    lxw_workbook* workbook = lxw->workbookNew(partial.c_str());
    if (workbook == nullptr) {
        message = "torvane2: " + printable(path) + (spanish ? ": no se puede escribir" : ": cannot be written");
        return false;
    }
    lxw_format* heading = lxw->addFormat(workbook);
    lxw->setBold(heading);
    lxw->setBackground(heading, 0xDDDDDD);
    lxw_format* date = lxw->addFormat(workbook);
    lxw->setNumberFormat(date, "dd/mm/yyyy hh:mm");
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = lxw->addWorksheet(workbook, sheet.name.c_str());
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            lxw->setColumn(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), sheet.widths[c],
                                 nullptr);
        }
        lxw->freezePanes(worksheet, 1, 1);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SheetCell& cell = sheet.rows[r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                lxw_format* format = r == 0 ? heading : nullptr;
                switch (cell.kind) {
                case SheetCell::Kind::empty: break;
                case SheetCell::Kind::text: lxw->writeString(worksheet, row, column, cell.text.c_str(), format); break;
                case SheetCell::Kind::number: lxw->writeNumber(worksheet, row, column, cell.number, format); break;
                case SheetCell::Kind::dateTime: {
                    lxw_datetime when = datetimeOf(cell.text);
                    lxw->writeDatetime(worksheet, row, column, &when, date);
                    break;
                }
                }
            }
        }
    }
    const lxw_error result = lxw->close(workbook);
    if (result != LXW_NO_ERROR || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        message = "torvane2: " + printable(path) + ": " +
                  (spanish ? "no se ha podido escribir el libro" : "the workbook could not be written") +
                  (result != LXW_NO_ERROR ? std::string(" (") + lxw->errorText(result) + ")" : std::string());
        return false;
    }
    return true;
}

}  // namespace torvane
