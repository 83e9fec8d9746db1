// Program entry. For now: start the platform, pump until the window closes.
#include "platform/platform.h"

int main() {
    if (InitLibrary() == -1) return -1;
    // A data directory may be replaced by an archive of the same name + ".dat".
    SetUseArchive(1);
    SetArchiveExtension("dat");
    SetArchiveKeyString(GetBuildArchiveKeyString());
    while (ProcessWindowMessages() == 0 && ClearDrawTarget(0) == 0) {
        FlipScreen();
        if (platform::IsVirtualClock()) break;
        Sleep(16);
    }
    EndLibrary();
    return 0;
}
