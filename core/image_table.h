// The image table: the handles of every picture the game objects draw. The
// common images load once (the game object's constructor calls LoadCommon);
// each stage's images load when the stage starts and are released when it is
// left. Drawing code reads the handles straight from the members of
// ImageHandles; a picture that failed to load leaves -1, which draws nothing.
#pragma once

#include <span>
#include <vector>

#include "core/image_table_data.h"

// Creates rows x columns sub-images of source, cell (r, c) at
// (x0 + c * cellWidth, y0 + r * cellHeight), stored row by row into out.
// Returns -1 and creates nothing when out is null, else 0.
int SplitImage(int* out, int x0, int columns, int cellHeight, int source, int rows, int y0,
               int cellWidth);

class CImageTable : public ImageHandles {
public:
    CImageTable();  // every handle -1; nothing is loaded yet

    void LoadCommon();
    // Stages 1 to 5; any other number does nothing.
    void LoadStage(int stage);
    // Releases every image that LoadStage loaded for the stage since it was
    // last freed, once each, and clears the slots that still hold them. A
    // shared slot that a later stage has filled since keeps that stage's image.
    void FreeStage(int stage);
    // Releases the common images (for tests and a clean tear-down; the game
    // itself keeps them until the platform ends).
    void FreeCommon();

private:
    // One image to release: a whole group (a divided or cut picture) or a
    // single picture.
    struct Release {
        int handle;
        bool group;
    };
    // What one list's loads made since it was last freed.
    struct Made {
        std::vector<Release> releases;
        std::vector<int> handles;  // every handle, cells and cuts included
    };
    static constexpr int kCommonList = 0;
    static constexpr int kLastStage = 5;

    void LoadList(std::span<const ImageEntry> list, Made& made);
    void FreeList(std::span<const ImageEntry> list, Made& made);

    Made made[kLastStage + 1];
    bool transparentColorSet = false;
};
