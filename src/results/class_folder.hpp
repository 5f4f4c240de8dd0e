#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"

namespace torvane {

// A class folder: a folder that the accounts of a class share (mode 1777, a
// group's setgid folder, or a teacher's folder that pupils may only write
// into), where each pupil's results go to a file of their own. The names of
// those files and the one check that a file is the account's own live here,
// for the pupil's side and the teacher's alike.
//
// A file's name carries the account that writes it, so that names never
// collide across accounts:
//   <cuenta>.csv           the account's own pupil: no name given, or a name
//                          that comes to the same file name as the account's
//   <cuenta>-<nombre>.csv  another pupil on that account (--alumno,
//                          --pedir-nombre), <nombre> as safeFileName makes it
// where <cuenta> is accountFilePart() of the account.

// The account's part of its files' names: its login name as it stands when
// that is a plain file name (letters, digits, ".", "_" and "-", not first
// "." or "-", at most 32), else "cuenta" and the account's number.
[[nodiscard]] std::string accountFilePart(uid_t account);

// The file (its name alone) in which the account `accountPart` keeps the
// results of `pupil`; an empty pupil is the account's own.
[[nodiscard]] std::string classFileName(std::string_view accountPart, std::string_view pupil);

// Whether a class folder's file of this name may be the account's: its name
// is the account's part alone or begins with it and "-". The teacher's side
// reads no other file of the account's.
[[nodiscard]] bool nameCarriesAccount(std::string_view fileName, std::string_view accountPart);

// Whether the file is of the older naming (a pupil's name alone, "ana.csv")
// and the account that owns it is the one the name says: its login name
// comes to that file name (safeFileName).
[[nodiscard]] bool oldNameFitsAccount(std::string_view fileName, uid_t account);

// A class folder: an existing folder, or a path ending in "/".
[[nodiscard]] bool isClassFolder(const std::string& path);
// The results path that a configuration file names, as the teacher who
// wrote it means it: a folder also where it has no final "/" and nothing
// is there at the moment (a share not mounted this morning; a school's
// configuration names the class's folder, not one file for every account),
// unless its name is a results file's (".csv"); given that "/". A path
// where something is (a file, a link, a folder) is taken as it is.
[[nodiscard]] std::string configuredResultsTarget(const std::string& path);
// Where the pupil's results go: in a class folder, its file for the real
// user's account (or the account part given) and that pupil; else the path
// itself.
[[nodiscard]] std::string resultsPathFor(const std::string& path, std::string_view pupil);
[[nodiscard]] std::string resultsPathFor(const std::string& path, std::string_view accountPart,
                                         std::string_view pupil);

// Whether the teacher's side counts a class folder's file of this name
// that `owner` owns: its name carries the owner's account, or it is of the
// older naming and fits its owner, or it is the reading account's own (a
// teacher's copy). A file that one account made under another's name would
// credit a classmate with results that are not theirs: it is not counted.
[[nodiscard]] bool fileFitsOwner(std::string_view fileName, uid_t owner);

// The login name of an account for the teacher to read ("ana"), or its number.
[[nodiscard]] std::string accountLabel(uid_t account);

// What became of opening the account's own file in a class folder.
enum class OwnFile {
    opened,   // `fd` is open for appending
    missing,  // not there yet; its folder takes it (only when not asked to make it)
    refused,  // `message` says why, in one line
};

// Opens a results file in a class folder for appending, only where it is a
// regular file that the real user's account made and owns, with no other
// name (one link): the last part of the path is never followed as a link,
// and a pipe or a device is never waited on. `create`: a missing file is
// made now (never over one that appears meanwhile), readable by the teacher:
// where the folder gives its files an access list (a default ACL), that list
// alone decides who reads; otherwise the folder's group reads it in a
// setgid folder, and everyone elsewhere. Anything else is refused with one
// line that says what is wrong and to tell the teacher.
[[nodiscard]] OwnFile openOwnFile(const std::string& path, bool create, Language language, int& fd,
                                  std::string& message);

// Why a class folder cannot take files now (an error number; 0 when it can):
// it is missing, not a folder, or this account may not write into it.
[[nodiscard]] int classFolderProblem(const std::string& folder);

// Where a pupil's results wait while the class folder is away: the pupil's
// own data folder, $XDG_DATA_HOME/torvane2 (~/.local/share/torvane2 when
// that is not set); empty when neither is a full path.
[[nodiscard]] std::string localResultsFolder(const char* dataHome, const char* home);
// Makes that folder (and its parents) for this account alone where missing;
// whether it takes files now.
[[nodiscard]] bool makeLocalFolder(const std::string& folder);
// Whether a class folder's problem (classFolderProblem) is one that a share
// down for a while gives: missing, unmounted, unreachable, read-only.
[[nodiscard]] bool classFolderMayComeBack(int error);
// The line that tells the pupil, once, that the results wait here.
[[nodiscard]] std::string keptHereMessage(const std::string& classFolder, Language language);
// Hands the results that waited in `localFolder` over to the class folder,
// each file of this account's to its namesake there (made or appended to,
// as openOwnFile() allows), and removes each one handed over whole. A
// hand-over cut half way is done again on the next start: the lines it
// gives twice are counted once by the report (its repeated-run check). The
// lines to say on the way out, one for each file that could not be handed
// over.
[[nodiscard]] std::vector<std::string> handOverKeptResults(const std::string& localFolder,
                                                           const std::string& classFolder, Language language);

}  // namespace torvane
