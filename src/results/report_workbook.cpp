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

}  // namespace

bool writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets, Language language, std::string& message)
{
    const bool spanish = language == Language::spanish;
    // Written beside the file and then put in its place: a workbook left half
    // written never stands under its name.
    const std::string partial = path + ".parcial";
    lxw_workbook* workbook = workbook_new(partial.c_str());
    if (workbook == nullptr) {
        message = "torvane2: " + printable(path) + (spanish ? ": no se puede escribir" : ": cannot be written");
        return false;
    }
    lxw_format* heading = workbook_add_format(workbook);
    format_set_bold(heading);
    format_set_bg_color(heading, 0xDDDDDD);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy hh:mm");
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), sheet.widths[c],
                                 nullptr);
        }
        worksheet_freeze_panes(worksheet, 1, 1);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SheetCell& cell = sheet.rows[r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                lxw_format* format = r == 0 ? heading : nullptr;
                switch (cell.kind) {
                case SheetCell::Kind::empty: break;
                case SheetCell::Kind::text: worksheet_write_string(worksheet, row, column, cell.text.c_str(), format); break;
                case SheetCell::Kind::number: worksheet_write_number(worksheet, row, column, cell.number, format); break;
                case SheetCell::Kind::dateTime: {
                    lxw_datetime when = datetimeOf(cell.text);
                    worksheet_write_datetime(worksheet, row, column, &when, date);
                    break;
                }
                }
            }
        }
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        message = "torvane2: " + printable(path) + ": " +
                  (spanish ? "no se ha podido escribir el libro" : "the workbook could not be written") +
                  (result != LXW_NO_ERROR ? std::string(" (") + lxw_strerror(result) + ")" : std::string());
        return false;
    }
    return true;
}

}  // namespace torvane
