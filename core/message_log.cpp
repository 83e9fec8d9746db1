/*
 * Keeps a ring of fixed 50-byte lines. AddMessage overwrites the oldest line, and Draw walks back
 * from the newest.
 */
#include "core/message_log.h"

#include <cstring>

#include "platform/graphics.h"

CMessageLog::CMessageLog(CBitmapFont& font) : font_(font) { Clear(); }

void CMessageLog::Clear() {
    std::memset(lines_, 0, sizeof lines_);
    writeIndex_ = 0;
}

void CMessageLog::AddMessage(const char* text) {
    char* line = lines_[writeIndex_];
    // A null text stores an empty line.
    const size_t length = text ? strnlen(text, kLineSize - 1) : 0;
    std::memcpy(line, text ? text : "", length);
    line[length] = '\0';
    writeIndex_ = (writeIndex_ + 1) % kLineCount;
}

void CMessageLog::Draw() {
    font_.SetColorSheet(1);
    font_.SetNarrowMode(false);
    font_.SetBitmapFontSize(4);
    SetBlendMode(BLEND_NONE, 255);
    int used = 0;
    for (int n = 1; n <= kLineCount; ++n) {
        // With writeIndex_ at 0, the first line drawn is 29, the one written last.
        const int index = (writeIndex_ - n + kLineCount) % kLineCount;
        // Each call's return is added to used and passed as the next line's offset.
        used += font_.DrawSmallTextBox(rect, used, lines_[index]);
    }
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(BLEND_NONE, 255);
}
