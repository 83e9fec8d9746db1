#include "core/standing_lists.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "core/file_replace.h"
#include "core/pair_list.h"

namespace fileio {

namespace {

// Descriptors closed with their list: the locks of its new copies.
class CopyLocks {
public:
    CopyLocks() = default;
    explicit CopyLocks(std::vector<int> fds) : fds_(std::move(fds)) {}
    CopyLocks(CopyLocks&& other) noexcept : fds_(std::exchange(other.fds_, {})) {}
    CopyLocks& operator=(CopyLocks&& other) noexcept {
        if (this != &other) {
            Close();
            fds_ = std::exchange(other.fds_, {});
        }
        return *this;
    }
    ~CopyLocks() { Close(); }

private:
    void Close() {
        for (const int fd : fds_) close(fd);
        fds_.clear();
    }
    std::vector<int> fds_;
};

struct KeptList {
    std::string path;  // made absolute
    int fd;            // -1 when it could not be opened
    Standing how;
    std::vector<std::string> saveNames;  // the files it may put in place; empty: all (this process wrote it)
    ListNames names;                     // to the end of the run: what it named when it came to
    std::string why;                     // and what held it back then
    CopyLocks copies;                    // this process wrote it: its new copies, locked
};

std::mutex g_keptLock;
std::vector<KeptList> g_kept;

bool ToTheEnd(const KeptList& kept) { return kept.how != Standing::MadeHere && kept.how != Standing::TakenAtStart; }

// From now on the list's files stay as they are until the game ends, and
// the list names what it names now, whatever becomes of it.
void StandToTheEnd(KeptList* kept, Standing how, const std::string& why) {
    kept->how = how;
    kept->why = why;
    kept->names = NamesIn(kept->fd);
}

void Keep(KeptList kept) {
    std::lock_guard<std::mutex> lock(g_keptLock);
    g_kept.push_back(std::move(kept));
}

ListNames NamesOf(const KeptList& kept) { return ToTheEnd(kept) ? kept.names : NamesIn(kept.fd); }

// Whether a standing list may name file (a file of its own folder).
bool MayName(const KeptList& kept, const std::string& file) {
    if (FolderOf(kept.path) != FolderOf(file)) return false;
    const ListNames names = NamesOf(kept);
    return names.any || std::any_of(names.saves.begin(), names.saves.end(),
                                    [&](const std::string& save) { return FolderOf(kept.path) + "/" + save == file; });
}

// The temporary files a standing list names: never removed while it stands.
void Spare(const KeptList& kept, SettleReport* report) {
    const ListNames names = NamesOf(kept);
    if (names.any) report->spareAll = true;
    report->spared.insert(report->spared.end(), names.copies.begin(), names.copies.end());
}

// Why a list that stands to the end of the run holds a write back, and what
// the player can do.
std::string HeldBackBy(const KeptList& kept) {
    const std::string name = NameOf(kept.path);
    switch (kept.how) {
        case Standing::Held:
            return name + ", a cut-off save another program held when the game read its saves, may name it; close "
                          "that program, and the next start settles that save first";
        case Standing::Unreadable:
            return "the game could not read " + name + " (" + kept.why + ") when it read its saves, a cut-off save "
                   "that may name it; let the game read it (or its owner start the game once), and the next start "
                   "settles that save first";
        default:
            return name + ", a cut-off save whose new copies the game cannot go by (" + kept.why +
                   "), may name it; the next start settles that save first";
    }
}

}  // namespace

void KeepPairList(const std::string& list, int fd, std::vector<int> copies) {
    Keep({AbsolutePath(list), fd, Standing::MadeHere, {}, {}, {}, CopyLocks(std::move(copies))});
}

void KeepFoundPairList(const std::string& list, int fd, Standing how, std::vector<std::string> saveNames,
                       const std::string& why) {
    KeptList kept{AbsolutePath(list), fd, how, std::move(saveNames), {}, {}, {}};
    if (ToTheEnd(kept)) StandToTheEnd(&kept, how, why);
    Keep(std::move(kept));
}

bool IsKept(const std::string& list) {
    const std::string path = AbsolutePath(list);
    std::lock_guard<std::mutex> lock(g_keptLock);
    return std::any_of(g_kept.begin(), g_kept.end(), [&](const KeptList& k) { return k.path == path; });
}

void SpareWhatStands(const std::string& folder, SettleReport* report) {
    const std::string here = AbsolutePath(folder);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (const KeptList& kept : g_kept)
        if (FolderOf(kept.path) == here) Spare(kept, report);
}

std::string CurrentCopyOf(const std::string& path) {
    const std::string file = AbsolutePath(path);
    std::lock_guard<std::mutex> lock(g_keptLock);
    for (KeptList& kept : g_kept) {
        if (ToTheEnd(kept)) continue;  // its files stay as they stand
        std::vector<std::pair<std::string, std::string>> copies;
        std::string why;
        if (NewCopiesOf(kept.path, kept.fd, kept.saveNames, &copies, &why)) {
            for (const auto& [named, copy] : copies)
                if (named == file) return copy;
        } else if (kept.how == Standing::TakenAtStart && MayName(kept, file)) {
            // Read as it stands, not through the list: putting the list's
            // copies in place later would land them under what the game
            // builds on this read. (A list this process wrote is left to
            // stand as it is: the game holds its new content already.)
            StandToTheEnd(&kept, Standing::NotReadThrough, why);
        }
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
        // The game's reads of its files went through this list's new copies:
        // undone now, it would leave the file written from them beside one
        // that went back. Lost since (a copy removed or damaged), it stands.
        std::vector<std::pair<std::string, std::string>> copies;
        std::string lost;
        if (it->how == Standing::TakenAtStart && !NewCopiesOf(it->path, it->fd, it->saveNames, &copies, &lost))
            StandToTheEnd(&*it, Standing::NotReadThrough, lost);
        if (ToTheEnd(*it)) {
            *why = HeldBackBy(*it);
            return false;
        }
        SettleReport done;  // finished quietly: the save goes on as asked
        std::string error;
        if (!SettlePairList(it->path, it->fd, it->saveNames, "save", &done, &error)) {
            *why = error + "; the cut-off save is kept for the next start";
            return false;
        }
        close(it->fd);
        it = g_kept.erase(it);
    }
    return true;
}

}  // namespace fileio
