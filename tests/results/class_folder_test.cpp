// A class folder that the accounts of a class share: each pupil's results
// only ever in a regular file that the pupil's own account made, named
// after the account; whatever a classmate plants under that name refused
// with one line and nothing written elsewhere; the teacher's report over the
// folder, which counts no file that one account wrote under another's name.
// The accounts are real ones, made for the test with useradd where it runs
// as root (and removed after), so that owners have names as at a school.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "app/main_menu.hpp"
#include "results/class_folder.hpp"
#include "results/report.hpp"
#include "results/results_file.hpp"
#include "results/results_line.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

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

struct Account {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Two pupils and a teacher, in a group of their own (the class's), made
// once for the suite.
class ClassAccounts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (::geteuid() != 0) {
            skipReason() = "making test accounts needs root: run as root to test a shared class folder";
            return;
        }
        if (!fs::exists("/usr/sbin/useradd") || !fs::exists("/usr/sbin/groupadd")) {
            skipReason() = "no useradd here (Debian's passwd package): the class folder's accounts cannot be made";
            return;
        }
        const std::string stem = "tv" + std::to_string(::getpid() % 100000);
        group() = stem + "g";
        if (run("/usr/sbin/groupadd " + group()) != 0) {
            skipReason() = "groupadd failed: the class folder's accounts cannot be made";
            return;
        }
        for (const char* suffix : {"a", "b", "t"}) {
            const std::string name = stem + suffix;
            if (run("/usr/sbin/useradd -M -N -g " + group() + " -s /usr/sbin/nologin " + name) != 0) {
                skipReason() = "useradd failed: the class folder's accounts cannot be made";
                return;
            }
            const passwd* entry = ::getpwnam(name.c_str());
            if (entry == nullptr) {
                skipReason() = "a test account made is not in the password database";
                return;
            }
            made().push_back({name, entry->pw_uid, entry->pw_gid});
        }
    }
    static void TearDownTestSuite()
    {
        for (const Account& account : made()) {
            run("/usr/sbin/userdel " + account.name);
        }
        if (!group().empty()) {
            run("/usr/sbin/groupdel " + group());
        }
        made().clear();
    }
    void SetUp() override
    {
        if (!skipReason().empty()) {
            GTEST_SKIP() << skipReason();
        }
        ::chmod(scratch_.path().c_str(), 0755);
    }

    static const Account& pupilA() { return made()[0]; }
    static const Account& pupilB() { return made()[1]; }
    static const Account& teacher() { return made()[2]; }

    // A folder in the scratch folder, of that mode, owned by `owner` (root
    // when none) and the class's group.
    std::string folder(const char* name, mode_t mode, const Account* owner = nullptr) const
    {
        const std::string path = scratch_.file(name);
        ::mkdir(path.c_str(), 0700);
        [[maybe_unused]] const int ignored = ::chown(path.c_str(), owner ? owner->uid : 0, teacher().gid);
        ::chmod(path.c_str(), mode);
        return path + "/";
    }

    TemporaryFolder scratch_;

private:
    static int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
    static std::vector<Account>& made()
    {
        static std::vector<Account> accounts;
        return accounts;
    }
    static std::string& skipReason()
    {
        static std::string reason;
        return reason;
    }
    static std::string& group()
    {
        static std::string name;
        return name;
    }
};

// What a piece of work done as an account ends with: its exit code and the
// text it sends back.
struct Outcome {
    int code = 99;
    std::string text;
};

