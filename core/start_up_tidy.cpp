// The start-up's tidy-up after cut-off saves (TidyUpAfterCutOffSaves,
// core/file_io.h), in two steps and one line:
//   1. the pair lists (core/pair_list.h): a complete list that no running game
//      holds locked is a save to finish, every temporary file it names that
//      is still there renamed over its file; a list without its "end" line
//      never came to be a save, and its temporary files are removed. Where a
//      new copy is gone without having been renamed (its folder unavailable),
//      no longer holds what was saved, or a line cannot be read or resolved
//      (a link repointed), none is put in place that is not already, and a
//      line says which file is new and which old. A list that cannot be
//      settled yet (its renames fail, a copy cannot be read for now, another
//      program holds it, the game may not read it) stands, and the temporary
//      files it names are never removed; which files may be written meanwhile
//      is in core/standing_lists.h;
//   2. the temporary files no standing list names: each whose lock nobody
//      holds is a dead game's (core/file_replace.h), and goes;
// then one "start-up:" line says what was finished, removed, and what could
// not be removed.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/file_io.h"
#include "core/file_replace.h"
#include "core/pair_list.h"
#include "core/save_lock.h"
#include "core/standing_lists.h"
#include "platform/system.h"

namespace fileio {

namespace {

// The lists among a folder's entries of the save files named: each one
// nobody holds is settled. One held by another program, one that cannot be
// read, one whose copies cannot be told for now and one whose renames fail
// stand, each with a line. Something under a list's name that is no small
// regular file names nothing: a line says to remove it. *report then names
// the temporary files the lists left standing in folder name.
void SettleLeftPairLists(const std::string& folder, const std::vector<std::string>& entries,
                         const std::vector<std::string>& saveNames, SettleReport* report) {
    for (const std::string& name : entries) {
        for (const std::string& save : saveNames) {
            pid_t maker = 0;
            if (!IsPairListOf(name, save, &maker)) continue;
            const std::string path = folder + "/" + name;
            if (IsKept(path)) continue;  // standing already
            int fd = -1;
            std::string why;
            switch (OpenLeft(path, maker, &fd, &why)) {
                case Found::Gone: break;
                case Found::NotAList:
                    ReportError("start-up: %s %s, so it is no list of the game's and names nothing; it is left alone: "
                                "remove it",
                                name.c_str(), why.c_str());
                    break;
                case Found::Held:
                    ReportError("start-up: %s is held by another program; it is left to it, and no file it names is "
                                "written until the game ends: the next start settles it",
                                name.c_str());
                    KeepFoundPairList(path, fd, Standing::Held, saveNames);
                    break;
                case Found::Unreadable:
                    ReportError("start-up: cannot read %s: %s; it is left alone, and no save it may name is written "
                                "until the game ends: the next start settles it once the game may read it",
                                name.c_str(), why.c_str());
                    KeepFoundPairList(path, -1, Standing::Unreadable, saveNames, why);
                    break;
                case Found::Settle: {
                    if (SettlePairList(path, fd, saveNames, "start-up", report, &why)) {
                        close(fd);
                        break;
                    }
                    // Whole, with a rename or its removal failing: what the
                    // game reads of its files is what it will put in place.
                    std::vector<std::pair<std::string, std::string>> copies;
                    std::string unread;
                    if (NewCopiesOf(path, fd, saveNames, &copies, &unread)) {
                        ReportError("start-up: %s; it is kept and tried again before its files are next written, or "
                                    "at the next start",
                                    why.c_str());
                        KeepFoundPairList(path, fd, Standing::TakenAtStart, saveNames);
                    } else {
                        ReportError("start-up: %s; the cut-off save stands, and no file it names is written until the "
                                    "game ends: the next start settles it",
                                    why.c_str());
                        KeepFoundPairList(path, fd, Standing::NotReadThrough, saveNames, why);
                    }
                    break;
                }
            }
        }
    }
    SpareWhatStands(folder, report);
}

// The names whose temporary files may lie in folder: each save's own name,
// and the name of the file it leads to (a link to a file beside it puts the
// temporary files beside it too). Only folder itself is ever looked in.
std::vector<std::string> NamesWithTemporaries(const std::string& folder, const std::vector<std::string>& saveNames) {
    std::vector<std::string> names = saveNames;
    for (const std::string& save : saveNames) {
        std::string target;
        if (FollowLinks(folder + "/" + save, &target) && NameOf(target) != save) names.push_back(NameOf(target));
    }
    return names;
}

// What the temporary files of dead games came to.
struct Leftovers {
    std::vector<std::string> kept;  // could not be removed (a read-only folder)
    int error = 0;                  // why the first of them could not
};

// Removes the temporary files among entries that no standing list names and
// whose makers have ended: a running game's (locked) stays, whatever folder
// it runs in, and so does anything but a regular file.
void RemoveDeadGamesTemporaries(const std::string& folder, const std::vector<std::string>& entries,
                                const std::vector<std::string>& saveNames, SettleReport* report, Leftovers* left) {
    const std::vector<std::string> bases = NamesWithTemporaries(folder, saveNames);
    for (const std::string& name : entries) {
        if (std::find(report->spared.begin(), report->spared.end(), name) != report->spared.end()) continue;
        pid_t maker = 0;
        if (std::none_of(bases.begin(), bases.end(),
                         [&](const std::string& base) { return IsTemporaryOf(name, base, &maker); }))
            continue;
        const std::string path = folder + "/" + name;
        int fd = -1;
        if (LookAtTemporary(path, maker, &fd) != Temporary::Left) continue;
        if (unlink(path.c_str()) == 0) {
            report->removed.push_back(name);
        } else if (errno != ENOENT) {
            if (left->kept.empty()) left->error = errno;
            left->kept.push_back(name);
        }
        if (fd >= 0) close(fd);
    }
}

}  // namespace

int TidyUpAfterCutOffSaves(const std::string& folder, const std::vector<std::string>& saveNames) {
    const SavesHeld saving;
    std::vector<std::string> entries;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) entries.emplace_back(entry->d_name);
        closedir(dir);
    }
    // Pair lists first: they may put temporary files in place. A list this
    // process keeps is locked by it, and passed over like a running game's.
    SettleReport report;
    SettleLeftPairLists(folder, entries, saveNames, &report);
    // What a list left standing names is its save's (where a list cannot be
    // read, every save's temporary files may be).
    Leftovers left;
    if (!report.spareAll) RemoveDeadGamesTemporaries(folder, entries, saveNames, &report, &left);

    // Cut off: by a kill, a power cut, or a rename that failed in a game that
    // then ended.
    std::vector<std::string> parts;
    if (!report.finished.empty())
        parts.push_back("finished the cut-off save of " + JoinNames(report.finished, " and "));
    if (!report.removed.empty()) parts.push_back("removed what cut-off saves left: " + JoinNames(report.removed, ", "));
    if (!left.kept.empty())
        parts.push_back("cannot remove what cut-off saves left (" + std::string(std::strerror(left.error)) +
                        "): " + JoinNames(left.kept, ", "));
    if (parts.empty()) return 0;
    std::string line = "start-up:";
    for (const std::string& part : parts) line += (&part == &parts.front() ? " " : "; ") + part;
    ReportError("%s", line.c_str());
    return static_cast<int>(report.removed.size());
}

}  // namespace fileio
