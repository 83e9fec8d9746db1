// The sample pictures: one PNG for every path of the image lists, as big as
// its grid or cuts need, every cell drawn as what it stands for (looks.h).
// With the debug-cells switch every cell is instead filled in its own hue with
// an outline and its number, so a misplaced cell shows at a glance.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "backgrounds/background_pictures.h"
#include "core/image_table_data.h"
#include "effects/overlay_image_list.h"
#include "stage/stage3_scenery_pictures.h"
#include "tools/sample_data/canvas.h"
#include "tools/sample_data/generator.h"
#include "tools/sample_data/image_looks.h"
#include "tools/sample_data/looks.h"

namespace sample_data {
namespace {

// Every list whose pictures the game loads. A new list of pictures adds its
// row here (and its size choices to the looks table).
std::vector<std::span<const ImageEntry>> ImageListsToDraw() {
    return {CommonImages(), StageImages(1), StageImages(2),
            StageImages(3), StageImages(4), StageImages(5), BackgroundImages(),
            overlay::OverlayImages(), Stage3SceneryPictures()};
}

struct Cell {
    int x, y, w, h;
    int number;  // its index in its own grid or list of cuts
};

struct Picture {
    int width = 0, height = 0;
    bool background = false;
    std::vector<int> cellCounts;  // per cell: how many cells its grid or list has
    std::vector<Cell> cells;
    std::vector<const ImageEntry*> measuredBy;  // grids and lists of cuts drawn so far
};

// The file the game's spelling resolves to: backslashes become slashes, the
// letter case stays as spelled.
std::string FilePath(const char* path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

bool SameMeasure(const ImageEntry& a, const ImageEntry& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == ImageLoadKind::Cuts) return a.cuts == b.cuts;
    return a.columns == b.columns && a.rows == b.rows && a.cellWidth == b.cellWidth &&
           a.cellHeight == b.cellHeight;
}

// Adds an entry's cells to its picture. A path that two lists cut into
// different grids cannot be drawn for both: that is an error in the lists.
bool AddCells(Picture& picture, const ImageEntry& e) {
    if (e.kind == ImageLoadKind::Plain) return true;
    for (const ImageEntry* seen : picture.measuredBy) {
        if (SameMeasure(*seen, e)) return true;
        if (seen->kind == ImageLoadKind::Grid && e.kind == ImageLoadKind::Grid) {
            std::fprintf(stderr, "make_sample_data: %s is divided into two different grids\n",
                         e.path);
            return false;
        }
    }
    picture.measuredBy.push_back(&e);
    for (int n = 0; n < e.CellCount(); ++n) {
        picture.cellCounts.push_back(e.CellCount());
        if (e.kind == ImageLoadKind::Grid)
            picture.cells.push_back({(n % e.columns) * e.cellWidth, (n / e.columns) * e.cellHeight,
                                     e.cellWidth, e.cellHeight, n});
        else
            picture.cells.push_back({e.cuts[n].x, e.cuts[n].y, e.cuts[n].w, e.cuts[n].h, n});
    }
    PictureSize need = NeededPictureSize(e);
    picture.width = std::max(picture.width, need.width);
    picture.height = std::max(picture.height, need.height);
    return true;
}

bool PlanPictures(std::map<std::string, Picture>& pictures) {
    for (std::span<const ImageEntry> list : ImageListsToDraw())
        for (const ImageEntry& e : list)
            if (!AddCells(pictures[FilePath(e.path)], e)) return false;
    for (const ImageLook& look : ImageLooks()) {
        auto it = pictures.find(FilePath(look.path));
        if (it == pictures.end()) continue;  // a look for a list not drawn here
        it->second.width = std::max(it->second.width, look.width);
        it->second.height = std::max(it->second.height, look.height);
        it->second.background = look.background;
    }
    for (auto& [path, picture] : pictures) {
        if (picture.width == 0 || picture.height == 0) {
            std::fprintf(stderr, "make_sample_data: no size for %s (add it to the looks table)\n",
                         path.c_str());
            return false;
        }
        if (picture.cells.empty()) {
            picture.cells.push_back({0, 0, picture.width, picture.height, 0});
            picture.cellCounts.push_back(1);
        }
        if (!DebugCells() && !FindLook(path)) {
            std::fprintf(stderr, "make_sample_data: no look for %s (add it to picture_looks.cpp)\n",
                         path.c_str());
            return false;
        }
    }
    return true;
}

uint32_t Seed(const std::string& path) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    return hash;
}

// A hue of its own for every picture, then the golden angle between cells so
// that neighbours never look alike.
double BaseHue(const std::string& path) { return (Seed(path) % 1000) / 1000.0; }

void DrawCell(Canvas& canvas, const Cell& cell, double hue, bool background) {
    const int side = std::min(cell.w, cell.h);
    const int border = std::clamp(side / 32, 1, 4);
    if (background) {
        canvas.FillRect(cell.x, cell.y, cell.w, cell.h, HsvColor(hue, 0.6, 0.45, 255));
    } else {
        canvas.FillRect(cell.x, cell.y, cell.w, cell.h, HsvColor(hue, 0.7, 0.9, 96));
        // A cross on the centre shows where rotations and pivots land.
        const int arm = side / 4;
        const Rgba mark = HsvColor(hue, 0.3, 1.0, 200);
        canvas.FillRect(cell.x + cell.w / 2 - arm, cell.y + cell.h / 2, 2 * arm, 1, mark);
        canvas.FillRect(cell.x + cell.w / 2, cell.y + cell.h / 2 - arm, 1, 2 * arm, mark);
    }
    canvas.Outline(cell.x, cell.y, cell.w, cell.h, border, HsvColor(hue, 0.85, 1.0, 255));
    int scale = std::clamp(side / 20, 1, 8);
    while (scale > 1 && Canvas::NumberWidth(cell.number, scale) + 2 * border + 2 > cell.w) --scale;
    // Never pure black: (0, 0, 0) is the game's transparent colour.
    canvas.DrawNumber(cell.x + border + 1, cell.y + border + 1, cell.number, scale,
                      Rgba{255, 255, 255, 255}, Rgba{24, 24, 32, 255});
}

// Some looks draw two animation cells alike (a pose held over several cells,
// a shield ring that repeats). One all but invisible pixel inside the cell,
// placed and tinted by the cell's number, keeps every cell distinct, so a
// wrong cell index still shows when the cell maps are checked.
void StampCell(Canvas& canvas, const Cell& cell) {
    if (cell.w < 3 || cell.h < 3) return;
    const int column = 1 + cell.number % (cell.w - 2);
    canvas.FillRect(cell.x + column, cell.y + 1, 1, 1,
                    Rgba{uint8_t(cell.number & 0xFF), uint8_t(1 + (cell.number >> 8 & 0x7F)), 2, 1});
}

bool DrawPicture(const std::string& gameDir, const std::string& path, const Picture& picture) {
    const bool debug = DebugCells();
    const Rgba field = debug && picture.background ? Rgba{40, 40, 48, 255} : Rgba{0, 0, 0, 0};
    Canvas canvas(picture.width, picture.height, picture.background, field);
    const double base = BaseHue(path);
    const PictureLook* look = FindLook(path);
    for (size_t i = 0; i < picture.cells.size(); ++i) {
        const Cell& cell = picture.cells[i];
        if (debug) {
            DrawCell(canvas, cell, base + 0.618034 * double(i), picture.background);
            continue;
        }
        const LookCell what{cell.number, picture.cellCounts[i], base, Seed(path), look};
        if (!PaintLook(canvas, cell.x, cell.y, cell.w, cell.h, what)) return false;
        StampCell(canvas, cell);
    }
    const std::string file = gameDir + "/" + path;
    if (!MakeParentDirectories(file) || !canvas.WritePng(file)) {
        std::fprintf(stderr, "make_sample_data: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool Run(const std::string& gameDir) {
    std::map<std::string, Picture> pictures;
    if (!PlanPictures(pictures)) return false;
    for (const auto& [path, picture] : pictures)
        if (!DrawPicture(gameDir, path, picture)) return false;
    return true;
}

static StepRegistrar reg("images", &Run);

}  // namespace
}  // namespace sample_data
