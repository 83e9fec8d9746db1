#include "core/pair_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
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
};

struct ListText {
    bool complete = false;  // its end line was written: the new files are the save
    std::vector<Entry> entries;
};

// The whole of text as a number of the base, or false (strtoull alone would
// take leading blanks and a sign).
bool ParseNumber(const std::string& text, int base, unsigned long long* out) {
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    *out = std::strtoull(text.c_str(), &end, base);
    return *end == '\0' && errno == 0;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// One line's entry; false for a line no version of the game writes.
bool ParseEntry(const std::string& line, Entry* e) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 2 || f.size() > 4) return false;
    e->save = f[0];
    e->tempName = f[1];
    if (f.size() == 3) {
        const size_t colon = f[2].find(':');
        e->known = Known::ByInode;
        return colon != std::string::npos && ParseNumber(f[2].substr(0, colon), 10, &e->device) &&
               ParseNumber(f[2].substr(colon + 1), 10, &e->inode);
    }
    if (f.size() == 4) {
        unsigned long long crc = 0;
        e->known = Known::ByContent;
        if (f[3].size() != 8 || !ParseNumber(f[2], 10, &e->size) || !ParseNumber(f[3], 16, &crc)) return false;
        e->crc = static_cast<uint32_t>(crc);
    }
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
        Entry e;
        if (!ParseEntry(line, &e)) return list;
        list.entries.push_back(std::move(e));
    }
    return list;
}

// The list open on fd; false (errno set) when it cannot be read.
bool Read(int fd, ListText* list) {
    std::string text(size_t(kMaxListBytes), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = pread(fd, text.data() + got, text.size() - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += size_t(n);
    }
    text.resize(got);
    *list = Parse(text);
    return true;
}

// Whether the file at path holds exactly the bytes the entry was saved with.
bool Holds(const std::string& path, const Entry& e) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) == e.size;
    unsigned long long got = 0;
    uint32_t crc = 0;
    char buffer[16 * 1024];
    while (same) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && got == e.size;
            break;
        }
        got += static_cast<unsigned long long>(n);
        same = got <= e.size;
        crc = Crc32(buffer, size_t(n), crc);
    }
    close(fd);
    return same && crc == e.crc;
}

bool IsTheFileOf(const std::string& target, const Entry& e) {
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && st.st_dev == e.device && st.st_ino == e.inode;
}

enum class State { New, InPlace, Missing, Damaged };

// A file of the list: its new copy still waits (New), was renamed over it
// before the cut (InPlace), is gone without being renamed (Missing), or is
// there but no longer holds what was saved (Damaged: never put in place).
struct Step {
    std::string save, target, temp;
    State state = State::New;
};

