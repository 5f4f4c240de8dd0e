#include "results/results_line.hpp"

#include <ctime>

#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "results/csv.hpp"

namespace torvane {

namespace {

std::string trimmedUtf8(std::string_view cp437)
{
    const std::size_t first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return cp437ToUtf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

}  // namespace

namespace {

// The local date and time as "2025-03-14T10:05:12", the form spreadsheets
// take for a date and time as they import (LibreOffice Calc's defaults read
// no other), or in ISO 8601 with its offset, "2025-03-14T10:05:12+01:00" (%z
// gives +0100; the extended form, as the date uses, is +01:00).
std::string localTime(std::time_t when, bool iso)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[40] = {};
    std::strftime(stamp, sizeof stamp, iso ? "%Y-%m-%dT%H:%M:%S%z" : "%Y-%m-%dT%H:%M:%S", &local);
    const std::string_view written = stamp;
    if (!iso) {
        return std::string(written);
    }
    return std::string(written.substr(0, written.size() - 2)) + ":" + std::string(written.substr(written.size() - 2));
}

}  // namespace

std::string resultLine(const ExerciseResult& result, std::time_t when, std::string_view pupil)
{
    std::string line = localTime(when, false) + "," + localTime(when, true) + "," + csvField(pupil) + "," +
           csvField(result.identifier) + "," + csvField(plainSpanish(result.family)) + "," +
           csvField(plainSpanish(result.exercise)) + "," + std::to_string(result.pages) + "," +
           std::to_string(result.errors) + "," + std::to_string(result.skippedPages) + "," +
           std::to_string(result.seconds);
    if (result.unfinished) {
        line += ',';
        line += unfinishedField;
    }
    line += '\n';
    return line;
}

std::string firstReleaseLine(const ExerciseResult& result, std::time_t when)
{
    if (result.unfinished) {
        return {};  // the first release's columns cannot tell it
    }
    return localTime(when, true) + "," + csvField(trimmedUtf8(result.family)) + "," +
           csvField(trimmedUtf8(result.exercise)) + "," + std::to_string(result.errors) + "," +
           std::to_string(result.skippedPages) + "\n";
}

std::string safeFileName(std::string_view name)
{
    // Latin letters with their marks, as UTF-8, and what they are without.
    struct Folded {
        std::string_view letter;
        char plain;
    };
    constexpr Folded folded[] = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"ã", 'a'}, {"Á", 'a'}, {"À", 'a'}, {"Â", 'a'}, {"Ä", 'a'},
        {"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"ë", 'e'}, {"É", 'e'}, {"È", 'e'}, {"Ê", 'e'}, {"Ë", 'e'},
        {"í", 'i'}, {"ì", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"Í", 'i'}, {"Ì", 'i'}, {"Î", 'i'}, {"Ï", 'i'},
        {"ó", 'o'}, {"ò", 'o'}, {"ô", 'o'}, {"ö", 'o'}, {"õ", 'o'}, {"Ó", 'o'}, {"Ò", 'o'}, {"Ô", 'o'}, {"Ö", 'o'},
        {"ú", 'u'}, {"ù", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"Ú", 'u'}, {"Ù", 'u'}, {"Û", 'u'}, {"Ü", 'u'},
        {"ñ", 'n'}, {"Ñ", 'n'}, {"ç", 'c'}, {"Ç", 'c'},
    };
    constexpr std::size_t longest = 60;
    std::string out;
    bool dash = false;
    for (std::size_t i = 0; i < name.size() && out.size() < longest;) {
        char plain = 0;
        std::size_t length = 1;
        const char c = name[i];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            plain = c;
        } else if (c >= 'A' && c <= 'Z') {
            plain = static_cast<char>(c - 'A' + 'a');
        } else {
            for (const Folded& f : folded) {
                if (name.substr(i, f.letter.size()) == f.letter) {
                    plain = f.plain;
                    length = f.letter.size();
                    break;
                }
            }
        }
        if (plain != 0) {
            if (dash && !out.empty()) {
                out += '-';
            }
            out += plain;
            dash = false;
        } else {
            dash = true;
            while (i + length < name.size() && !startsUtf8Character(name[i + length])) {
                ++length;  // the rest of a character that is no letter here
            }
        }
        i += length;
    }
    return out.empty() ? std::string("alumno") : out;
}

}  // namespace torvane
