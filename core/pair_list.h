// The list of the new files of a save whose files must change together (the
// suspend save and the ranking), "<first file>.orbalune-pair-<process>",
// beside the first file:
//   orbalune save pair
//   <file> TAB <temporary file> TAB <device>:<inode of the temporary file>
//   ... one line per file ...
//   end
// The device and inode tell "renamed" (the file now is that inode) from
// "missing" once the temporary file is gone. Lists of older versions have no
// third field; a missing temporary file of theirs counts as renamed.
//
// Whether the list's maker still runs is told by a lock, never by the number
// in its name (a number is soon some other process's, and means nothing after
// a reboot): the maker holds an exclusive flock on the list from before its
// first byte until the list is gone or the process ends, and a lock dies with
// its process. A list nobody holds is settled by whoever finds it. A list this
// process keeps (a rename failed) stays open and locked, is known in memory,
// and is settled before any file it names is written again, so nothing from
// an old save is ever renamed over a newer file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace fileio {

struct Replacement;

// The names as a line says them: "a, b and c", the first eight and how many
// more (last joins the last two).
std::string JoinNames(const std::vector<std::string>& names, const char* last);

// Creates the list for the prepared files, locked, flushed with its folder.
// Its descriptor, or -1 with *why set and nothing left behind.
int WritePairList(const std::string& list, const std::vector<Replacement>& prepared, std::string* why);
// Removes a list whose files are all in place, and lets its lock go (a list
// that cannot be removed is kept instead).
void RemovePairList(const std::string& list, int fd);
// Keeps a list whose save is not finished: open and locked while this
// process runs, settled before a file it names is written again.
void KeepPairList(const std::string& list, int fd);

// Opens a list another process left, for start-up: without blocking, not
// through a link, only a small regular file, and only one nobody holds (its
// maker gone). The descriptor, locked; -1 for a list a running game holds or
// one gone meanwhile, and for one not to be touched (a line then says why).
// Where the file system takes no locks, maker (the number in its name) is
// asked instead.
int OpenLeftPairList(const std::string& path, pid_t maker);

// What start-up did with the lists it settled, for its one line.
struct SettleReport {
    std::vector<std::string> finished;  // files whose new copies it put in place
    std::vector<std::string> removed;   // files it removed
};
// Start-up: puts in place the new files of the complete list open on fd
// (only of the save files named), or removes them when the list was cut off
// before its end or one of them is missing (a line says which). The list is
// then removed; a rename that fails keeps it (KeepPairList), with a line.
void SettleLeftPairList(const std::string& list, int fd, const std::vector<std::string>& saveNames,
                        SettleReport* report);

// Before path is written: every list this process keeps that names it is
// finished, or given up (its new files removed, a line says so) when its
// renames still fail. False with *why set when one cannot be removed.
bool SettleKeptPairLists(const std::string& path, std::string* why);

// The names of the temporary files the lists this process keeps name: never
// removed as leftovers.
std::vector<std::string> KeptTemporaries();

}  // namespace fileio