State StateOf(const Step& s, const Entry& e) {
    const bool there = IsPlainFile(s.temp);
    switch (e.known) {
        case Known::Never: return there ? State::New : State::InPlace;
        case Known::ByInode: return there ? State::New : IsTheFileOf(s.target, e) ? State::InPlace : State::Missing;
        case Known::ByContent:
            if (there) return Holds(s.temp, e) ? State::New : State::Damaged;
            return Holds(s.target, e) ? State::InPlace : State::Missing;
    }
    return State::Missing;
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
        s.state = StateOf(s, e);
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

// "the new copy of a is missing", "the new copies of a and b are damaged".
std::string CopiesThatAre(const std::vector<std::string>& names, const char* what) {
    return std::string(names.size() == 1 ? "the new copy of " : "the new copies of ") + JoinNames(names, " and ") +
           (names.size() == 1 ? " is " : " are ") + what;
}

void SayUnusable(const char* who, const std::vector<Step>& steps) {
    std::vector<std::string> all;
    for (const Step& s : steps) all.push_back(s.save);
    const std::string pair = JoinNames(all, " and ");
    std::vector<std::string> reasons;
    for (const auto& [state, what] : {std::pair{State::Missing, "missing"}, std::pair{State::Damaged, "damaged"}})
        if (const std::vector<std::string> names = SavesIn(steps, state); !names.empty())
            reasons.push_back(CopiesThatAre(names, what));
    const std::string reason = JoinNames(reasons, " and ");
    const std::vector<std::string> replaced = SavesIn(steps, State::InPlace);
    if (replaced.empty())
        ReportError("%s: the cut-off save of %s is not put in place: %s; the old files stay as they were", who,
                    pair.c_str(), reason.c_str());
    else
        ReportError("%s: the cut-off save of %s cannot be finished: %s and %s was already replaced; they no longer "
                    "pair up",
                    who, pair.c_str(), reason.c_str(), JoinNames(replaced, " and ").c_str());
}

bool Unusable(const Step& s) { return s.state == State::Missing || s.state == State::Damaged; }

// Settles a list: true once it is gone, its save finished, or undone where it
// never came to its end or a copy cannot be put in place (a line says so).
// False when it stays, *why saying why: it cannot be read, a rename failed (a
// complete list is never given up while its files can still be put in place),
// or it cannot be removed.
bool Settle(const std::string& list, int fd, const std::vector<std::string>& saveNames, const char* who,
            SettleReport* report, std::string* why) {
    ListText text;
    if (!Read(fd, &text)) {
        *why = "cannot read " + NameOf(list) + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<Step> steps = StepsOf(list, text, saveNames);
    const bool unusable = std::any_of(steps.begin(), steps.end(), Unusable);
    if (!text.complete || unusable) {
        if (text.complete) SayUnusable(who, steps);
        for (const Step& s : steps)  // the save never happened, or cannot
            if ((s.state == State::New || s.state == State::Damaged) && unlink(s.temp.c_str()) == 0)
                report->removed.push_back(NameOf(s.temp));
    } else {
        std::set<std::string> folders;
        for (const Step& s : steps) {
            if (s.state != State::New) continue;
            if (!PassSaveStep("finish cut-off " + s.save) || std::rename(s.temp.c_str(), s.target.c_str()) != 0) {
                *why = "cannot finish the cut-off save of " + s.save + ": " + std::strerror(errno);
                for (const std::string& f : folders) SyncFolder(f);
                return false;
            }
            report->finished.push_back(s.save);
            folders.insert(FolderOf(s.target));
        }
        for (const std::string& f : folders) SyncFolder(f);
    }
    if (unlink(list.c_str()) != 0 && errno != ENOENT) {
        *why = "cannot remove " + NameOf(list) + ": " + std::strerror(errno);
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

// Whether a kept list names file; one that cannot be read is taken to.
bool Names(const KeptList& kept, const std::string& file) {
    ListText text;
    if (!Read(kept.fd, &text)) return true;
    for (const Entry& e : text.entries) {
        const bool settles = kept.saveNames.empty() ||
                              std::find(kept.saveNames.begin(), kept.saveNames.end(), e.save) != kept.saveNames.end();
        if (settles && FolderOf(kept.path) + "/" + e.save == file) return true;
    }
    return false;
}

// What start-up finds under a list's name.
enum class Found {
    Gone,      // settled by another game meanwhile
    Settle,    // nobody holds it: open and locked now
    Held,      // a running game holds it: open, to be read
    Unusable,  // not to be read (a line said why)
};

// Opens a list another process left: without blocking, not through a link,
// only a small regular file. Where the file system takes no locks, maker
// (the number in its name) is asked instead.
Found OpenLeft(const std::string& path, pid_t maker, int* fd) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return Found::Gone;
    *fd = S_ISREG(st.st_mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY) : -1;
    if (S_ISREG(st.st_mode) && *fd < 0) {
        if (errno == ENOENT) return Found::Gone;
        ReportError("start-up: cannot read %s: %s; it is left alone", NameOf(path).c_str(), std::strerror(errno));
        return Found::Unusable;
    }
    const char* refusal = nullptr;
    if (*fd < 0 || fstat(*fd, &st) != 0 || !S_ISREG(st.st_mode))
        refusal = "is not a regular file";
    else if (st.st_size > kMaxListBytes)
        refusal = "is larger than a list of the game's can be";
    if (refusal) {
        ReportError("start-up: %s %s; it is left alone", NameOf(path).c_str(), refusal);
        if (*fd >= 0) close(*fd);
        return Found::Unusable;
    }
    if (flock(*fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !MakerHasEnded(maker))) return Found::Held;
    // Settled and removed by another game in the moment before the lock.
    if (fstat(*fd, &st) != 0 || st.st_nlink == 0) {
        close(*fd);
        return Found::Gone;
    }
    return Found::Settle;
}

// The temporary files a list standing names: never removed while it stands.
void Spare(int fd, SettleReport* report) {
    ListText text;
    if (!Read(fd, &text)) report->spareAll = true;
    for (const Entry& e : text.entries) report->spared.push_back(e.tempName);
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
    for (const Replacement& r : prepared) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(r.crc));
        body += NameOf(r.path) + "\t" + NameOf(r.temp) + "\t" + std::to_string(r.size) + "\t" + crc + "\n";
    }
    const std::string end = std::string(kEnd) + "\n";
    // Made under a temporary file's name of the first file (a start-up leaves
    // that to a running maker and removes it after a dead one), locked before
    // its first byte and named only once it is whole and on disk.
    std::string draft;
    const int fd = MakeTemporaryFile(prepared.front().path, &draft);
    if (fd < 0) {
        *why = std::strerror(errno);
        return -1;
    }
    // The name carries our number, so no other game makes it; but an unsettled
    // list of a dead process that had the same number is never written over.
    auto nameIsFree = [&] {
        struct stat st {};
        if (lstat(list.c_str(), &st) != 0) return true;
        errno = EEXIST;
        return false;
    };
    // Where the file system takes no locks, the number in the name tells.
    const bool ok = PassSaveStep("lock pair list") && (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) &&
                    WriteAll(fd, body.data(), body.size()) && PassSaveStep("finish pair list") &&
                    WriteAll(fd, end.data(), end.size()) && fsync(fd) == 0 && nameIsFree() &&
                    std::rename(draft.c_str(), list.c_str()) == 0;
    if (!ok) {
        *why = std::strerror(errno);
        unlink(draft.c_str());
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

void SettleLeftPairLists(const std::string& folder, const std::vector<std::string>& entries,
                         const std::vector<std::string>& saveNames, SettleReport* report) {
    for (const std::string& name : entries) {
        for (const std::string& save : saveNames) {
            pid_t maker = 0;
            if (!IsPairListOf(name, save, &maker)) continue;
            const std::string path = folder + "/" + name;
            int fd = -1;
            switch (OpenLeft(path, maker, &fd)) {
                case Found::Gone: break;
                case Found::Unusable: report->spareAll = true; break;
                case Found::Held:
                    Spare(fd, report);
                    close(fd);
                    break;
                case Found::Settle: {
                    std::string why;
                    if (Settle(path, fd, saveNames, "start-up", report, &why)) {
                        close(fd);
                        break;
                    }
                    ReportError("start-up: %s; it is kept and tried again before its files are next written, or at "
                                "the next start",
                                why.c_str());
                    Keep(path, fd, saveNames);
                    break;
                }
            }
        }
    }
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept) Spare(kept.fd, report);
}

std::string CurrentCopyOf(const std::string& path) {
    const std::string file = AbsolutePath(path);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept) {
        ListText text;
        if (!Read(kept.fd, &text) || !text.complete) continue;
        const std::vector<Step> steps = StepsOf(kept.path, text, kept.saveNames);
        if (std::any_of(steps.begin(), steps.end(), Unusable)) continue;  // to be undone: the file stays
        for (const Step& s : steps)
            if (s.state == State::New && FolderOf(kept.path) + "/" + s.save == file) return s.temp;
    }
    return path;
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
        if (!Settle(it->path, it->fd, it->saveNames, "save", &done, &error)) {
            *why = error + "; the cut-off save is kept for the next start";
            return false;
        }
        close(it->fd);
        it = g_kept.erase(it);
    }
    return true;
}

}  // namespace fileio
