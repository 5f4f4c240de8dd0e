// The program's exercises as the LMS package's table of contents names them,
// printed for tools/make-scorm.mjs (built for node, run while the package is
// made): one exercise a line, its identifier, its family as the main menu
// names it and the exercise as its family's menu does, in plain Spanish
// (UTF-8), separated by tabs.
#include <cstdio>
#include <string>

#include "app/main_menu.hpp"

int main()
{
    using namespace torvane;
    for (const CatalogueEntry& entry : exerciseCatalogue()) {
        const std::string line =
            entry.identifier + "\t" + entry.familyOption + "\t" + entry.exercise + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}
