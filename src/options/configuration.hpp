#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"

namespace torvane {

// The options a school sets once for its computers, in configuration files
// of one "option = value" a line (the long options' names without their
// dashes: "resultados = /srv/aula/", "silencio = sí"; "#" starts a comment).
// The files are read in the XDG order, each over the one before:
// torvane2/torvane2.conf in every folder of $XDG_CONFIG_DIRS (/etc/xdg
// when unset), the last first, then in $XDG_CONFIG_HOME (~/.config when
// unset); the command line goes over them all.

// The files to read, in that order, for these variables (each may be null).
[[nodiscard]] std::vector<std::string> configurationFiles(const char* configDirs, const char* configHome,
                                                          const char* home);

// Takes the settings of one file's text into `settings`, each over what is
// there; false, with `error` one printable line naming the file and line,
// at an unknown option or a bad value.
bool readConfiguration(std::string_view text, std::string_view fileName, Language language, CommandLine& settings,
                       std::string& error);

// The command line over the settings: what it gives wins.
[[nodiscard]] CommandLine withDefaults(CommandLine commandLine, const CommandLine& settings);

// Reads every configuration file there is for the environment into the
// command line's defaults; a file that cannot be read is passed over. False
// with `error` at a bad line (the program then ends with exit code 4).
bool applyConfigurationFiles(CommandLine& commandLine, Language language, std::string& error);

}  // namespace torvane