// Runs `work` as the account (its group and the class's too) with a strict
// umask; `work` gets a descriptor to write its text to.
Outcome asAccount(const Account& account, const std::function<int(int)>& work)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::umask(077);
        if (::initgroups(account.name.c_str(), account.gid) != 0 || ::setgid(account.gid) != 0 ||
            ::setuid(account.uid) != 0) {
            ::_exit(90);
        }
        ::_exit(work(channel[1]));
    }
    ::close(channel[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t got = 0; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        outcome.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    return outcome;
}

void send(int out, const std::string& text) { [[maybe_unused]] const auto ignored = ::write(out, text.data(), text.size()); }

// What the program does with a pupil's result in a class folder: its file
// checked at the start, made once it starts, one line appended.
int writeResult(const std::string& folder, const std::string& pupil, int out)
{
    std::string message;
    std::optional<ResultsFile> file = ResultsFile::open(resultsPathFor(folder, pupil), Language::spanish, message, true);
    if (!file) {
        send(out, message);
        return 1;
    }
    if (!file->create()) {
        send(out, file->problem());
        return 2;
    }
    file->setPupil(pupil);
    const bool written = file->append(dominoes());
    return written && file->close() == 0 ? 0 : 3;
}

// Every file under a folder, with its kind, owner, size and bytes: what
// "nothing written elsewhere" is checked against.
std::map<std::string, std::string> everythingUnder(const fs::path& root)
{
    std::map<std::string, std::string> seen;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string what = std::to_string(status.st_mode) + " " + std::to_string(status.st_uid) + " " +
                           std::to_string(status.st_nlink) + " " + std::to_string(status.st_size);
        if (S_ISREG(status.st_mode)) {
            what += " " + contentsOf(entry.path().string());
        }
        seen[entry.path().string()] = what;
    }
    return seen;
}

TEST_F(ClassAccounts, EveryPupilsAccountWritesItsOwnFileAndTheTeacherReadsThemAll)
{
    const std::string aula = folder("4B", 01777);
    EXPECT_EQ(asAccount(pupilA(), [&](int out) { return writeResult(aula, "Ana García", out); }).code, 0);
    EXPECT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); }).code, 0);
    // The second pupil again, on the same account: the same file, one line more.
    EXPECT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); }).code, 0);

    const std::string anasFile = aula + pupilA().name + "-ana-garcia.csv";
    const std::string bsFile = aula + pupilB().name + ".csv";
    const FolderListing listing = resultsFilesIn(aula, Language::spanish);
    ASSERT_EQ(listing.files, (std::vector<std::string>{anasFile, bsFile}));
    EXPECT_EQ(listing.problems, std::vector<std::string>{});
    struct stat status {};
    ASSERT_EQ(::stat(anasFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, pupilA().uid);
    EXPECT_EQ(status.st_mode & 0777, 0644U) << "readable by the teacher, written by the pupil alone";

    // The teacher's account reads the folder as --informe does.
    const Outcome read = asAccount(teacher(), [&](int out) {
        const Catalogue& catalogue = exerciseCatalogue();
        ReportReader reader(catalogue);
        for (const std::string& path : resultsFilesIn(aula, Language::spanish).files) {
            reader.beginFile(path);
            std::string message;
            if (!readResultsFile(path, reader, Language::spanish, message, true)) {
                send(out, message);
                return 3;
            }
            reader.endFile();
        }
        const Report& report = reader.report();
        const bool both = report.pupils.size() == 2 && report.pupils.at(pupilB().name).at("logica-1").times >= 1 &&
                          report.pupils.count("Ana García") == 1;
        return both && report.problems.empty() ? 0 : 4;
    });
    EXPECT_EQ(read.code, 0) << read.text;
}

