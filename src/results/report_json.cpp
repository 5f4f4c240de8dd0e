#include "results/report_json.hpp"

#include <nlohmann/json.hpp>

namespace torvane {

namespace {

using json = nlohmann::ordered_json;

// The report's texts are printable UTF-8 (the reader made them so); a byte
// that is no UTF-8 would still never stop the page: it is written as U+FFFD.
std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json cellJson(const SheetCell& cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::empty: return nullptr;
    case SheetCell::Kind::text: return cell.text;
    case SheetCell::Kind::number: return static_cast<long long>(cell.number);
    case SheetCell::Kind::dateTime: return json{{"date", cell.text}};
    }
    return nullptr;
}

json runJson(const Run& run)
{
    return {{"day", dayOf(run.when)}, {"errors", run.errors}, {"skippedPages", run.skippedPages}, {"pages", run.pages},
            {"score", run.score()}};
}

}  // namespace

std::string sheetsJson(const std::vector<Sheet>& sheets)
{
    json out = json::array();
    for (const Sheet& sheet : sheets) {
        json widths = json::array();
        for (const double width : sheet.widths) {
            widths.push_back(static_cast<int>(width));
        }
        json rows = json::array();
        for (std::size_t r = 0; r < sheet.rowCount; ++r) {
            json row = json::array();
            for (const SheetCell& cell : sheet.row(r)) {
                if (cell.coloured) {
                    const StateColours colours = stateColours(cell.state);
                    row.push_back({{"value", cellJson(cell)},
                                   {"background", colours.background},
                                   {"color", colours.text}});
                } else {
                    row.push_back(cellJson(cell));
                }
            }
            rows.push_back(std::move(row));
        }
        out.push_back({{"name", sheet.name}, {"widths", std::move(widths)}, {"rows", std::move(rows)},
                       {"rowsLeftOut", sheet.rowsLeftOut}, {"uprightHeading", sheet.uprightHeading}});
    }
    return dumped(out);
}

std::string summaryJson(const Report& report, const Catalogue& catalogue)
{
    json legend = json::array();
    for (const ExerciseState state : legendOrder) {
        legend.push_back({{"key", stateKey(state)}, {"mark", stateMark(state)}, {"legend", stateLegend(state)}});
    }
    json needs = json::array();
    for (const PupilNeed& need : pupilsInNeed(report)) {
        if (needs.size() == shortListLength) {
            break;
        }
        needs.push_back(needWords(need) + ".");
    }
    json hard = json::array();
    for (const HardExercise& h : hardestExercises(report, catalogue)) {
        if (hard.size() == shortListLength) {
            break;
        }
        if (isHard(h)) {
            hard.push_back(hardWords(h) + ".");
        }
    }
    return dumped({{"heading", classHeading(report, 0)},
                   {"legend", std::move(legend)},
                   {"needTitle", needTitle},
                   {"needs", needs.empty() ? json::array({nobodyInNeed}) : std::move(needs)},
                   {"hardTitle", hardTitle},
                   {"hard", hard.empty() ? json::array({nothingHard}) : std::move(hard)}});
}

std::string pupilsJson(const Report& report, const Catalogue& catalogue)
{
    json out = json::array();
    static const ExerciseSummary notStarted;
    for (const auto& [pupil, exercises] : report.pupils) {
        json rows = json::array();
        for (const CatalogueEntry& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            const ExerciseSummary& summary = found == exercises.end() ? notStarted : found->second;
            const ExerciseState state = summary.state();
            json row = {{"id", exercise.identifier},      {"heading", exercise.heading},
                        {"number", exercise.number},      {"exercise", exercise.exercise},
                        {"state", stateKey(state)},
                        {"stateWord", stateWord(state)},  {"mark", pageMark(state, summary.best.score())},
                        {"done", isDone(state)},          {"times", summary.times}};
            if (summary.times > 0) {
                row["first"] = runJson(summary.first);
                row["last"] = runJson(summary.last);
                row["best"] = runJson(summary.best);
                row["score"] = summary.best.score();
                row["time"] = duration(summary.seconds);
            }
            rows.push_back(std::move(row));
        }
        const PupilProgress progress = progressOf(exercises, catalogue);
        std::string done = doneWords(progress) + ".";
        done[0] = 'H';
        std::string left = leftWords(progress);
        if (!progress.left.empty()) {
            // Semicolons between them, since some names hold commas.
            left += ": ";
            for (std::size_t i = 0; i < progress.left.size(); ++i) {
                left += (i == 0 ? "" : "; ") + leftItem(progress.left[i]);
            }
            left += ".";
        }
        out.push_back({{"name", pupil},
                       {"done", done},
                       {"left", left},
                       {"time", duration(progress.seconds)},
                       {"exercises", std::move(rows)}});
    }
    return dumped(out);
}

}  // namespace torvane
