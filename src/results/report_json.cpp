/*
 * Builds the report's JSON as text, from sheets, from a whole report or pupil by pupil. Each of
 * the three public functions makes its own writer, appends brackets, keys and values to its one
 * string in output order, and takes that string at the end. Commas come from a single flag, with
 * no stack of open brackets, so callers must pair each opening bracket with its closing one and
 * follow each key with exactly one value; nothing checks this.
 */
#include "results/report_json.hpp"

#include <cmath>
#include <cstdio>

namespace torvane {

namespace {

// JSON written as it goes: the report's texts are printable UTF-8 (the
// reader made them so), so a string needs only its quotes, backslashes and
// control characters escaped. (Written here rather than with a JSON library:
// the module that holds it is every pupil's download, and nlohmann-json added
// 11 KB to it in Brotli; the tests read what this writes with nlohmann-json.)
class JsonWriter {
public:
    JsonWriter& begin(char bracket)
    {
        comma();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    // Clearing the flag here matters for an empty container: after "[" it is still set, and
    // without this the value following "[]" would get no comma.
    JsonWriter& end(char bracket)
    {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    // The name goes through string(), which puts the comma before it; the flag is then set so that
    // the value gets none after the colon. Two pairs in a row come out as "a":1,"b":2.
    JsonWriter& key(std::string_view name)
    {
        string(name);
        out_ += ':';
        first_ = true;
        return *this;
    }
    JsonWriter& string(std::string_view value)
    {
        comma();
        out_ += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    JsonWriter& number(long long value)
    {
        comma();
        out_ += std::to_string(value);
        return *this;
    }
    // A figure that need not be whole (errors a page): as few digits as
    // give it back.
    JsonWriter& decimal(double value)
    {
        comma();
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", value);
        out_ += text;
        return *this;
    }
    JsonWriter& boolean(bool value)
    {
        comma();
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonWriter& null()
    {
        comma();
        out_ += "null";
        return *this;
    }
    // Moves the text out, so it must be the last call on a writer.
    [[nodiscard]] std::string take() { return std::move(out_); }

private:
    void comma()
    {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
    }

    std::string out_;
    // True when the next token needs no comma before it: at the start, after an opening bracket
    // and after a key.
    bool first_ = true;
};

// Writes exactly one value whatever the kind, since the caller may have just written a key that
// waits for it.
void cell(JsonWriter& json, const SheetCell& cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::empty: json.null(); return;
    case SheetCell::Kind::text: json.string(cell.text); return;
    case SheetCell::Kind::number:
        // A whole figure is written as an integer, 3.0 as 3, while 2.5 goes to decimal(). The
        // bound keeps the cast well inside the range of long long.
        if (cell.number == std::floor(cell.number) && std::fabs(cell.number) < 1e15) {
            json.number(static_cast<long long>(cell.number));
        } else {
            json.decimal(cell.number);
        }
        return;
    // A date is wrapped in an object, so that the reader can tell it from plain text.
    case SheetCell::Kind::dateTime: json.begin('{').key("date").string(cell.text).end('}'); return;
    }
    json.null();
}

// One run as an object; the caller writes its key first.
void run(JsonWriter& json, const Run& r)
{
    json.begin('{').key("day").string(dayOf(r.when)).key("errors").number(r.errors);
    json.key("skippedPages").number(r.skippedPages).key("pages").number(r.pages).key("score").number(r.score()).end('}');
}

}  // namespace

std::string sheetsJson(const std::vector<Sheet>& sheets)
{
    JsonWriter json;
    json.begin('[');
    for (const Sheet& sheet : sheets) {
        json.begin('{').key("name").string(sheet.name).key("widths").begin('[');
        for (const double width : sheet.widths) {
            // The cast drops any fraction: a width of 12.7 is written as 12.
            json.number(static_cast<long long>(width));
        }
        json.end(']').key("rows").begin('[');
        for (std::size_t r = 0; r < sheet.rowCount; ++r) {
            json.begin('[');
            for (const SheetCell& value : sheet.row(r)) {
                // Coloured cells become objects with their value inside, the others stay bare
                // values, so a row can mix both shapes.
                if (value.coloured) {
                    // A grid's cell, with the colours of its state.
                    const StateColours colours = stateColours(value.state);
                    json.begin('{').key("value");
                    cell(json, value);
                    json.key("background").string(colours.background).key("color").string(colours.text).end('}');
                } else {
                    cell(json, value);
                }
            }
            json.end(']');
        }
        json.end(']').key("rowsLeftOut").number(static_cast<long long>(sheet.rowsLeftOut));
        json.key("uprightHeading").number(static_cast<long long>(sheet.uprightHeading)).end('}');
    }
    return json.end(']').take();
}

std::string summaryJson(const Report& report, const Catalogue& catalogue)
{
    JsonWriter json;
    json.begin('{').key("heading").begin('[');
    for (const std::string& line : classHeading(report, 0)) {
        json.string(line);
    }
    json.end(']').key("legend").begin('[');
    for (const ExerciseState state : legendOrder) {
        json.begin('{').key("key").string(stateKey(state)).key("mark").string(stateMark(state));
        json.key("legend").string(stateLegend(state)).end('}');
    }
    // The two short lists, each with its title.
    json.end(']').key("needTitle").string(needTitle).key("needs").begin('[');
    std::size_t listed = 0;
    for (const PupilNeed& need : pupilsInNeed(report)) {
        // The count is compared before it grows, so exactly shortListLength pupils are written.
        // After the break it stands one higher, which does not matter: below, it is only tested
        // for zero.
        if (listed++ == shortListLength) {
            break;
        }
        json.string(needWords(need) + ".");
    }
    if (listed == 0) {
        json.string(nobodyInNeed);
    }
    json.end(']').key("hardTitle").string(hardTitle).key("hard").begin('[');
    listed = 0;
    for (const HardExercise& hard : hardestExercises(report, catalogue)) {
        // An exercise that is not hard is passed over without ending the loop, so a later one can
        // still take a place.
        if (listed < shortListLength && isHard(hard)) {
            json.string(hardWords(hard) + ".");
            ++listed;
        }
    }
    // With nothing listed, one sentence saying so takes the list's place, so the array is never
    // empty.
    if (listed == 0) {
        json.string(nothingHard);
    }
    return json.end(']').end('}').take();
}

// Every pupil gets one entry for each catalogue exercise, in the catalogue's order, tried or not.
// Results whose identifier is not in the catalogue get no entry.
std::string pupilsJson(const Report& report, const Catalogue& catalogue)
{
    static const ExerciseSummary notStarted;
    JsonWriter json;
    json.begin('[');
    for (const auto& [pupil, exercises] : report.pupils) {
        const PupilProgress progress = progressOf(exercises, catalogue);
        std::string done = doneWords(progress) + ".";
        // Overwrites a single byte, so the words must begin with a one-byte letter that H can
        // stand for. The full stop added above ensures there is a byte to write.
        done[0] = 'H';
        std::string left = leftWords(progress);
        // Two items left, A and B, add ": A; B." to the words; with none left they stay as they
        // are, with no full stop added.
        if (!progress.left.empty()) {
            // Semicolons between them, since some names hold commas.
            left += ": ";
            for (std::size_t i = 0; i < progress.left.size(); ++i) {
                left += (i == 0 ? "" : "; ") + leftItem(progress.left[i]);
            }
            left += ".";
        }
        json.begin('{').key("name").string(pupil).key("done").string(done).key("left").string(left);
        json.key("time").string(duration(progress.seconds)).key("exercises").begin('[');
        for (const CatalogueEntry& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            const ExerciseSummary& summary = found == exercises.end() ? notStarted : found->second;
            const ExerciseState state = summary.state();
            json.begin('{').key("id").string(exercise.identifier);
            json.key("heading").string(exercise.heading).key("number").number(exercise.number);
            json.key("exercise").string(exercise.exercise).key("state").string(stateKey(state));
            json.key("stateWord").string(stateWord(state)).key("mark").string(pageMark(state, summary.best.score()));
            json.key("done").boolean(isDone(state)).key("times").number(summary.times);
            // Without any run these keys are absent rather than null, so the reader must look at
            // "times" before using them.
            if (summary.times > 0) {
                json.key("first");
                run(json, summary.first);
                json.key("last");
                run(json, summary.last);
                json.key("best");
                run(json, summary.best);
                json.key("score").number(summary.best.score()).key("time").string(duration(summary.seconds));
            }
            json.end('}');
        }
        json.end(']').end('}');
    }
    return json.end(']').take();
}

}  // namespace torvane
