// The main of every test program: before any test runs, the configuration
// folders (XDG_CONFIG_DIRS, XDG_CONFIG_HOME) and the data folder
// (XDG_DATA_HOME) are empty folders of this run's own, so that no school's
// configuration in /etc/xdg or in the user's ~/.config, nor anything in the
// user's data, reaches a test, whatever the machine holds.
#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temporary_folder.hpp"

int main(int argc, char** argv)
{
    const torvane::testing::TemporaryFolder home;
    const std::filesystem::path configDirs = home.path() / "xdg";
    const std::filesystem::path configHome = home.path() / ".config";
    const std::filesystem::path dataHome = home.path() / ".local" / "share";
    for (const std::filesystem::path& folder : {configDirs, configHome, dataHome}) {
        std::filesystem::create_directories(folder);
    }
    ::setenv("XDG_CONFIG_DIRS", configDirs.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
