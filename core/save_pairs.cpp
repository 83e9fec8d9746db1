// Files written together, and the start-up that finishes or undoes what a
// killed save left.
//
// A save of files that must pair up goes in three stages:
//   1. every new file is written whole to a temporary file of its own and
//      flushed; the old files are untouched;
//   2. the pair list (core/pair_list.h: a header line, one line per file
//      naming its temporary file and that file's size and CRC-32, then "end")
//      is written locked under a temporary name, flushed, and given its name
//      "<first file>.orbalune-pair-<process>". The moment it has its name
//      the new files are the save;
//   3. each temporary file is renamed over its file, the folders flushed,
//      and the pair list removed.
// The next start reads a complete pair list that no running game holds
// locked as "finish this": every temporary file it names that is still there
// is renamed over its file. A pair list without its "end" line, or none at
// all, means the save never happened: its temporary files are simply
// removed. So a kill before the list has its name leaves every old file, a
// kill after it every new one. Where a new copy is gone without having been
// renamed (its folder unavailable), no longer holds what was saved, or a
// line cannot be read or resolved (a link repointed), none is put in place
// that is not already, and a line says which file is new and which old.
// A list that cannot be settled yet (its renames fail, a copy cannot be read
// for now, another program holds it, the game may not read it) stands, and
// the temporary files it names are never removed; which files may be
// written meanwhile is in core/standing_lists.h.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "core/file_io.h"
#include "core/file_replace.h"
#include "core/game_folder_lock.h"
#include "core/pair_list.h"
#include "core/save_lock.h"
#include "core/standing_lists.h"
#include "platform/system.h"

namespace fileio {

namespace {

std::vector<std::string> PathsOf(const std::vector<FileToWrite>& files) {
    std::vector<std::string> paths;
    for (const FileToWrite& f : files) paths.push_back(f.path);
    return paths;
}

void Discard(const std::vector<Replacement>& prepared) {
    for (const Replacement& r : prepared) unlink(r.temp.c_str());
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

}  // namespace

bool WriteFilesTogether(const std::vector<FileToWrite>& files) {
    const SavesHeld saving;
    NoteWriteRefusal(WriteRefusal::None);
    if (files.empty()) return true;
    std::vector<Replacement> prepared;
    std::string why;
    WriteRefusal refusal = WriteRefusal::Disk;
    // which: the file the failure concerns, or empty when it is the save as
    // a whole (its list, which then never came to be).
    auto fail = [&](const std::string& which) {
        Discard(prepared);
        NoteWriteRefusal(refusal);
        ReportError("save: cannot save %s together (each stays as it was): %s%s",
                    JoinNames(PathsOf(files), " and ").c_str(), which.empty() ? "" : (which + ": ").c_str(),
                    why.c_str());
        return false;
    };
    for (const FileToWrite& f : files) {
        Replacement r;
        if (!PrepareReplacement(f.path, f.data, f.size, &r, &why)) {
            if (r.heldBack) refusal = WriteRefusal::CutOffSave;
            return fail(f.path);
        }
        prepared.push_back(r);
    }
    const std::string list = PairListFor(files.front().path);
    const int listFd = WritePairList(list, prepared, &why);
    if (listFd < 0) return fail("");

    // The new files are the save from here on.
    size_t renamed = 0;
    while (renamed < prepared.size() && CommitReplacement(prepared[renamed], &why)) ++renamed;
    if (renamed == 0) {
        // Nothing has moved yet: undone, the pair list first.
        RemovePairList(list, listFd);
        return fail(prepared.front().path);
    }
    std::set<std::string> folders;
    for (const Replacement& r : prepared) folders.insert(FolderOf(r.target));
    for (const std::string& f : folders) SyncFolder(f);
    if (renamed < prepared.size()) {
        // The new files are the save all the same: the list stays to finish it.
        KeepPairList(list, listFd);
        ReportError("save: cannot finish saving %s: %s; the game finishes the save before it next writes that file, "
                    "or when it next starts",
                    prepared[renamed].path.c_str(), why.c_str());
        return true;
    }
    if (PassSaveStep("remove pair list"))
        RemovePairList(list, listFd);
    else
        KeepPairList(list, listFd);
    return true;
}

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
    std::vector<std::string>& removed = report.removed;
    // What a list left standing names is its save's (where a list cannot be
    // read, every save's temporary files may be). Holding the folder's lock,
    // this is the only game that writes here: every other temporary file is
    // a dead game's, whatever its number (numbers come round again after a
    // reboot). Without it, the number tells.
    if (!report.spareAll) {
        const bool onlyGameHere = HoldsGameFolderLock(folder);
        const std::vector<std::string> bases = NamesWithTemporaries(folder, saveNames);
        for (const std::string& name : entries) {
            if (std::find(report.spared.begin(), report.spared.end(), name) != report.spared.end()) continue;
            for (const std::string& base : bases) {
                pid_t maker = 0;
                if (!IsTemporaryOf(name, base, &maker) || (!onlyGameHere && !MakerHasEnded(maker))) continue;
                const std::string path = folder + "/" + name;
                if (IsPlainFile(path) && unlink(path.c_str()) == 0) removed.push_back(name);
                break;
            }
        }
    }
    const std::vector<std::string>& finished = report.finished;
    if (finished.empty() && removed.empty()) return 0;
    std::string line = "start-up:";
    // Cut off: by a kill, a power cut, or a rename that failed in a game that
    // then ended.
    if (!finished.empty()) line += " finished the cut-off save of " + JoinNames(finished, " and ") + ";";
    if (!removed.empty()) line += " removed what cut-off saves left: " + JoinNames(removed, ", ");
    if (line.back() == ';') line.pop_back();
    ReportError("%s", line.c_str());
    return static_cast<int>(removed.size());
}

}  // namespace fileio