// Whatever a classmate (or anyone) has put where the pupil's file goes, the
// pupil is refused at the start with one line that says what is wrong and
// to tell the teacher, and nothing anywhere is written.
TEST_F(ClassAccounts, AnythingButThePupilsOwnFileIsRefusedAndNothingIsWrittenElsewhere)
{
    const std::string homeA = folder("casa-a", 0755, &pupilA());
    const std::string homeB = folder("casa-b", 0755, &pupilB());
    const std::string bashrc = homeB + ".bashrc";
    std::ofstream(bashrc) << "# los ajustes de la consola\n";
    [[maybe_unused]] int ignored = ::chown(bashrc.c_str(), pupilB().uid, pupilB().gid);
    const std::string own = homeA + "propio.csv";
    std::ofstream(own) << "de la cuenta a\n";
    ignored = ::chown(own.c_str(), pupilA().uid, pupilA().gid);
    ::chmod(own.c_str(), 0666);

    const auto asA = [&](const std::function<int()>& work) {
        return asAccount(pupilA(), [&](int) { return work(); }).code;
    };
    int reader = -1;  // a FIFO's reader, kept open through the pupil's try
    struct Case {
        const char* what;
        mode_t folderMode;
        // Makes what is there; `file` is where the pupil's goes.
        std::function<void(const std::string& file)> plant;
        const char* refusal;
    };
    const Case cases[] = {
        {"a classmate's file made before the pupil's first run", 01777,
         [&](const std::string& file) {
             EXPECT_EQ(asA([&] {
                           const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                           return fd >= 0 && ::fchmod(fd, 0666) == 0 ? 0 : 1;
                       }),
                       0);
         },
         "no es tuyo"},
        {"a FIFO that nobody reads", 01777,
         [&](const std::string& file) { EXPECT_EQ(asA([&] { return ::mkfifo(file.c_str(), 0666); }), 0); },
         "no es un fichero, es una tubería"},
        {"a FIFO that a classmate reads", 01777,
         [&](const std::string& file) {
             EXPECT_EQ(asA([&] { return ::mkfifo(file.c_str(), 0666); }), 0);
             reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
         },
         "no es un fichero, es una tubería"},
        {"a folder", 01777, [&](const std::string& file) { EXPECT_EQ(asA([&] { return ::mkdir(file.c_str(), 0777); }), 0); },
         "no es un fichero, es una carpeta"},
        {"a link to the pupil's own file elsewhere", 01777,
         [&](const std::string& file) { EXPECT_EQ(asA([&] { return ::symlink(bashrc.c_str(), file.c_str()); }), 0); },
         "no es un fichero, es un enlace"},
        {"a link to a classmate's file", 01777,
         [&](const std::string& file) { EXPECT_EQ(asA([&] { return ::symlink(own.c_str(), file.c_str()); }), 0); },
         "no es un fichero, es un enlace"},
        // Made by root: whether an account may link another's file is the
        // kernel's setting (protected_hardlinks), and the refusal must not
        // depend on it.
        {"a hard link to the pupil's own file elsewhere", 01777,
         [&](const std::string& file) { EXPECT_EQ(::link(bashrc.c_str(), file.c_str()), 0); },
         "está enlazado con otro fichero"},
        {"a file owned by another account", 01777,
         [&](const std::string& file) {
             std::ofstream(file) << "";
             EXPECT_EQ(::chown(file.c_str(), pupilA().uid, pupilA().gid), 0);
             ::chmod(file.c_str(), 0644);
         },
         "no es tuyo"},
        // Without the sticky bit a classmate may remove the pupil's own file
        // and put one of their own, or a link, in its place.
        {"the setgid folder without the sticky bit: the file put back by a classmate", 02770,
         [&](const std::string& file) {
             EXPECT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(fs::path(file).parent_path().string() + "/", pupilB().name, out); }).code, 0);
             EXPECT_EQ(asA([&] {
                           if (::unlink(file.c_str()) != 0) {
                               return 1;
                           }
                           const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                           return fd >= 0 && ::fchmod(fd, 0666) == 0 ? 0 : 2;
                       }),
                       0);
         },
         "no es tuyo"},
        {"the setgid folder without the sticky bit: a link put in the file's place", 02770,
         [&](const std::string& file) {
             EXPECT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(fs::path(file).parent_path().string() + "/", pupilB().name, out); }).code, 0);
             EXPECT_EQ(asA([&] {
                           return ::rename(file.c_str(), (file + ".viejo").c_str()) == 0 &&
                                          ::symlink(bashrc.c_str(), file.c_str()) == 0
                                      ? 0
                                      : 1;
                       }),
                       0);
         },
         "no es un fichero, es un enlace"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string aula = folder(("aula-" + std::to_string(++number)).c_str(), c.folderMode);
        const std::string file = aula + pupilB().name + ".csv";
        c.plant(file);
        const std::map<std::string, std::string> before = everythingUnder(scratch_.path());
        const Outcome outcome = asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); });
        EXPECT_EQ(outcome.code, 1) << outcome.text;
        EXPECT_EQ(outcome.text, "torvane2: «" + file + "» " + c.refusal + ": avisa a tu profesor");
        EXPECT_EQ(everythingUnder(scratch_.path()), before) << "nothing is written anywhere";
        if (reader >= 0) {
            ::close(reader);
            reader = -1;
        }
    }
    EXPECT_EQ(contentsOf(bashrc), "# los ajustes de la consola\n");
    EXPECT_EQ(contentsOf(own), "de la cuenta a\n");
}

