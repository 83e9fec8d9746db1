// One list of the new files of a save whose files must change together (the
// suspend save and the ranking), "<first file>.orbalune-pair-<process>",
// beside the first file: writing it, and judging and settling one found
// later. Its lines are in core/pair_list_text.h; the lists that stand for a
// whole run, and which files may be written meanwhile, in
// core/standing_lists.h.
//
// Whether the list's maker still runs is told by a lock, never by the number
// in its name (a number is soon some other process's, and means nothing after
// a reboot): the maker locks the list, under a temporary file's name, before
// its first byte, and gives it its own name only once it is whole, so no game
// ever sees a running maker's list unlocked or unfinished. The lock lasts
// until the list is gone or the process ends, and dies with its process. A
// list nobody holds is settled by whoever finds it. A complete list is put
// in place whole or not at all.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace fileio {

struct Replacement;

// The names as a line says them: "a, b and c", the first eight and how many
// more (last joins the last two).
std::string JoinNames(const std::vector<std::string>& names, const char* last);

// Creates the list for the prepared files, locked, flushed with its folder,
// with the permission bits the files share. Its descriptor, or -1 with *why
// set (errno's text) and nothing left behind.
int WritePairList(const std::string& list, const std::vector<Replacement>& prepared, std::string* why);
// Removes a list whose files are all in place, and lets its lock go. False
// when it cannot be removed: it stays open and locked, for the caller to
// keep (core/standing_lists.h).
bool RemovePairList(const std::string& list, int fd);

// What is found under a list's name.
enum class Found {
    Gone,        // settled by another game meanwhile
    Settle,      // nobody holds it: open and locked now
    Held,        // another program holds it: open, to be read
    Unreadable,  // a regular file the game may not open
    NotAList,    // no small regular file: no list the game wrote
};

// Opens a list another process left: without blocking, not through a link,
// only a small regular file. Where the file system takes no locks, maker
// (the number in its name) is asked instead. *why says what stands in the way.
Found OpenLeft(const std::string& path, pid_t maker, int* fd, std::string* why);

// What a list open on fd names: each file's name and its new copy's. One
// that cannot be read (fd -1 too), or has a line that names no file, may
// name any save.
struct ListNames {
    bool any = false;
    std::vector<std::string> saves;   // names in the list's folder
    std::vector<std::string> copies;  // the new copies' names
};
ListNames NamesIn(int fd);

// The new copies reads of a list's files go through while it stands: true
// when the list is whole now (complete, every file's new copy waiting or in
// place), *copies then pairing each file still waiting (made absolute) with
// its new copy. False, *why saying why, when it cannot be read, was cut off,
// cannot be put in place whole, or a copy cannot be told about for now.
bool NewCopiesOf(const std::string& list, int fd, const std::vector<std::string>& saveNames,
                 std::vector<std::pair<std::string, std::string>>* copies, std::string* why);

// What settling lists did, for start-up's one line, and what the lists it
// left standing name.
struct SettleReport {
    std::vector<std::string> finished;  // files whose new copies it put in place
    std::vector<std::string> removed;   // files it removed
    std::vector<std::string> spared;    // temporary files a list left standing names
    bool spareAll = false;              // a standing list cannot be read: no save's temporary file may go
};

// Settles a list open on fd and locked: true once it is gone, its save
// finished (a complete list whose new copies are all there or in place), or
// undone where it never came to its end or cannot be put in place whole (a
// copy missing or damaged, a line it cannot read or an entry it cannot
// resolve: a line, beginning with who, says which file is new and which
// old). False when it stands, *why saying why: it cannot be read, whether
// its copies are whole cannot be told, a rename failed (a complete list is
// never given up while its files can still be put in place), or it cannot
// be removed. Only the save files named are put in place (all, when none
// are).
bool SettlePairList(const std::string& list, int fd, const std::vector<std::string>& saveNames, const char* who,
                    SettleReport* report, std::string* why);

}  // namespace fileio
