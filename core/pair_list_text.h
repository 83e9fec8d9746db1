// What a pair list says (core/pair_list.h), line by line:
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
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fileio {

struct Replacement;

// How a line tells its new copy once the copy's name is gone.
enum class Known {
    Never,      // the first lists: a missing copy counts as renamed
    ByInode,    // "<device>:<inode>"
    ByContent,  // "<size> TAB <CRC-32>"
};

// One line of a list.
struct Entry {
    std::string save;      // a file in the list's folder
    std::string tempName;  // its new copy, beside the file the save leads to
    Known known = Known::Never;
    unsigned long long device = 0, inode = 0;
    unsigned long long size = 0;
    uint32_t crc = 0;
    size_t line = 0;  // from 1: renames go in the list's order
};

struct ListText {
    bool complete = false;   // its end line is there: the new files are the save
    size_t badLine = 0;      // a complete list's first line not as the game writes it (from 1), or 0
    size_t unknownLine = 0;  // its first line that does not even name a file and its copy, or 0
    // The lines' entries. Those of damaged lines are read as far as they go
    // (a CRLF end dropped, or only the file and its copy, as the first lists
    // gave them): enough to say which file is new and which old, never to
    // put anything in place.
    std::vector<Entry> entries;
};

// Far above what a list of the game's few files takes: a larger file in its
// place is not one of ours, and is never read into memory.
constexpr long long kMaxListBytes = 64 * 1024;

// The text of the list of the prepared files, without its end line.
std::string PairListBody(const std::vector<Replacement>& prepared);
// The end line.
std::string PairListEnd();

// The list's lines. One without its end line was cut off before its save was
// decided. In one with it, every line must read as the game writes it: one
// that does not (a bad number, CRLF ends) is noted.
ListText ParsePairList(const std::string& text);
// The list open on fd; false (errno set) when it cannot be read.
bool ReadPairList(int fd, ListText* list);

// Whether a file holds the bytes a line was saved with. A failed open or
// read is "cannot tell", never "other": a copy unreadable for a moment is
// not a damaged one.
enum class Copy { Same, Other, Gone, CannotTell };
Copy LookAt(const std::string& path, const Entry& e, int* error);

}  // namespace fileio