// A classmate who holds the lock of the pupil's file (a read-only
// descriptor is enough) stops none of the pupil's lines.
TEST_F(ClassAccounts, AClassmatesLockNeverStopsThePupilsLines)
{
    const std::string aula = folder("4B", 01777);
    ASSERT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); }).code, 0);
    const std::string file = aula + pupilB().name + ".csv";
    int holding[2];
    int release[2];
    ASSERT_EQ(::pipe(holding), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        if (::setgid(pupilA().gid) != 0 || ::setuid(pupilA().uid) != 0) {
            ::_exit(90);
        }
        const int fd = ::open(file.c_str(), O_RDONLY);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        [[maybe_unused]] auto ignored = ::write(holding[1], held ? "1" : "0", 1);
        char go = 0;
        ignored = ::read(release[0], &go, 1);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(holding[0], &held, 1), 1);
    ASSERT_EQ(held, '1') << "the classmate could not take the lock";
    for (int run = 0; run < 2; ++run) {
        const Outcome outcome = asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); });
        EXPECT_EQ(outcome.code, 0) << outcome.text;
    }
    [[maybe_unused]] const auto ignored = ::write(release[1], "x", 1);
    ::waitpid(holder, nullptr, 0);
    for (const int fd : {holding[0], holding[1], release[0], release[1]}) {
        ::close(fd);
    }
    EXPECT_EQ(linesOf(contentsOf(file)).size(), 4U) << "the header and all three lines";
}

