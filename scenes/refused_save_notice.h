// The few words a screen shows when a save the player asked for (the pause
// menu's Save, the options' Exit, leaving the key configuration) could not be
// written: "Not saved" and why (the disk refused it, or a save cut off
// earlier must be settled first), then what it means for the player. The
// file layer has printed its one line on stderr already; this is the
// player's side of it, drawn in the screen's own bitmap font under its rows.
#pragma once

#include "core/file_io.h"

class CBitmapFont;

class CRefusedSaveNotice {
public:
    // Up, after a save that returned false on this thread, with why that
    // write was refused; afterwards (a line of its own, or null) says what
    // becomes of what was not saved.
    void Show(const char* afterwards = nullptr);
    void Hide() { up_ = false; }
    bool IsUp() const { return up_; }

    // The lines centred across the screen from top down, in the font's
    // colour sheet at the notice's size (the font in normal mode, as the
    // screens draw their rows); the font's size stays as it was.
    void Draw(CBitmapFont& font, int top) const;

private:
    static constexpr int kMaxLines = 3;
    // The lines, top to bottom; returns how many (0 while it is down).
    int Lines(const char* (&lines)[kMaxLines]) const;

    bool up_ = false;
    fileio::WriteRefusal why_ = fileio::WriteRefusal::Disk;
    const char* afterwards_ = nullptr;
};
