#include "core/pair_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "core/file_replace.h"
#include "platform/system.h"

namespace fileio {

namespace {

constexpr const char* kHeader = "orbalune save pair";
constexpr const char* kEnd = "end";
// Far above what a list of the game's few files takes: a larger file in its
// place is not one of ours, and is never read into memory.
constexpr off_t kMaxListBytes = 64 * 1024;
constexpr size_t kNamesInLine = 8;

// One line of a list.
struct Entry {
    std::string save;      // a file in the list's folder
    std::string tempName;  // its new copy, beside the file the save leads to
    bool hasIdentity = false;
    dev_t device = 0;
    ino_t inode = 0;
};

struct ListText {
    bool complete = false;  // its end line was written: the new files are the save
    std::vector<Entry> entries;
};

// "<device>:<inode>".
bool ParseIdentity(const std::string& text, Entry* e) {
    errno = 0;
    char* end = nullptr;
    const unsigned long long device = std::strtoull(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != ':') return false;
    const char* inodeText = end + 1;
    const unsigned long long inode = std::strtoull(inodeText, &end, 10);
    if (end == inodeText || *end != '\0' || errno != 0) return false;
    e->hasIdentity = true;
    e->device = static_cast<dev_t>(device);
    e->inode = static_cast<ino_t>(inode);
    return true;
}

// A list's lines; one cut off or damaged reads as not complete.
ListText Parse(const std::string& text) {
    ListText list;
    bool header = true;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (header) {
            if (line != kHeader) return {};
            header = false;
            continue;
        }
        if (line == kEnd) {
            list.complete = true;
            return list;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return list;
        const size_t second = line.find('\t', tab + 1);
        Entry e;
        e.save = line.substr(0, tab);
        e.tempName = line.substr(tab + 1, second == std::string::npos ? std::string::npos : second - tab - 1);
        if (second != std::string::npos && !ParseIdentity(line.substr(second + 1), &e)) return list;
        list.entries.push_back(std::move(e));
    }
    return list;
}

ListText Read(int fd) {
    std::string text(size_t(kMaxListBytes), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = pread(fd, text.data() + got, text.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    text.resize(got);
    return Parse(text);
}

enum class State { New, InPlace, Missing };

// A file of the list: its new copy still waits (New), was renamed over it
// before the cut (InPlace), or is gone without being renamed (Missing).
struct Step {
    std::string save, target, temp;
    State state = State::New;
};

bool IsTheFileOf(const std::string& target, const Entry& e) {
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && st.st_dev == e.device && st.st_ino == e.inode;
}

// Only the save files named (all, when none are), and only temporary files
// named as the game names them for the file the save leads to.
std::vector<Step> StepsOf(const std::string& list, const ListText& text, const std::vector<std::string>& saveNames) {
    std::vector<Step> steps;
    for (const Entry& e : text.entries) {
        if (!saveNames.empty() && std::find(saveNames.begin(), saveNames.end(), e.save) == saveNames.end()) continue;
        Step s{e.save, {}, {}};
        if (!FollowLinks(FolderOf(list) + "/" + e.save, &s.target) ||
            !IsTemporaryOf(e.tempName, NameOf(s.target), nullptr))
            continue;
        s.temp = FolderOf(s.target) + "/" + e.tempName;
        if (!IsPlainFile(s.temp))
            s.state = !e.hasIdentity || IsTheFileOf(s.target, e) ? State::InPlace : State::Missing;
        steps.push_back(std::move(s));
    }
    return steps;
}

std::vector<std::string> SavesIn(const std::vector<Step>& steps, State state) {
    std::vector<std::string> names;
    for (const Step& s : steps)
        if (s.state == state) names.push_back(s.save);
    return names;
}

void SayMissing(const char* who, const std::vector<Step>& steps) {
    std::vector<std::string> all;
    for (const Step& s : steps) all.push_back(s.save);
    const std::string pair = JoinNames(all, " and ");
    const std::string missing = JoinNames(SavesIn(steps, State::Missing), " and ");
    const std::vector<std::string> replaced = SavesIn(steps, State::InPlace);
    if (replaced.empty())
        ReportError(
            "%s: the cut-off save of %s is not put in place: the new copy of %s is missing; the old files stay "
            "as they were",
            who, pair.c_str(), missing.c_str());
    else
        ReportError(
            "%s: the cut-off save of %s cannot be finished: the new copy of %s is missing and %s was already "
            "replaced; they no longer pair up",
            who, pair.c_str(), missing.c_str(), JoinNames(replaced, " and ").c_str());
}

// Settles a list (see the header). False when it stays: a rename failed and
// keepOnFailure asked to keep it (a line said so), or it cannot be removed
// (*why set).
bool Settle(const std::string& list, int fd, const std::vector<std::string>& saveNames, const char* who,
            bool keepOnFailure, SettleReport* report, std::string* why) {
    const ListText text = Read(fd);
    std::vector<Step> steps = StepsOf(list, text, saveNames);
    auto removeNewFrom = [&](size_t first) {
        for (size_t i = first; i < steps.size(); ++i)
            if (steps[i].state == State::New && unlink(steps[i].temp.c_str()) == 0)
                report->removed.push_back(NameOf(steps[i].temp));
    };
    const bool missing =
        std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.state == State::Missing; });
    if (!text.complete) {
        removeNewFrom(0);  // the save never happened
    } else if (missing) {
        SayMissing(who, steps);
        removeNewFrom(0);
    } else {
        std::set<std::string> folders;
        for (size_t i = 0; i < steps.size(); ++i) {
            Step& s = steps[i];
            if (s.state != State::New) continue;
            if (PassSaveStep("finish cut-off " + s.save) && std::rename(s.temp.c_str(), s.target.c_str()) == 0) {
                report->finished.push_back(s.save);
                folders.insert(FolderOf(s.target));
                continue;
            }
            const std::string error = std::strerror(errno);
            if (keepOnFailure) {
                ReportError(
                    "%s: cannot finish the cut-off save of %s: %s; it is kept and tried again before that "
                    "file is next written, or at the next start",
                    who, s.save.c_str(), error.c_str());
                for (const std::string& f : folders) SyncFolder(f);
                return false;
            }
            ReportError("%s: cannot finish the cut-off save of %s: %s; it is given up and its new files removed", who,
                        s.save.c_str(), error.c_str());
            removeNewFrom(i);
            break;
        }
        for (const std::string& f : folders) SyncFolder(f);
    }
    if (unlink(list.c_str()) != 0 && errno != ENOENT) {
        *why = std::strerror(errno);
        return false;
    }
    report->removed.push_back(NameOf(list));
    SyncFolder(FolderOf(list));
    return true;
}

// The lists this process keeps, open and locked.
struct KeptList {
    std::string path;  // made absolute
    int fd;
    std::vector<std::string> saveNames;  // the files it may put in place; empty: all (this process wrote it)
};

std::mutex g_keptLock;
std::vector<KeptList> g_kept;

void Keep(const std::string& list, int fd, std::vector<std::string> saveNames) {
    std::lock_guard<std::mutex> lock(g_keptLock);
    g_kept.push_back({AbsolutePath(list), fd, std::move(saveNames)});
}

bool Names(const KeptList& kept, const std::string& file) {
    for (const Entry& e : Read(kept.fd).entries) {
        const bool settles = kept.saveNames.empty() ||
                              std::find(kept.saveNames.begin(), kept.saveNames.end(), e.save) != kept.saveNames.end();
        if (settles && FolderOf(kept.path) + "/" + e.save == file) return true;
    }
    return false;
}

}  // namespace

std::string JoinNames(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesInLine; ++i) {
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    if (names.size() > kNamesInLine) text += " and " + std::to_string(names.size() - kNamesInLine) + " more";
    return text;
}

int WritePairList(const std::string& list, const std::vector<Replacement>& prepared, std::string* why) {
    std::string body = std::string(kHeader) + "\n";
    for (const Replacement& r : prepared)
        body += NameOf(r.path) + "\t" + NameOf(r.temp) + "\t" + std::to_string(r.device) + ":" +
                std::to_string(r.inode) + "\n";
    const std::string end = std::string(kEnd) + "\n";
    const int fd = open(list.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);  // read again if kept
    if (fd < 0) {
        *why = std::strerror(errno);
        return -1;
    }
    // Locked before its first byte: a start-up that finds it then leaves it to
    // us. Where the file system takes no locks, the number in its name tells.
    const bool ok = (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) &&
                    WriteAll(fd, body.data(), body.size()) && PassSaveStep("finish pair list") &&
                    WriteAll(fd, end.data(), end.size()) && fsync(fd) == 0;
    if (!ok) {
        *why = std::strerror(errno);
        unlink(list.c_str());
        close(fd);
        return -1;
    }
    SyncFolder(FolderOf(list));
    return fd;
}

void RemovePairList(const std::string& list, int fd) {
    if (unlink(list.c_str()) != 0 && errno != ENOENT) {
        KeepPairList(list, fd);
        return;
    }
    SyncFolder(FolderOf(list));
    close(fd);
}

void KeepPairList(const std::string& list, int fd) { Keep(list, fd, {}); }

int OpenLeftPairList(const std::string& path, pid_t maker) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return -1;  // settled by another game meanwhile
    const int fd =
        S_ISREG(st.st_mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY) : -1;
    if (S_ISREG(st.st_mode) && fd < 0) {
        if (errno != ENOENT)
            ReportError("start-up: cannot read %s: %s; it is left alone", NameOf(path).c_str(), std::strerror(errno));
        return -1;
    }
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ReportError("start-up: %s is not a regular file; it is left alone", NameOf(path).c_str());
        if (fd >= 0) close(fd);
        return -1;
    }
    if (st.st_size > kMaxListBytes) {
        ReportError("start-up: %s is larger than a list of the game's can be; it is left alone", NameOf(path).c_str());
        close(fd);
        return -1;
    }
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !MakerHasEnded(maker));
    // Settled and removed by another game in the moment before the lock.
    if (held || fstat(fd, &st) != 0 || st.st_nlink == 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void SettleLeftPairList(const std::string& list, int fd, const std::vector<std::string>& saveNames,
                        SettleReport* report) {
    std::string why;
    if (Settle(list, fd, saveNames, "start-up", true, report, &why)) {
        close(fd);
        return;
    }
    if (!why.empty()) ReportError("start-up: cannot remove %s: %s", NameOf(list).c_str(), why.c_str());
    Keep(list, fd, saveNames);
}

bool SettleKeptPairLists(const std::string& path, std::string* why) {
    const std::string file = AbsolutePath(path);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (auto it = g_kept.begin(); it != g_kept.end();) {
        if (!Names(*it, file)) {
            ++it;
            continue;
        }
        SettleReport done;  // finished quietly: the save goes on as asked
        std::string error;
        if (!Settle(it->path, it->fd, it->saveNames, "save", false, &done, &error)) {
            *why = "an earlier save of it that was cut off cannot be settled: " + NameOf(it->path) + ": " + error;
            return false;
        }
        close(it->fd);
        it = g_kept.erase(it);
    }
    return true;
}

std::vector<std::string> KeptTemporaries() {
    std::vector<std::string> names;
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept)
        for (const Entry& e : Read(kept.fd).entries) names.push_back(e.tempName);
    return names;
}

}  // namespace fileio
