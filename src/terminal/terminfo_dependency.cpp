// Needs the terminfo library, as the program does when it takes the
// terminal; it is only built, never run nor installed.
#include <curses.h>
#include <term.h>

int main(int argc, char** /*argv*/)
{
    int error = 0;
    return argc > 1 ? setupterm(nullptr, 1, &error) : 0;
}
