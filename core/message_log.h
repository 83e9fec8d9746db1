// The message log: the last 30 lines the game wrote during play ("Score %d",
// "Start Method", warnings), drawn newest first in the HUD's log panel.
#pragma once

#include "core/bitmap_font.h"

class CMessageLog {
public:
    static constexpr int kLineCount = 30;
    static constexpr int kLineSize = 50;  // 49 characters and the terminator

    explicit CMessageLog(CBitmapFont& font);

    // Every line empty, writing starts again at line 0.
    void Clear();
    // Replaces the oldest line. Texts longer than 49 characters are cut.
    void AddMessage(const char* text);
    // Newest line at the top of the panel, older ones below until it is full.
    void Draw();

    const char* Line(int index) const { return lines_[index]; }
    int WriteIndex() const { return writeIndex_; }

    TextRect rect{640, 310, 780, 555};  // the HUD's log panel

private:
    CBitmapFont& font_;
    char lines_[kLineCount][kLineSize];
    int writeIndex_ = 0;
};
