// One save of the game's files at a time, whichever thread makes it.
//
// The game's thread makes every save but one: when the display goes away
// and the thread that meets it is another (a GL driver's worker), that
// thread may have to make the shut-down's saves itself, while the game's
// thread is stuck. Stuck may mean blocked in the disk in the middle of a
// save of its own (a sync on a slow stick or a network home uses no
// processor and polls nothing): a save written beside it, or a process ended
// in its middle, would leave the pair it writes cut off, or let its older
// copy of "score.dat" be put in place over the newer one at the next start.
// So every write of the game's files, the start-up's tidy-up and the
// shut-down's saves hold this lock, and so do the few steps of the game that
// change what the shut-down's saves read and write it to disk in one go (a
// resume's new token, a name entry's ranking row).
//
// The lock is recursive (a save made under it takes it again for each file)
// and goes to whoever has waited longest: the display's end, once it waits,
// comes in as soon as the save it waits for is finished, not after whatever
// the game's thread goes on to save.
#pragma once

namespace fileio {

// Holds the lock while it lives.
class [[nodiscard]] SavesHeld {
public:
    SavesHeld();
    ~SavesHeld();
    SavesHeld(const SavesHeld&) = delete;
    SavesHeld& operator=(const SavesHeld&) = delete;
};

// Takes the lock for the rest of the process: the display's end holds it
// from its saves to the process's end, so no save of the game's thread
// starts after them to be cut off, nor stores again what they stored.
void HoldSavesToTheEnd();

}  // namespace fileio
