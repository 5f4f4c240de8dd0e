// Needs the workbook's library, as the program does when it writes a
// workbook; it is only built, never run nor installed.
#include <xlsxwriter.h>

int main(int argc, char** /*argv*/) { return argc > 1 ? static_cast<int>(workbook_close(workbook_new(nullptr))) : 0; }
