#include "core/pair_list.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <set>
#include <utility>

#include "core/file_replace.h"
#include "core/pair_list_text.h"
#include "platform/system.h"

namespace fileio {

namespace {

constexpr size_t kNamesInLine = 8;

// A file of the list: its new copy still waits (New), was renamed over it
// before the cut (InPlace), is gone without being renamed (Missing), is
// there but no longer holds what was saved (Damaged: never put in place),
// cannot be put anywhere the line allows (Unresolved), or cannot be told
// about for now (CannotTell: the list stands).
enum class State { New, InPlace, Missing, Damaged, Unresolved, CannotTell };

struct Step {
    std::string save, target, temp;
    State state = State::New;
    std::string why;  // Unresolved and CannotTell: what a line says of it
};

void CannotTell(Step* s, const std::string& what, int error) {
    s->state = State::CannotTell;
    s->why = what + ": " + std::strerror(error);
}

void Classify(Step* s, const Entry& e) {
    int error = 0;
    const std::string cannotTellCopy = "cannot tell whether the new copy of " + s->save + " is whole";
    if (e.known == Known::ByContent) {
        switch (LookAt(s->temp, e, &error)) {
            case Copy::Same: s->state = State::New; return;
            case Copy::Other: s->state = State::Damaged; return;
            case Copy::CannotTell: return CannotTell(s, cannotTellCopy, error);
            case Copy::Gone: break;
        }
        switch (LookAt(s->target, e, &error)) {
            case Copy::Same: s->state = State::InPlace; return;
            case Copy::CannotTell: return CannotTell(s, cannotTellCopy, error);
            default: s->state = State::Missing; return;
        }
    }
    // Older lists: the copy by its name, then the file by its number.
    struct stat st {};
    const bool there = lstat(s->temp.c_str(), &st) == 0;
    if (!there && errno != ENOENT) {
        CannotTell(s, cannotTellCopy, errno);
    } else if (there && S_ISREG(st.st_mode)) {
        s->state = State::New;
    } else if (e.known == Known::Never) {
        s->state = State::InPlace;
    } else if (stat(s->target.c_str(), &st) == 0) {
        s->state = st.st_dev == e.device && st.st_ino == e.inode ? State::InPlace : State::Missing;
    } else if (errno == ENOENT) {
        s->state = State::Missing;
    } else {
        CannotTell(s, cannotTellCopy, errno);
    }
}

// Every line's file, with where it stands; only the save files named (all,
// when none are), and only temporary files named as the game names them for
// the file the save leads to.
std::vector<Step> StepsOf(const std::string& list, const ListText& text, const std::vector<std::string>& saveNames) {
    std::vector<Step> steps;
    for (const Entry& e : text.entries) {
        Step s;
        s.save = e.save;
        if (!saveNames.empty() && std::find(saveNames.begin(), saveNames.end(), e.save) == saveNames.end()) {
            s.state = State::Unresolved;
            s.why = e.save + " is not one of the game's save files";
        } else if (!FollowLinks(FolderOf(list) + "/" + e.save, &s.target)) {
            CannotTell(&s, "cannot tell where " + e.save + " leads", errno);
        } else if (!IsTemporaryOf(e.tempName, NameOf(s.target), nullptr)) {
            s.state = State::Unresolved;
            s.why = e.save + " no longer leads to where its new copy was written";
        } else {
            s.temp = FolderOf(s.target) + "/" + e.tempName;
            Classify(&s, e);
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

std::vector<std::string> SavesIn(const std::vector<Step>& steps, std::initializer_list<State> states) {
    std::vector<std::string> names;
    for (const Step& s : steps)
        if (std::find(states.begin(), states.end(), s.state) != states.end()) names.push_back(s.save);
    return names;
}

// "a is", "a and b are".
std::string NamesAre(const std::vector<std::string>& names, const char* what) {
    return JoinNames(names, " and ") + (names.size() == 1 ? " is " : " are ") + what;
}

// "the new copy of a is missing", "the new copies of a and b are damaged".
std::string CopiesThatAre(const std::vector<std::string>& names, const char* what) {
    return std::string(names.size() == 1 ? "the new copy of " : "the new copies of ") + NamesAre(names, what);
}

// The line for a complete list that is not put in place: why, and which of
// its files is new (renamed before the cut) and which old.
void SayUnusable(const char* who, const std::string& list, const ListText& text, const std::vector<Step>& steps) {
    std::vector<std::string> all, reasons;
    for (const Step& s : steps) all.push_back(s.save);
    if (text.badLine) reasons.push_back("line " + std::to_string(text.badLine) + " of " + NameOf(list) + " is damaged");
    for (const Step& s : steps)
        if (s.state == State::Unresolved) reasons.push_back(s.why);
    for (const auto& [state, what] : {std::pair{State::Missing, "missing"}, std::pair{State::Damaged, "damaged"}})
        if (const std::vector<std::string> names = SavesIn(steps, {state}); !names.empty())
            reasons.push_back(CopiesThatAre(names, what));
    const std::vector<std::string> replaced = SavesIn(steps, {State::InPlace});
    const std::vector<std::string> old = SavesIn(steps, {State::New, State::Missing, State::Damaged, State::Unresolved});
    std::string outcome;
    if (replaced.empty() && !text.unknownLine) {
        outcome = "the old files stay as they were";
    } else {
        std::vector<std::string> parts;
        if (!replaced.empty()) parts.push_back(NamesAre(replaced, "new"));
        if (!old.empty()) parts.push_back(NamesAre(old, "old"));
        if (text.unknownLine) parts.push_back("what line " + std::to_string(text.unknownLine) + " names is not known");
        outcome = JoinNames(parts, " and ") + (text.unknownLine ? "; they may no longer pair up" : "; they no longer pair up");
    }
    const std::string save = all.empty() ? "in " + NameOf(list) : "of " + JoinNames(all, " and ");
    ReportError("%s: the cut-off save %s %s: %s; %s", who, save.c_str(),
                replaced.empty() ? "is not put in place" : "cannot be finished", JoinNames(reasons, " and ").c_str(),
                outcome.c_str());
}

bool Whole(const ListText& text, const std::vector<Step>& steps) {
    return text.badLine == 0 && std::all_of(steps.begin(), steps.end(), [](const Step& s) {
               return s.state == State::New || s.state == State::InPlace;
           });
}

// Settles a list: true once it is gone, its save finished, or undone where it
// never came to its end or cannot be put in place whole (a line says so).
// False when it stands, *why saying why: it cannot be read, whether its
// copies are whole cannot be told, a rename failed (a complete list is never
// given up while its files can still be put in place), or it cannot be
// removed.
bool Settle(const std::string& list, int fd, const std::vector<std::string>& saveNames, const char* who,
            SettleReport* report, std::string* why) {
    ListText text;
    if (!ReadPairList(fd, &text)) {
        *why = "cannot read " + NameOf(list) + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<Step> steps = StepsOf(list, text, saveNames);
    const auto unknown = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.state == State::CannotTell; });
    if (text.complete && unknown != steps.end()) {
        *why = unknown->why;
        return false;
    }
    if (text.complete && Whole(text, steps)) {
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
    } else {
        if (text.complete) SayUnusable(who, list, text, steps);
        for (const Step& s : steps)  // the save never happened, or cannot be put in place whole
            if (!s.temp.empty() && (!text.complete || s.state == State::New || s.state == State::Damaged) &&
                unlink(s.temp.c_str()) == 0)
                report->removed.push_back(NameOf(s.temp));
    }
    if (unlink(list.c_str()) != 0 && errno != ENOENT) {
        *why = "cannot remove " + NameOf(list) + ": " + std::strerror(errno);
        return false;
    }
    report->removed.push_back(NameOf(list));
    SyncFolder(FolderOf(list));
    return true;
}

// What is found under a list's name.
enum class Found {
    Gone,        // settled by another game meanwhile
    Settle,      // nobody holds it: open and locked now
    Held,        // another program holds it: open, to be read
    Unreadable,  // a regular file the game may not open
    NotAList,    // no small regular file: no list the game wrote
};

// Opens a list another process left: without blocking, not through a link,
// only a small regular file. Where the file system takes no locks, maker
// (the number in its name) is asked instead. *why says what stands in the way.
Found OpenLeft(const std::string& path, pid_t maker, int* fd, std::string* why) {
    *fd = -1;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Found::Gone;
        *why = std::strerror(errno);
        return Found::Unreadable;
    }
    if (S_ISREG(st.st_mode) && st.st_size <= kMaxListBytes) {
        *fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (*fd < 0) {
            if (errno == ENOENT) return Found::Gone;
            *why = std::strerror(errno);
            return Found::Unreadable;
        }
        if (fstat(*fd, &st) != 0) {
            *why = std::strerror(errno);
            close(*fd);
            *fd = -1;
            return Found::Unreadable;
        }
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxListBytes) {
        *why = S_ISREG(st.st_mode) ? "is larger than a list of the game's can be" : "is not a regular file";
        if (*fd >= 0) close(*fd);
        *fd = -1;
        return Found::NotAList;
    }
    if (flock(*fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !MakerHasEnded(maker))) return Found::Held;
    // Settled and removed by another game in the moment before the lock.
    if (fstat(*fd, &st) != 0 || st.st_nlink == 0) {
        close(*fd);
        *fd = -1;
        return Found::Gone;
    }
    return Found::Settle;
}

// The lists that stand: those this process keeps (open and locked), and
// those start-up found held by another program (open) or could not read.
struct KeptList {
    std::string path;  // made absolute
    int fd;            // -1 when it could not be opened
    bool ours;         // locked by this process
    pid_t maker;
    std::vector<std::string> saveNames;  // the files it may put in place; empty: all (this process wrote it)
};

std::mutex g_keptLock;
std::vector<KeptList> g_kept;

void Keep(const std::string& list, int fd, bool ours, pid_t maker, std::vector<std::string> saveNames) {
    std::lock_guard<std::mutex> lock(g_keptLock);
    g_kept.push_back({AbsolutePath(list), fd, ours, maker, std::move(saveNames)});
}

bool IsKept(const std::string& list) {
    const std::string path = AbsolutePath(list);
    std::lock_guard<std::mutex> lock(g_keptLock);
    return std::any_of(g_kept.begin(), g_kept.end(), [&](const KeptList& k) { return k.path == path; });
}

// Whether a standing list may name file: one that cannot be read, or has a
// line that cannot, may name any.
bool MayName(const KeptList& kept, const std::string& file) {
    if (FolderOf(kept.path) != FolderOf(file)) return false;  // it names files of its own folder only
    ListText text;
    if (kept.fd < 0 || !ReadPairList(kept.fd, &text) || text.unknownLine) return true;
    return std::any_of(text.entries.begin(), text.entries.end(),
                       [&](const Entry& e) { return FolderOf(kept.path) + "/" + e.save == file; });
}

// The temporary files a standing list names: never removed while it stands.
void Spare(const KeptList& kept, SettleReport* report) {
    ListText text;
    if (kept.fd < 0 || !ReadPairList(kept.fd, &text) || text.unknownLine) report->spareAll = true;
    for (const Entry& e : text.entries) report->spared.push_back(e.tempName);
}

// A standing list another program held, or the game could not read, is
// taken now if it can be. False, *why saying what the player can do, while
// it still stands; *gone when it is gone or names nothing.
bool Take(KeptList* kept, bool* gone, std::string* why) {
    if (kept->fd >= 0) close(kept->fd);
    std::string error;
    const std::string name = NameOf(kept->path);
    switch (OpenLeft(kept->path, kept->maker, &kept->fd, &error)) {
        case Found::Settle: kept->ours = true; return true;
        case Found::Held:
            *why = name + ", a cut-off save another program holds, may name it; close that program, and the next "
                          "save settles that list first";
            return false;
        case Found::Unreadable:
            *why = "cannot read " + name + " (" + error + "), a cut-off save that may name it; let the game read it "
                   "(or its owner start the game once), and the next save settles it first";
            return false;
        default: *gone = true; return false;
    }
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
    const std::string body = PairListBody(prepared), end = PairListEnd();
    // As readable as the files it names, so that a game of another player
    // who may read those may settle it too.
    mode_t mode = 07777;
    for (const Replacement& r : prepared) mode &= r.mode;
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
                    fchmod(fd, mode) == 0 && WriteAll(fd, body.data(), body.size()) &&
                    PassSaveStep("finish pair list") && WriteAll(fd, end.data(), end.size()) && fsync(fd) == 0 &&
                    nameIsFree() && std::rename(draft.c_str(), list.c_str()) == 0;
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

void KeepPairList(const std::string& list, int fd) { Keep(list, fd, true, getpid(), {}); }

void SettleLeftPairLists(const std::string& folder, const std::vector<std::string>& entries,
                         const std::vector<std::string>& saveNames, SettleReport* report) {
    for (const std::string& name : entries) {
        for (const std::string& save : saveNames) {
            pid_t maker = 0;
            if (!IsPairListOf(name, save, &maker)) continue;
            const std::string path = folder + "/" + name;
            if (IsKept(path)) continue;  // standing already: settled before its files are written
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
                                "written while it stands",
                                name.c_str());
                    Keep(path, fd, false, maker, saveNames);
                    break;
                case Found::Unreadable:
                    ReportError("start-up: cannot read %s: %s; it is left alone, and no save it may name is written "
                                "until the game may read it",
                                name.c_str(), why.c_str());
                    Keep(path, -1, false, maker, saveNames);
                    break;
                case Found::Settle:
                    if (Settle(path, fd, saveNames, "start-up", report, &why)) {
                        close(fd);
                        break;
                    }
                    ReportError("start-up: %s; it is kept and tried again before its files are next written, or at "
                                "the next start",
                                why.c_str());
                    Keep(path, fd, true, maker, saveNames);
                    break;
            }
        }
    }
    const std::string here = AbsolutePath(folder);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept)
        if (FolderOf(kept.path) == here) Spare(kept, report);
}

std::string CurrentCopyOf(const std::string& path) {
    const std::string file = AbsolutePath(path);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept) {
        ListText text;
        if (!kept.ours || !ReadPairList(kept.fd, &text) || !text.complete) continue;
        const std::vector<Step> steps = StepsOf(kept.path, text, kept.saveNames);
        if (!Whole(text, steps)) continue;  // to be undone, or not known yet: the file stays
        for (const Step& s : steps)
            if (s.state == State::New && FolderOf(kept.path) + "/" + s.save == file) return s.temp;
    }
    return path;
}

bool SettleKeptPairLists(const std::string& path, std::string* why) {
    const std::string file = AbsolutePath(path);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (auto it = g_kept.begin(); it != g_kept.end();) {
        if (!MayName(*it, file)) {
            ++it;
            continue;
        }
        bool gone = false;
        if (!it->ours && !Take(&*it, &gone, why)) {
            if (!gone) return false;
            it = g_kept.erase(it);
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
