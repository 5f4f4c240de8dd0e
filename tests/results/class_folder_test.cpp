// A class folder that every pupil's account writes to (mode 1777, as a
// school's shared folder): each pupil's results in a file of their own,
// made readable by the teacher's account whatever the pupil's umask, and
// the teacher's report over the folder. The accounts are numeric user ids
// the test takes on in child processes, where it runs as root.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "app/main_menu.hpp"
#include "results/report.hpp"
#include "results/results_file.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

constexpr uid_t firstPupil = 61001;
constexpr uid_t secondPupil = 61002;
constexpr uid_t teacher = 61003;

ExerciseResult dominoes()
{
    ExerciseResult result;
    result.family = " PRUEBAS LóGICAS "_cp;
    result.exercise = " Dominós"_cp;
    result.identifier = "logica-1";
    result.pages = 3;
    result.errors = 1;
    result.seconds = 95;
    return result;
}

// Runs `work` as the account `uid` (its group too) with a strict umask; its
// exit code.
template <class Work>
int asAccount(uid_t uid, Work work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::umask(077);
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
            ::_exit(90);
        }
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

int writeResult(const std::string& folder, const std::string& pupil)
{
    std::string message;
    std::optional<ResultsFile> file = ResultsFile::open(resultsPathFor(folder, pupil), Language::spanish, message, true);
    if (!file || !file->create()) {
        return 1;
    }
    file->setPupil(pupil);
    const bool written = file->append(dominoes());
    return written && file->close() == 0 ? 0 : 2;
}

TEST(ClassFolder, EveryPupilsAccountWritesItsOwnFileAndTheTeacherReadsThemAll)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "taking on other accounts needs root: run as root to test a shared class folder";
    }
    TemporaryFolder scratch;
    ::chmod(scratch.path().c_str(), 0755);
    const std::string folder = scratch.path().string() + "/4B/";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);

    EXPECT_EQ(asAccount(firstPupil, [&] { return writeResult(folder, "Ana García"); }), 0);
    EXPECT_EQ(asAccount(secondPupil, [&] { return writeResult(folder, "Luis Pérez"); }), 0);
    // The second pupil again, on the same account: the same file, one line more.
    EXPECT_EQ(asAccount(secondPupil, [&] { return writeResult(folder, "Luis Pérez"); }), 0);

    const std::vector<std::string> files = resultsFilesIn(folder);
    ASSERT_EQ(files, (std::vector<std::string>{folder + "ana-garcia.csv", folder + "luis-perez.csv"}));
    struct stat status {};
    ASSERT_EQ(::stat(files[0].c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, firstPupil);
    EXPECT_EQ(status.st_mode & 0777, 0644U) << "readable by the teacher, written by the pupil alone";

    // The teacher's account reads the folder as --informe does.
    EXPECT_EQ(asAccount(teacher, [&] {
                  const Catalogue& catalogue = exerciseCatalogue();
                  ReportReader reader(catalogue);
                  for (const std::string& path : resultsFilesIn(folder)) {
                      reader.beginFile(path);
                      std::string message;
                      if (!readResultsFile(path, reader, Language::spanish, message)) {
                          return 3;
                      }
                      reader.endFile();
                  }
                  const Report& report = reader.report();
                  const bool both = report.pupils.size() == 2 && report.pupils.at("Luis Pérez").at("logica-1").times >= 1;
                  return both && report.problems.empty() ? 0 : 4;
              }),
              0);
}

TEST(ClassFolder, APupilsNameAsAFileNameAnyFileSystemTakes)
{
    const std::pair<const char*, const char*> names[] = {
        {"Ana García López", "ana-garcia-lopez"}, {"ÁLVARO NÚÑEZ", "alvaro-nunez"}, {"  Mª José  ", "m-jose"},
        {"../../etc/passwd", "etc-passwd"},       {"", "alumno"},                   {"***", "alumno"},
        {"Luis 2º B", "luis-2-b"},                {"François Çelik", "francois-celik"},
    };
    for (const auto& [name, file] : names) {
        EXPECT_EQ(safeFileName(name), file) << name;
    }
    EXPECT_EQ(resultsPathFor("/srv/aula/", "Ana"), "/srv/aula/ana.csv");
    EXPECT_EQ(resultsPathFor("/srv/4B.csv", "Ana"), "/srv/4B.csv");
}

}  // namespace
}  // namespace torvane::testing
