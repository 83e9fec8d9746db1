// The pair lists (core/pair_list.h) that stand in this run, and the gate
// that says which files may be written meanwhile.
//
// A list stands when it cannot be settled yet: one this process wrote and
// keeps after a rename failed; one start-up took but could not finish (a
// rename or its removal failed); one another program held when the game
// read its saves, one the game could not read then, or one whose new copies
// could not be told about then. What a standing list names is never removed.
//
// The game's reads of a list's files go through its new copies while it is
// whole, so a write made from them may settle the list first and go on. A
// list whose new copies the game did not read through (it stood when the
// saves were read, or could not show its copies at a later read), or whose
// copies it read through and then lost sight of before a write, keeps every
// file it may name unwritten to the end of the run, whatever happens to it
// meanwhile: settling it then would put its copies in place under a write
// made from the old files. The next start settles it. A file never goes
// back to older content.
#pragma once

#include <string>
#include <vector>

namespace fileio {

struct SettleReport;

// How a list came to stand.
enum class Standing {
    MadeHere,        // this process wrote it, and a rename failed
    TakenAtStart,    // start-up locked it but could not finish it; reads go through its new copies
    // To the end of the run:
    Held,            // another program held it when the game read its saves
    Unreadable,      // the game could not open it then
    NotReadThrough,  // its new copies could not be told about (then, or at a later read)
};

// Keeps a list this process wrote whose save is not finished: open and
// locked while this process runs, settled before a file it names is written
// again. copies: the descriptors of its new copies that wait, locked (a start
// of another game leaves them to this one while it runs); closed once the
// list is settled.
void KeepPairList(const std::string& list, int fd, std::vector<int> copies);

// Keeps a list start-up found and could not settle (how: any but MadeHere),
// open on fd (-1 when it could not be opened); saveNames are the files it may
// put in place, why what held it back.
void KeepFoundPairList(const std::string& list, int fd, Standing how, std::vector<std::string> saveNames,
                       const std::string& why = {});

// Whether a list stands in this run already.
bool IsKept(const std::string& list);

// Adds to *report the temporary files the lists standing in folder name.
void SpareWhatStands(const std::string& folder, SettleReport* report);

// The file that holds path's content as the saves stand: the new copy a
// standing list has yet to put in place over it, or path itself. What the
// game reads is then what its next write must build on. May freeze a list:
// one start-up took whose copies cannot be read through now stands to the
// end of the run from this read on (the game builds on the old file).
std::string CurrentCopyOf(const std::string& path);

// Before path is written: every standing list that may name it is settled.
// False with *why set (what stands in the way, and what the player can do)
// when one still stands or must stand to the end of the run: path must not
// be written now.
bool SettleKeptPairLists(const std::string& path, std::string* why);

}  // namespace fileio
