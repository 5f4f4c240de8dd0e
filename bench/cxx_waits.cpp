// A C++ program that only writes a byte and waits for a key: what the C++
// runtime alone costs at start, built twice, with the shared runtime and
// with it linked in, for bench/program_measures.py to set beside the
// program and the ncursesw program.
#include <unistd.h>

#include <string>

int main(int argc, char** argv)
{
    // A string the length of the program's name: operator new and the
    // string's code come from the C++ runtime, as the program's do.
    const std::string name(argc > 0 ? argv[0] : "");
    if (::write(STDOUT_FILENO, name.empty() ? "-" : name.data(), 1) != 1) {
        return 1;
    }
    char key = 0;
    return ::read(STDIN_FILENO, &key, 1) == 1 ? 0 : 1;
}
