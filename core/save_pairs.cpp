// Files written together.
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
// So a kill before the list has its name leaves every old file, a kill after
// it every new one: the next start (core/start_up_tidy.cpp) finishes or
// undoes what a cut-off save left. A list whose renames fail is kept by this
// process, with the locks of its new copies, until a later write of a file
// it names settles it, or the next start does.
#include <set>

#include "core/file_io.h"
#include "core/file_replace.h"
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

void Discard(std::vector<Replacement>* prepared) {
    for (Replacement& r : *prepared) DropReplacement(&r);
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
        Discard(&prepared);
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
    while (renamed < prepared.size() && CommitReplacement(&prepared[renamed], &why)) ++renamed;
    if (renamed == 0) {
        // Nothing has moved yet: undone, the pair list first (kept where it
        // cannot be removed).
        if (!RemovePairList(list, listFd)) KeepPairList(list, listFd, {});
        return fail(prepared.front().path);
    }
    std::set<std::string> folders;
    for (const Replacement& r : prepared) folders.insert(FolderOf(r.target));
    for (const std::string& f : folders) SyncFolder(f);
    if (renamed < prepared.size()) {
        // The new files are the save all the same: the list stays to finish
        // it, and the copies that wait stay locked with it.
        std::vector<int> waiting;
        for (size_t i = renamed; i < prepared.size(); ++i) waiting.push_back(prepared[i].fd);
        KeepPairList(list, listFd, std::move(waiting));
        ReportError("save: cannot finish saving %s: %s; the game finishes the save before it next writes that file, "
                    "or when it next starts",
                    prepared[renamed].path.c_str(), why.c_str());
        return true;
    }
    if (!PassSaveStep("remove pair list") || !RemovePairList(list, listFd)) KeepPairList(list, listFd, {});
    return true;
}

}  // namespace fileio
