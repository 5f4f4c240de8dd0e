// Standard error is kept quiet while sound libraries run, and given back when
// the terminal is, even while a sound thread is stuck inside its library.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "sound/system_audio.hpp"

namespace torvane::testing {
namespace {

// The file that standard error writes to now.
ino_t standardErrorFile()
{
    struct stat status {};
    ::fstat(STDERR_FILENO, &status);
    return status.st_ino;
}

TEST(QuietStandardError, IsGivenBackWhileAHolderIsStuckAndStaysSoAfterIt)
{
    const ino_t own = standardErrorFile();
    auto stuck = std::make_unique<QuietStandardError>();  // as a sound thread held in a library call
    EXPECT_NE(standardErrorFile(), own);
    QuietStandardError::giveBack();
    EXPECT_EQ(standardErrorFile(), own);
    stuck.reset();  // the thread comes out at last
    EXPECT_EQ(standardErrorFile(), own);
    {
        const QuietStandardError again;  // a later library call keeps quiet again
        EXPECT_NE(standardErrorFile(), own);
    }
    EXPECT_EQ(standardErrorFile(), own);
}

}  // namespace
}  // namespace torvane::testing
