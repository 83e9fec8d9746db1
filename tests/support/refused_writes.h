// The ways a save the player asks for is refused, played in the working
// folder of a game in this process: every rename failing (the save-step
// hook, as a disk that fails), no room for the file (a file-size limit, as
// on a full disk: a read-only folder would not stop root, which runs the
// tests), and a cut-off save another program held when the game looked at
// its saves (no save it may name is written to the end of the run). Beside
// them, what a folder holds, to show that a refused save changed nothing.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/file_replace.h"
#include "core/win_main.h"

namespace testsupport {

enum class Refusal { RenameFails, NoRoom, CutOffSaveStands };

struct RefusalCase {
    const char* what;
    Refusal how;
    bool liftable;      // the disk can work again in this run; a standing cut-off save stands to its end
    const char* words;  // what the notice says why
};

inline constexpr RefusalCase kRefusals[] = {
    {"every rename failing", Refusal::RenameFails, true, "Not saved: the disk refused it"},
    {"no room for the file", Refusal::NoRoom, true, "Not saved: the disk refused it"},
    {"a cut-off save another program held when the saves were read", Refusal::CutOffSaveStands, false,
     "Not saved: an earlier cut-off save must be settled first"},
};

class RefusedWrites {
public:
    explicit RefusedWrites(Refusal how) : how_(how) {
        switch (how) {
            case Refusal::RenameFails:
                fileio::SetSaveStepHook([](const char* point) { return std::strncmp(point, "rename ", 7) != 0; });
                break;
            case Refusal::NoRoom: {
                // No file may grow past 16 bytes: every save file is longer.
                getrlimit(RLIMIT_FSIZE, &limit_);
                rlimit tiny = limit_;
                tiny.rlim_cur = 16;
                signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
                setrlimit(RLIMIT_FSIZE, &tiny);
                break;
            }
            case Refusal::CutOffSaveStands: {
                // A whole list with a line that names no file may name any
                // save. The game looks at it as a start does while another
                // program holds it: it stands, with its line on stderr,
                // whatever becomes of it afterwards.
                const char* list = "saveint.sav.orbalune-pair-99999999";
                std::ofstream(list) << "orbalune save pair\nno line of the game's\nend\n";
                const int holder = open(list, O_RDONLY | O_CLOEXEC);
                flock(holder, LOCK_EX);
                TidyUpAfterKilledSaves();
                close(holder);
                break;
            }
        }
    }
    ~RefusedWrites() { Lift(); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // The disk works again; a standing cut-off save stands on.
    void Lift() {
        if (lifted_) return;
        lifted_ = true;
        if (how_ == Refusal::RenameFails) fileio::SetSaveStepHook(nullptr);
        if (how_ == Refusal::NoRoom) {
            setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, signalBefore_);
        }
    }

private:
    Refusal how_;
    bool lifted_ = false;
    rlimit limit_{};
    void (*signalBefore_)(int) = SIG_DFL;
};

// Every file of the working folder and its bytes, by name.
using FolderFiles = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
inline FolderFiles FilesHere() {
    FolderFiles files;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        std::vector<uint8_t> bytes;
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        files.emplace_back(e.path().filename(), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace testsupport
