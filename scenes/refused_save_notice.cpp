/*
 * Records why the last save was refused and turns it into one to three lines that Draw centres
 * across the screen from a given top. Show captures the reason and the optional extra line, Hide
 * lowers it, and Lines builds the list Draw renders.
 */
#include "scenes/refused_save_notice.h"

#include "core/bitmap_font.h"
#include "scenes/scene_common.h"

namespace {

// Size 3 (20-pixel glyphs): smaller than the rows above it, and every line
// below fits the 800-pixel screen (the widest, about 620 pixels).
constexpr int kNoticeFontSize = 3;
constexpr int kLineStep = 26;

constexpr const char* kDiskRefused[] = {"Not saved: the disk refused it"};
constexpr const char* kCutOffSaveFirst[] = {"Not saved: an earlier cut-off save", "must be settled first"};

}  // namespace

void CRefusedSaveNotice::Show(const char* afterwards) {
    const fileio::WriteRefusal why = fileio::LastWriteRefusal();
    // Any refusal other than a cut-off save is shown as a disk refusal.
    why_ = why == fileio::WriteRefusal::CutOffSave ? why : fileio::WriteRefusal::Disk;
    // Only the pointer is kept, so the text must outlive the notice.
    afterwards_ = afterwards;
    up_ = true;
}

int CRefusedSaveNotice::Lines(const char* (&lines)[kMaxLines]) const {
    if (!up_) return 0;
    int count = 0;
    if (why_ == fileio::WriteRefusal::CutOffSave) {
        for (const char* line : kCutOffSaveFirst) lines[count++] = line;
    } else {
        for (const char* line : kDiskRefused) lines[count++] = line;
    }
    if (afterwards_) lines[count++] = afterwards_;
    return count;
}

void CRefusedSaveNotice::Draw(CBitmapFont& font, int top) const {
    const char* lines[kMaxLines] = {};
    const int count = Lines(lines);
    if (count == 0) return;
    // The caller's size is kept and restored after drawing.
    const int size = font.GetBitmapFontSize();
    font.SetBitmapFontSize(kNoticeFontSize);
    for (int i = 0; i < count; ++i)
        font.DrawBitmapText((scene::kScreenW - font.GetBitmapTextWidth(lines[i])) / 2, top + kLineStep * i, lines[i]);
    font.SetBitmapFontSize(size);
}