// Names that fold alike on two accounts are two files, one each.
TEST_F(ClassAccounts, NamesThatFoldAlikeOnTwoAccountsAreTwoFiles)
{
    const std::string aula = folder("4B", 01777);
    EXPECT_EQ(asAccount(pupilA(), [&](int out) { return writeResult(aula, "Ana", out); }).code, 0);
    const Outcome second = asAccount(pupilB(), [&](int out) { return writeResult(aula, "Ána", out); });
    EXPECT_EQ(second.code, 0) << second.text;
    struct stat status {};
    ASSERT_EQ(::stat((aula + pupilA().name + "-ana.csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, pupilA().uid);
    ASSERT_EQ(::stat((aula + pupilB().name + "-ana.csv").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, pupilB().uid);
}

// The teacher's side counts only the files whose names carry the account
// that owns them (or, of the older naming, whose owner's name is the file's
// name), and names every file it leaves out, and why.
TEST_F(ClassAccounts, TheReportNamesAndLeavesOutWhatAnotherAccountWroteUnderAClassmatesName)
{
    const std::string aula = folder("4B", 01777);
    ASSERT_EQ(asAccount(pupilA(), [&](int out) { return writeResult(aula, pupilA().name, out); }).code, 0);
    ASSERT_EQ(asAccount(pupilA(), [&](int out) { return writeResult(aula, "Luis", out); }).code, 0);
    ASSERT_EQ(asAccount(pupilB(), [&](int out) { return writeResult(aula, pupilB().name, out); }).code, 0);
    const std::string ownA = aula + pupilA().name + ".csv";
    const std::string line = linesOf(contentsOf(ownA)).at(1);
    // The first pupil forges the second's file under its new name and under
    // an older one, and links a third name to it.
    const std::string forgedNew = aula + pupilB().name + "-luis.csv";
    const std::string forgedOld = aula + "luis-perez.csv";
    const std::string linked = aula + "enlace.csv";
    ASSERT_EQ(asAccount(pupilA(), [&](int) {
                  std::ofstream(forgedNew) << ResultsFile::header << line << "\n";
                  std::ofstream(forgedOld) << ResultsFile::header << line << "\n";
                  ::chmod(forgedNew.c_str(), 0644);
                  ::chmod(forgedOld.c_str(), 0644);
                  return ::symlink(ownA.c_str(), linked.c_str());
              }).code,
              0);
    // An empty file: a lesson that ended before any score.
    ASSERT_EQ(asAccount(pupilB(), [&](int) { return ::close(::creat((aula + pupilB().name + "-x.csv").c_str(), 0644)); }).code, 0);

    const Outcome read = asAccount(teacher(), [&](int out) {
        const FolderListing listing = resultsFilesIn(aula, Language::spanish);
        for (const std::string& path : listing.files) {
            send(out, "lee " + path + "\n");
        }
        for (const std::string& problem : listing.problems) {
            send(out, problem + "\n");
        }
        // A file swapped after the listing is checked again as it is read.
        ReportReader reader(exerciseCatalogue());
        std::string message;
        reader.beginFile(forgedOld);
        if (readResultsFile(forgedOld, reader, Language::spanish, message, true)) {
            return 1;
        }
        send(out, message + "\n");
        return 0;
    });
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.text, "lee " + aula + pupilA().name + "-luis.csv\n" + "lee " + ownA + "\n" + "lee " + aula +
                             pupilB().name + ".csv\n" + aula + "enlace.csv: es un enlace, no un fichero de resultados\n" +
                             aula + "luis-perez.csv: escrito por otra cuenta (" + pupilA().name +
                             "); no se ha contado\n" + forgedNew + ": escrito por otra cuenta (" + pupilA().name +
                             "); no se ha contado\n" + aula + ": 1 fichero vacío (sin resultados) no se ha leído\n" +
                             "torvane2: " + forgedOld + ": escrito por otra cuenta (" + pupilA().name +
                             "); no se ha contado\n");
}

// A hand-in folder that pupils may only write into, of the teacher's, with a
// default access list for the teacher, as the README's recipe makes it: the
// teacher reads every pupil's file, and no classmate reads another's.
TEST_F(ClassAccounts, InAHandInFolderOnlyTheTeacherReadsThePupilsFiles)
{
    if (!fs::exists("/usr/bin/setfacl")) {
        GTEST_SKIP() << "no setfacl here (Debian's acl package): the hand-in folder's access list cannot be set";
    }
    for (const mode_t mode : {01733, 03730}) {
        SCOPED_TRACE(mode);
        const std::string aula = folder(mode == 01733 ? "entrega-1733" : "entrega-3730", mode, &teacher());
        const std::string setfacl = "/usr/bin/setfacl -d -m u:" + teacher().name + ":r " + aula + " 2>/dev/null";
        if (std::system(setfacl.c_str()) != 0) {
            GTEST_SKIP() << "this file system takes no access lists";
        }
        const Outcome wrote = asAccount(pupilA(), [&](int out) { return writeResult(aula, pupilA().name, out); });
        ASSERT_EQ(wrote.code, 0) << wrote.text;
        const std::string file = aula + pupilA().name + ".csv";
        const auto opens = [&](const Account& who) {
            return asAccount(who, [&](int) {
                       const int fd = ::open(file.c_str(), O_RDONLY);
                       return fd >= 0 ? 0 : 1;
                   }).code == 0;
        };
        EXPECT_TRUE(opens(teacher()));
        EXPECT_FALSE(opens(pupilB()));
        // And the pupil goes on writing to it.
        EXPECT_EQ(asAccount(pupilA(), [&](int out) { return writeResult(aula, pupilA().name, out); }).code, 0);
        EXPECT_EQ(linesOf(contentsOf(file)).size(), 3U);
    }
}

// What needs no other account is refused the same way under any account:
// the opener follows no link, waits on no pipe and writes into no file with
// another name.
TEST(ClassFolder, RefusesWhatIsNotTheAccountsOwnRegularFileUnderAnyAccount)
{
    TemporaryFolder scratch;
    const std::string aula = scratch.file("aula") + "/";
    fs::create_directories(aula);
    const std::string elsewhere = scratch.file("propio.txt");
    std::ofstream(elsewhere) << "mío\n";
    const std::string file = resultsPathFor(aula, "");
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* refusal;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ::mkfifo(file.c_str(), 0600); }, "no es un fichero, es una tubería"},
        {"a folder", [&] { fs::create_directory(file); }, "no es un fichero, es una carpeta"},
        {"a link to one's own file", [&] { fs::create_symlink(elsewhere, file); }, "no es un fichero, es un enlace"},
        {"a link to nothing", [&] { fs::create_symlink(scratch.file("nada.csv"), file); }, "no es un fichero, es un enlace"},
        {"a hard link to one's own file", [&] { fs::create_hard_link(elsewhere, file); },
         "está enlazado con otro fichero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.plant();
        const std::map<std::string, std::string> before = everythingUnder(scratch.path());
        for (const bool create : {false, true}) {
            int fd = -1;
            std::string message;
            EXPECT_EQ(openOwnFile(file, create, Language::spanish, fd, message), OwnFile::refused);
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(message, "torvane2: «" + file + "» " + c.refusal + ": avisa a tu profesor");
        }
        EXPECT_EQ(everythingUnder(scratch.path()), before);
    }
    EXPECT_EQ(contentsOf(elsewhere), "mío\n");
    EXPECT_FALSE(fs::exists(scratch.file("nada.csv")));

    // In English where the locale is.
    fs::remove_all(file);
    ::mkfifo(file.c_str(), 0600);
    int fd = -1;
    std::string message;
    EXPECT_EQ(openOwnFile(file, true, Language::english, fd, message), OwnFile::refused);
    EXPECT_EQ(message, "torvane2: '" + file + "' is not a file, it is a pipe: tell your teacher");
}

TEST(ClassFolder, FileNamesCarryTheAccountAndThePupilOnlyWhereTheyDiffer)
{
    struct Case {
        const char* account;
        const char* pupil;
        const char* file;
    };
    for (const Case& c : {
             Case{"ana", "", "ana.csv"},
             Case{"ana", "Ana", "ana.csv"},
             Case{"ana.garcia", "Ana García", "ana.garcia.csv"},
             Case{"agarcia", "Ana García", "agarcia-ana-garcia.csv"},
             Case{"pc04", "../../etc/passwd", "pc04-etc-passwd.csv"},
             Case{"pc04", "***", "pc04-alumno.csv"},
         }) {
        EXPECT_EQ(classFileName(c.account, c.pupil), c.file) << c.account << " " << c.pupil;
    }
    EXPECT_EQ(resultsPathFor("/srv/aula/", "ana", "Ana"), "/srv/aula/ana.csv");
    EXPECT_EQ(resultsPathFor("/srv/aula/", "luis", "Ana"), "/srv/aula/luis-ana.csv");
    EXPECT_EQ(resultsPathFor("/srv/4B.csv", "luis", "Ana"), "/srv/4B.csv");

    struct Naming {
        const char* file;
        const char* account;
        bool carries;
    };
    for (const Naming& n : {
             Naming{"ana.csv", "ana", true},
             Naming{"ana-luis.csv", "ana", true},
             Naming{"ana-.csv", "ana", false},
             Naming{"anab.csv", "ana", false},
             Naming{"ana.csv.txt", "ana", false},
             Naming{"luis-ana.csv", "ana", false},
             Naming{"ana.csv", "an", false},
         }) {
        EXPECT_EQ(nameCarriesAccount(n.file, n.account), n.carries) << n.file << " " << n.account;
    }
    // An account whose login name is no plain file name is named by its number.
    EXPECT_EQ(accountFilePart(::getuid()).empty(), false);
}

// A configuration's "resultados = /srv/aula/4B", with the share not there
// this morning, is the class's folder, as it is once the share is back;
// only what is there already, or a results file's name, is taken as it is.
TEST(ClassFolder, AConfiguredFolderWithoutItsFinalSlashIsAFolderEvenWhileItIsAway)
{
    TemporaryFolder scratch;
    const std::string base = scratch.path().string();
    std::filesystem::create_directory(base + "/carpeta");
    std::ofstream(base + "/fichero");
    std::filesystem::create_symlink(base + "/ninguno", base + "/enlace");
    struct Case {
        std::string configured;
        std::string taken;
    };
    for (const Case& c : {
             Case{base + "/4B", base + "/4B/"},                        // away: the class's folder
             Case{base + "/red/aula/4B", base + "/red/aula/4B/"},      // the share's whole path away
             Case{base + "/4B/", base + "/4B/"},                       // said as a folder
             Case{base + "/carpeta", base + "/carpeta"},               // there: a folder already
             Case{base + "/notas.csv", base + "/notas.csv"},           // a results file to be made
             Case{base + "/NOTAS.CSV", base + "/NOTAS.CSV"},
             Case{base + "/fichero", base + "/fichero"},               // a file there: a file
             Case{base + "/enlace", base + "/enlace"},                 // a link is no folder (refused later)
             Case{"", ""},
         }) {
        EXPECT_EQ(configuredResultsTarget(c.configured), c.taken) << c.configured;
    }
    EXPECT_TRUE(isClassFolder(configuredResultsTarget(base + "/4B")));
    EXPECT_FALSE(isClassFolder(configuredResultsTarget(base + "/fichero")));
    EXPECT_FALSE(isClassFolder(configuredResultsTarget(base + "/notas.csv")));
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
}

// A class folder of 20 000 empty files and a class's real ones: the empty
// ones are left out and counted in one line, every real pupil is read.
TEST(ClassFolderListing, LeavesOutEmptyFilesAndSaysHowMany)
{
    TemporaryFolder scratch;
    const std::string aula = scratch.path().string() + "/";
    for (int i = 0; i < 20'000; ++i) {
        std::ofstream(aula + "vacio-" + std::to_string(i) + ".csv");
    }
    std::vector<std::string> pupils;
    for (int i = 0; i < 21; ++i) {
        // The test's own account writes them, as the teacher's copies.
        pupils.push_back(aula + "alumno-" + std::to_string(100 + i) + ".csv");
        std::ofstream(pupils.back()) << ResultsFile::header;
    }
    const FolderListing listing = resultsFilesIn(aula, Language::spanish);
    EXPECT_EQ(listing.files, pupils);
    EXPECT_EQ(listing.problems,
              std::vector<std::string>{aula + ": 20 000 ficheros vacíos (sin resultados) no se han leído"});
}

// Past 10 000 results files the rest are counted, by name, and said; past
// 100 files left out, the rest of them are counted in one line.
TEST(ClassFolderListing, SaysEveryLimitItReaches)
{
    TemporaryFolder scratch;
    const std::string aula = scratch.path().string() + "/";
    for (int i = 0; i < 10'003; ++i) {
        std::ofstream(aula + "f" + std::to_string(100'000 + i) + ".csv") << "x";
    }
    for (int i = 0; i < 102; ++i) {
        ::mkfifo((aula + "t" + std::to_string(100 + i) + ".csv").c_str(), 0600);
    }
    const FolderListing listing = resultsFilesIn(aula, Language::spanish);
    ASSERT_EQ(listing.files.size(), 10'000U);
    EXPECT_EQ(listing.files.back(), aula + "f109999.csv");
    ASSERT_EQ(listing.problems.size(), 102U);
    EXPECT_EQ(listing.problems[0], aula + "t100.csv: es una tubería, no un fichero de resultados");
    EXPECT_EQ(listing.problems[100], aula + ": 2 ficheros más dejados fuera, como los de arriba");
    EXPECT_EQ(listing.problems[101], aula + ": 3 ficheros de resultados no se han leído: se leen como mucho 10 000 "
                                            "de una carpeta, por orden de nombre");
}

// Results kept on this computer while the class folder was away are handed
// over on a start where it is back: a hand-over cut half way (lines given,
// the kept file not yet removed) is done again, and the lines given twice
// are counted once by the report.
TEST(ClassFolderHandOver, FinishesAHandOverCutHalfWayAndItsLinesCountOnce)
{
    TemporaryFolder scratch;
    const std::string local = scratch.file("guardados");
    const std::string aula = scratch.file("aula") + "/";
    fs::create_directories(local);
    fs::create_directories(aula);
    const std::string name = accountFilePart(::getuid()) + ".csv";
    std::vector<std::string> lines;
    for (int i = 0; i < 4; ++i) {
        lines.push_back(resultLine(dominoes(), 1'767'000'000 + 60 * i, "Ana"));
    }
    std::ofstream(local + "/" + name) << ResultsFile::header << lines[0] << lines[1] << lines[2]
                                      << lines[3].substr(0, lines[3].size() - 1);  // its last line cut
    std::ofstream(aula + name) << ResultsFile::header << lines[0] << lines[1];
    std::ofstream(local + "/otra-cuenta.csv") << ResultsFile::header << lines[0];

    EXPECT_EQ(handOverKeptResults(local, aula, Language::spanish), std::vector<std::string>{});
    EXPECT_EQ(contentsOf(aula + name),
              std::string(ResultsFile::header) + lines[0] + lines[1] + lines[0] + lines[1] + lines[2] + lines[3]);
    EXPECT_FALSE(fs::exists(local + "/" + name));
    EXPECT_TRUE(fs::exists(local + "/otra-cuenta.csv")) << "only this account's files are handed over";
    EXPECT_FALSE(fs::exists(aula + "otra-cuenta.csv"));

    const Catalogue& catalogue = exerciseCatalogue();
    ReportReader reader(catalogue);
    std::string message;
    reader.beginFile(aula + name);
    ASSERT_TRUE(readResultsFile(aula + name, reader, Language::spanish, message, true)) << message;
    reader.endFile();
    EXPECT_EQ(reader.report().pupils.at("Ana").at("logica-1").times, 4);
    EXPECT_EQ(reader.report().repeatedLines, 2);

    // Where the class folder's file is refused, the kept one stays for
    // another day, and that is said.
    std::ofstream(local + "/" + name) << ResultsFile::header << lines[0];
    fs::remove(aula + name);
    fs::create_symlink(scratch.file("otro-sitio.csv"), aula + name);
    EXPECT_EQ(handOverKeptResults(local, aula, Language::spanish),
              std::vector<std::string>{"torvane2: «" + aula + name + "» no es un fichero, es un enlace: avisa a tu profesor"});
    EXPECT_TRUE(fs::exists(local + "/" + name));
    EXPECT_FALSE(fs::exists(scratch.file("otro-sitio.csv")));
}

// Results kept over many days are handed over in pieces of whole lines,
// every line once and in order, however the pieces fall.
TEST(ClassFolderHandOver, HandsOverAKeptFileOfManyLinesWhole)
{
    TemporaryFolder scratch;
    const std::string local = scratch.file("guardados");
    const std::string aula = scratch.file("aula") + "/";
    fs::create_directories(local);
    fs::create_directories(aula);
    const std::string name = accountFilePart(::getuid()) + "-ana.csv";
    std::string lines;
    for (int i = 0; lines.size() < 3 * 1024 * 1024 + 77; ++i) {
        lines += resultLine(dominoes(), 1'767'000'000 + i, "Ana");
    }
    std::ofstream(local + "/" + name) << ResultsFile::header << lines;
    EXPECT_EQ(handOverKeptResults(local, aula, Language::spanish), std::vector<std::string>{});
    EXPECT_EQ(contentsOf(aula + name), std::string(ResultsFile::header) + lines);
    EXPECT_FALSE(fs::exists(local + "/" + name));
}

TEST(ClassFolderHandOver, KeepsResultsInThePupilsOwnDataFolder)
{
    EXPECT_EQ(localResultsFolder("/datos", "/home/ana"), "/datos/torvane2");
    EXPECT_EQ(localResultsFolder(nullptr, "/home/ana"), "/home/ana/.local/share/torvane2");
    EXPECT_EQ(localResultsFolder("relativa", "/home/ana"), "/home/ana/.local/share/torvane2");
    EXPECT_EQ(localResultsFolder(nullptr, nullptr), "");
    TemporaryFolder scratch;
    const std::string folder = scratch.file("a/b/torvane2");
    ASSERT_TRUE(makeLocalFolder(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(classFolderMayComeBack(ENOENT));
    EXPECT_FALSE(classFolderMayComeBack(ENOSPC));
}

}  // namespace
}  // namespace torvane::testing
