// The list of the new files of a save whose files must change together (the
// suspend save and the ranking), "<first file>.orbalune-pair-<process>",
// beside the first file:
//   orbalune save pair
//   <file> TAB <temporary file> TAB <size> TAB <CRC-32, 8 hex digits>
//   ... one line per file ...
//   end
// A new copy is known by its content, never by where it lies: once it is
// renamed, "its file holds these bytes" tells "in place" from "missing", in a
// copied folder or after a remount as well (inode numbers change there).
// Lists of older versions read as they always did: a third field
// "<device>:<inode>" is compared with the file, and with no third field a
// missing copy counts as renamed.
//
// Whether the list's maker still runs is told by a lock, never by the number
// in its name (a number is soon some other process's, and means nothing after
// a reboot): the maker locks the list, under a temporary file's name, before
// its first byte, and gives it its own name only once it is whole, so no game
// ever sees a running maker's list unlocked or unfinished. The lock lasts
// until the list is gone or the process ends, and dies with its process. A
// list nobody holds is settled by whoever finds it. A list this process keeps
// (a rename failed) stays open and locked, is known in memory, and is settled
// before any file it names is written again; while its renames still fail it
// stays, for the next start, and that write waits. What a list left standing
// names is never removed.
#pragma once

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

// What start-up did with the lists of a folder, for its one line, and what
// the lists it left standing name.
struct SettleReport {
    std::vector<std::string> finished;  // files whose new copies it put in place
    std::vector<std::string> removed;   // files it removed
    std::vector<std::string> spared;    // temporary files a list left standing names
    bool spareAll = false;              // a list could not be read: no save's temporary file may go
};

// Start-up, for the lists among a folder's entries of the save files named:
// each one nobody holds is finished (a complete list whose new copies are
// all there or in place; only the named save files are put in place) or
// undone (one cut off before its end, or with a copy missing or damaged: a
// line says which). One held by a running game, one that cannot be read, and
// one whose renames fail (kept, with a line) are left standing. A list that
// is not a small regular file is left alone with a line.
void SettleLeftPairLists(const std::string& folder, const std::vector<std::string>& entries,
                         const std::vector<std::string>& saveNames, SettleReport* report);

// The file that holds path's content as the saves stand: the new copy a
// list this process keeps has yet to put in place over it, or path itself.
// What the game reads is then what its next write must build on.
std::string CurrentCopyOf(const std::string& path);

// Before path is written: every list this process keeps that names it is
// finished, or undone when a copy is missing or damaged. False with *why set
// when one stays (its renames still fail, or it cannot be removed): it is
// kept, and path must not be written now.
bool SettleKeptPairLists(const std::string& path, std::string* why);

}  // namespace fileio
