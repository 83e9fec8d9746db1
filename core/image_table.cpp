/*
 * Loads the image lists into the ImageHandles slots and releases them again. LoadList walks a list
 * in order. A plain entry loads one picture, a grid entry loads a divided picture into consecutive
 * cells, and a cuts entry makes sub-images of the nearest earlier plain load of the same path.
 * Each list has a Made record, index 0 for the common list and the stage number for stages, that
 * holds what to release and every handle stored. FreeList uses it to release each picture once and
 * to clear only the slots that still hold those handles.
 */
#include "core/image_table.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"

namespace {

bool IsStage(int stage) { return stage >= 1 && stage <= 5; }

// The handle of the picture a list of cuts is taken from: the latest plain
// load of the same path before the cuts in the same list.
int CutSource(std::span<const ImageEntry> list, size_t cutsIndex, ImageHandles& handles) {
    // Counts down from cutsIndex - 1 to 0, so the nearest earlier load wins; -1 comes back when
    // none matches.
    for (size_t i = cutsIndex; i-- > 0;) {
        const ImageEntry& e = list[i];
        if (e.kind == ImageLoadKind::Plain && std::strcmp(e.path, list[cutsIndex].path) == 0)
            return *e.slot.at(handles);
    }
    return -1;
}

}  // namespace

// Example: 3 columns and 2 rows fill out[0..5], and cell (1, 2) lands in out[5] at (x0 + 2 *
// cellWidth, y0 + cellHeight).
int SplitImage(int* out, int x0, int columns, int cellHeight, int source, int rows, int y0,
               int cellWidth) {
    if (!out) return -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            out[r * columns + c] = CreateSubImage(x0 + c * cellWidth, y0 + r * cellHeight,
                                                  cellWidth, cellHeight, source);
    return 0;
}

CImageTable::CImageTable() {
    auto clear = [this](std::span<const ImageEntry> list) {
        // Fills each slot to its full capacity, not just the cells an entry uses; slots named in
        // several lists are cleared once per list.
        for (const ImageEntry& e : list) std::fill_n(e.slot.at(*this), e.slot.capacity, -1);
    };
    clear(CommonImages());
    for (int stage = 1; stage <= kLastStage; ++stage) clear(StageImages(stage));
}

void CImageTable::LoadCommon() { LoadList(CommonImages(), made[kCommonList]); }

void CImageTable::LoadStage(int stage) {
    if (IsStage(stage)) LoadList(StageImages(stage), made[stage]);
}

void CImageTable::FreeStage(int stage) {
    if (IsStage(stage)) FreeList(StageImages(stage), made[stage]);
}

void CImageTable::FreeCommon() { FreeList(CommonImages(), made[kCommonList]); }

void CImageTable::LoadList(std::span<const ImageEntry> list, Made& record) {
    // The transparent colour is set once, before the first picture of any list loads.
    if (!transparentColorSet) {
        SetTransparentColor(0, 0, 0);
        transparentColorSet = true;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const ImageEntry& e = list[i];
        int* slot = e.slot.at(*this);
        const int cells = e.CellCount();
        switch (e.kind) {
            case ImageLoadKind::Plain:
                slot[0] = LoadImage(e.path, 0);
                // A failed load adds nothing to release.
                if (slot[0] != -1) record.releases.push_back({slot[0], false});
                break;
            case ImageLoadKind::Grid:
                // Prefilled so cells a failed load leaves read -1; the first cell's handle later
                // releases the whole group.
                std::fill_n(slot, cells, -1);
                LoadDividedImage(e.path, cells, e.columns, e.rows, e.cellWidth, e.cellHeight, slot,
                                 0);
                if (slot[0] != -1) record.releases.push_back({slot[0], true});
                break;
            case ImageLoadKind::Cuts: {
                const int source = CutSource(list, i, *this);
                for (int c = 0; c < cells; ++c) {
                    const ImageCut& cut = e.cuts[c];
                    slot[c] = CreateSubImage(cut.x, cut.y, cut.w, cut.h, source);
                }
                // The cuts share the source's picture: releasing the source's
                // group releases them too.
                for (Release& r : record.releases)
                    if (r.handle == source) r.group = true;
                break;
            }
        }
        for (int c = 0; c < cells; ++c)
            if (slot[c] != -1) record.handles.push_back(slot[c]);
    }
}

void CImageTable::FreeList(std::span<const ImageEntry> list, Made& record) {
    for (const Release& r : record.releases) {
        if (r.group)
            DeleteImageGroup(r.handle);
        else
            DeleteImage(r.handle);
    }
    // Cells now holding another list's handle are left as they are.
    for (const ImageEntry& e : list) {
        int* slot = e.slot.at(*this);
        for (int c = 0; c < e.CellCount(); ++c)
            if (std::find(record.handles.begin(), record.handles.end(), slot[c]) !=
                record.handles.end())
                slot[c] = -1;
    }
    // Empties the record, so freeing again releases nothing until the list loads again.
    record = {};
}
