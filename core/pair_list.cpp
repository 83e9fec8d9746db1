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
    size_t line = 0;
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

// Whether the save at path is a symbolic link made at or after when: a link
// is never changed in place, so one made since the list was written leads
// somewhere else than where the save's new copy went.
bool LinkedSince(const std::string& path, const timespec& when) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    return st.st_ctim.tv_sec != when.tv_sec ? st.st_ctim.tv_sec > when.tv_sec : st.st_ctim.tv_nsec >= when.tv_nsec;
}

// Every line's file, with where it stands; only the save files named (all,
// when none are), and only temporary files named as the game names them for
// the file the save leads to. written: when the list was.
std::vector<Step> StepsOf(const std::string& list, const ListText& text, const std::vector<std::string>& saveNames,
                          const timespec& written) {
    std::vector<Step> steps;
    for (const Entry& e : text.entries) {
        Step s;
        s.save = e.save;
        s.line = e.line;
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
            // A link made since, to a file of the same name elsewhere: the
            // copy is not missing, it lies where the save led when it was
            // written (beside a save that was a plain file then).
            const std::string save = FolderOf(list) + "/" + e.save;
            if (s.state == State::Missing &&
                (LinkedSince(save, written) ||
                 (FolderOf(s.target) != FolderOf(list) && IsPlainFile(FolderOf(list) + "/" + e.tempName)))) {
                s.state = State::Unresolved;
                s.why = e.save + " no longer leads to where its new copy was written";
            }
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
    // A save renames its files in the list's order, and a list with a line
    // it cannot read is never finished: a copy still waiting under its own
    // name on an earlier line means the file of the unknown line was never
    // replaced either.
    const bool unknownIsOld = std::any_of(steps.begin(), steps.end(), [&](const Step& s) {
        return (s.state == State::New || s.state == State::Damaged) && s.line < text.unknownLine;
    });
    std::string outcome;
    if (replaced.empty() && (!text.unknownLine || unknownIsOld)) {
        outcome = "the old files stay as they were";
    } else {
        std::vector<std::string> parts;
        if (!replaced.empty()) parts.push_back(NamesAre(replaced, "new"));
        if (!old.empty()) parts.push_back(NamesAre(old, "old"));
        if (text.unknownLine) parts.push_back("what line " + std::to_string(text.unknownLine) + " names is not known");
        const bool known = !text.unknownLine || (!replaced.empty() && !old.empty());
        outcome = JoinNames(parts, " and ") + (known ? "; they no longer pair up" : "; they may no longer pair up");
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

// A list's lines and where each of its files stands. False, *why saying
// why, when nothing may be decided from it now: it cannot be read, or it is
// complete and whether a copy is whole cannot be told.
bool Judge(const std::string& list, int fd, const std::vector<std::string>& saveNames, ListText* text,
           std::vector<Step>* steps, std::string* why) {
    struct stat st {};  // its time: a save's link made since leads elsewhere
    if (!ReadPairList(fd, text) || fstat(fd, &st) != 0) {
        *why = "cannot read " + NameOf(list) + ": " + std::strerror(errno);
        return false;
    }
    *steps = StepsOf(list, *text, saveNames, st.st_mtim);
    const auto unknown =
        std::find_if(steps->begin(), steps->end(), [](const Step& s) { return s.state == State::CannotTell; });
    if (text->complete && unknown != steps->end()) {
        *why = unknown->why;
        return false;
    }
    return true;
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
    // who may read those may settle it too; their permission bits only (a
    // list is never run, nor anyone's but its maker's).
    mode_t mode = 0666;
    for (const Replacement& r : prepared) mode &= r.mode;
    // Made and locked under a temporary file's name of the first file (a
    // start-up leaves that to a running maker and removes it after a dead
    // one), and named only once it is whole and on disk.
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
    const bool ok = PassSaveStep("lock pair list") && fchmod(fd, mode) == 0 && WriteAll(fd, body.data(), body.size()) &&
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

bool RemovePairList(const std::string& list, int fd) {
    if (unlink(list.c_str()) != 0 && errno != ENOENT) return false;
    SyncFolder(FolderOf(list));
    close(fd);
    return true;
}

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

ListNames NamesIn(int fd) {
    ListNames names;
    ListText text;
    if (fd < 0 || !ReadPairList(fd, &text) || text.unknownLine) names.any = true;
    for (const Entry& e : text.entries) {
        names.saves.push_back(e.save);
        names.copies.push_back(e.tempName);
    }
    return names;
}

bool NewCopiesOf(const std::string& list, int fd, const std::vector<std::string>& saveNames,
                 std::vector<std::pair<std::string, std::string>>* copies, std::string* why) {
    ListText text;
    std::vector<Step> steps;
    if (!Judge(list, fd, saveNames, &text, &steps, why)) return false;
    if (!text.complete) {
        *why = NameOf(list) + " was cut off before its end";
        return false;
    }
    if (!Whole(text, steps)) {
        *why = NameOf(list) + " cannot be put in place whole";
        return false;
    }
    copies->clear();
    for (const Step& s : steps)
        if (s.state == State::New) copies->emplace_back(AbsolutePath(FolderOf(list) + "/" + s.save), s.temp);
    return true;
}

bool SettlePairList(const std::string& list, int fd, const std::vector<std::string>& saveNames, const char* who,
                    SettleReport* report, std::string* why) {
    ListText text;
    std::vector<Step> steps;
    if (!Judge(list, fd, saveNames, &text, &steps, why)) return false;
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

}  // namespace fileio
