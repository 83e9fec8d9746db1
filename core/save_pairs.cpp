// Files written together, and the start-up that finishes or undoes what a
// killed save left.
//
// A save of files that must pair up goes in three stages:
//   1. every new file is written whole to a temporary file of its own and
//      flushed; the old files are untouched;
//   2. the pair list "<first file>.orbalune-pair-<process>" is written and
//      flushed: a header line, one "<file> TAB <temporary file>" line per
//      file, then "end". The moment its "end" line is on disk the new files
//      are the save;
//   3. each temporary file is renamed over its file, the folders flushed,
//      and the pair list removed.
// The next start reads a complete pair list (its maker gone) as "finish
// this": every temporary file it names that is still there is renamed over
// its file. A pair list without its "end" line, or none at all, means the
// save never happened: its temporary files are simply removed. So a kill
// before the "end" line leaves every old file, a kill after it every new one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "core/file_io.h"
#include "core/file_replace.h"
#include "platform/system.h"

namespace fileio {

namespace {

constexpr const char* kPairListHeader = "orbalune save pair";
constexpr const char* kPairListEnd = "end";
constexpr size_t kNamesInReport = 8;

bool IsPlainFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinNames(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesInReport; ++i) {
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    if (names.size() > kNamesInReport) text += " and " + std::to_string(names.size() - kNamesInReport) + " more";
    return text;
}

std::vector<std::string> PathsOf(const std::vector<FileToWrite>& files) {
    std::vector<std::string> paths;
    for (const FileToWrite& f : files) paths.push_back(f.path);
    return paths;
}

void Discard(const std::vector<Replacement>& prepared) {
    for (const Replacement& r : prepared) unlink(r.temp.c_str());
}

// Writes the pair list (stage 2 above). False with *why set; nothing is
// left behind then.
bool WritePairList(const std::string& list, const std::vector<Replacement>& prepared, std::string* why) {
    std::string body = std::string(kPairListHeader) + "\n";
    for (const Replacement& r : prepared) body += NameOf(r.path) + "\t" + NameOf(r.temp) + "\n";
    const std::string end = std::string(kPairListEnd) + "\n";
    const int fd = open(list.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, body.data(), body.size()) && PassSaveStep("finish pair list") &&
              WriteAll(fd, end.data(), end.size()) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(list.c_str());
        *why = std::strerror(error);
        return false;
    }
    SyncFolder(FolderOf(list));
    return true;
}

// The "<file>, <temporary file>" lines of a complete pair list; empty for
// one cut off before its end line (or not readable).
std::vector<std::pair<std::string, std::string>> ReadPairList(const std::string& list) {
    std::ifstream in(list);
    std::string line;
    if (!std::getline(in, line) || line != kPairListHeader) return {};
    std::vector<std::pair<std::string, std::string>> entries;
    while (std::getline(in, line)) {
        if (line == kPairListEnd) return entries;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return {};
        entries.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return {};
}

// Puts the new files a complete pair list names in place. Only the save
// files given, and only temporary files named as the game names them for
// the file the save leads to. False when one could not be put in place: the
// list and its temporary files then stay for a later start (*kept names
// them).
bool FinishPairList(const std::string& folder, const std::string& list, const std::vector<std::string>& saveNames,
                    std::vector<std::string>* finished, std::set<std::string>* kept) {
    bool complete = true;
    std::set<std::string> folders;
    for (const auto& [save, tempName] : ReadPairList(list)) {
        if (std::find(saveNames.begin(), saveNames.end(), save) == saveNames.end()) continue;
        std::string target;
        if (!FollowLinks(folder + "/" + save, &target) || !IsTemporaryOf(tempName, NameOf(target), nullptr)) continue;
        const std::string temp = FolderOf(target) + "/" + tempName;
        if (!IsPlainFile(temp)) continue;  // renamed before the kill
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            ReportError("start-up: cannot finish the cut-off save of %s: %s; it is kept for the next start",
                        save.c_str(), std::strerror(errno));
            kept->insert(tempName);
            complete = false;
            continue;
        }
        finished->push_back(save);
        folders.insert(FolderOf(target));
    }
    for (const std::string& f : folders) SyncFolder(f);
    return complete;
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
    if (files.empty()) return true;
    std::vector<Replacement> prepared;
    std::string why;
    auto fail = [&](const std::string& which) {
        Discard(prepared);
        ReportError("save: cannot save %s together (each stays as it was): %s: %s",
                    JoinNames(PathsOf(files), " and ").c_str(), which.c_str(), why.c_str());
        return false;
    };
    for (const FileToWrite& f : files) {
        Replacement r;
        if (!PrepareReplacement(f.path, f.data, f.size, &r, &why)) return fail(f.path);
        prepared.push_back(r);
    }
    const std::string list = PairListFor(files.front().path);
    if (!WritePairList(list, prepared, &why)) return fail(NameOf(list));

    // The new files are the save from here on.
    size_t renamed = 0;
    while (renamed < prepared.size() && CommitReplacement(prepared[renamed], &why)) ++renamed;
    if (renamed == 0) {
        // Nothing has moved yet: undone, the pair list first.
        unlink(list.c_str());
        SyncFolder(FolderOf(list));
        return fail(prepared.front().path);
    }
    std::set<std::string> folders;
    for (const Replacement& r : prepared) folders.insert(FolderOf(r.target));
    for (const std::string& f : folders) SyncFolder(f);
    if (renamed < prepared.size()) {
        ReportError("save: cannot finish saving %s: %s; the game finishes the save when it next starts",
                    prepared[renamed].path.c_str(), why.c_str());
        return false;
    }
    if (PassSaveStep("remove pair list")) unlink(list.c_str());
    return true;
}

int TidyUpAfterCutOffSaves(const std::string& folder, const std::vector<std::string>& saveNames) {
    std::vector<std::string> entries;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) entries.emplace_back(entry->d_name);
        closedir(dir);
    }
    std::vector<std::string> finished, removed;
    std::set<std::string> kept;
    auto removeOwn = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        if (IsPlainFile(path) && unlink(path.c_str()) == 0) removed.push_back(name);
    };
    // Pair lists first: they may put temporary files in place.
    for (const std::string& name : entries) {
        for (const std::string& save : saveNames) {
            pid_t maker = 0;
            if (!IsPairListOf(name, save, &maker) || !MakerHasEnded(maker) || !IsPlainFile(folder + "/" + name))
                continue;
            if (FinishPairList(folder, folder + "/" + name, saveNames, &finished, &kept)) removeOwn(name);
        }
    }
    const std::vector<std::string> bases = NamesWithTemporaries(folder, saveNames);
    for (const std::string& name : entries) {
        for (const std::string& base : bases) {
            pid_t maker = 0;
            if (IsTemporaryOf(name, base, &maker) && MakerHasEnded(maker) && !kept.count(name)) {
                removeOwn(name);
                break;
            }
        }
    }
    if (finished.empty() && removed.empty()) return 0;
    std::string line = "start-up:";
    if (!finished.empty()) line += " finished the save of " + JoinNames(finished, " and ") + " that a kill cut off;";
    if (!removed.empty()) line += " removed what saves cut off by a kill left: " + JoinNames(removed, ", ");
    if (line.back() == ';') line.pop_back();
    ReportError("%s", line.c_str());
    return static_cast<int>(removed.size());
}

}  // namespace fileio
