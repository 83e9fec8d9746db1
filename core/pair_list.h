// The list of the new files of a save whose files must change together (the
// suspend save and the ranking), "<first file>.orbalune-pair-<process>",
// beside the first file; its lines are in core/pair_list_text.h.
//
// Whether the list's maker still runs is told by a lock, never by the number
// in its name (a number is soon some other process's, and means nothing after
// a reboot): the maker locks the list, under a temporary file's name, before
// its first byte, and gives it its own name only once it is whole, so no game
// ever sees a running maker's list unlocked or unfinished. The lock lasts
// until the list is gone or the process ends, and dies with its process. A
// list nobody holds is settled by whoever finds it.
//
// A list that cannot be settled yet stands: one this process keeps (a rename
// failed, or whether a copy is whole cannot be told for now), one another
// program holds, one the game may not read. While a list stands, no file it
// may name is written (the write is skipped, with a line saying why): each
// write first tries to settle it, so nothing from its older save can ever
// land over a newer file. What a standing list names is never removed. A
// complete list is put in place whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace fileio {

struct Replacement;

// The names as a line says them: "a, b and c", the first eight and how many
// more (last joins the last two).
std::string JoinNames(const std::vector<std::string>& names, const char* last);

// Creates the list for the prepared files, locked, flushed with its folder,
// with the permissions the files share. Its descriptor, or -1 with *why set
// (errno's text) and nothing left behind.
int WritePairList(const std::string& list, const std::vector<Replacement>& prepared, std::string* why);
// Removes a list whose files are all in place, and lets its lock go (a list
// that cannot be removed is kept instead).
void RemovePairList(const std::string& list, int fd);
// Keeps a list whose save is not finished: open and locked while this
// process runs, settled before a file it names is written again.
void KeepPairList(const std::string& list, int fd);

// What start-up did with the lists of a folder, for its one line, and what
// the lists it left standing name.
struct SettleReport {
    std::vector<std::string> finished;  // files whose new copies it put in place
    std::vector<std::string> removed;   // files it removed
    std::vector<std::string> spared;    // temporary files a list left standing names
    bool spareAll = false;              // a standing list cannot be read: no save's temporary file may go
};

// Start-up, for the lists among a folder's entries of the save files named:
// each one nobody holds is finished (a complete list whose new copies are
// all there or in place) or undone (one cut off before its end; one with a
// copy missing or damaged, a line it cannot read or an entry it cannot
// resolve: a line says which file is new and which old). One held by another
// program, one that cannot be read, one whose copies cannot be told for now
// and one whose renames fail stand, each with a line. Something under a
// list's name that is no small regular file names nothing: a line says to
// remove it.
void SettleLeftPairLists(const std::string& folder, const std::vector<std::string>& entries,
                         const std::vector<std::string>& saveNames, SettleReport* report);

// The file that holds path's content as the saves stand: the new copy a
// list this process keeps has yet to put in place over it, or path itself.
// What the game reads is then what its next write must build on.
std::string CurrentCopyOf(const std::string& path);

// Before path is written: every standing list that may name it is settled
// (one another program held, or the game could not read, is taken first if
// it now can be). False with *why set (what stands in the way, and what the
// player can do) when one still stands: path must not be written now.
bool SettleKeptPairLists(const std::string& path, std::string* why);

}  // namespace fileio
