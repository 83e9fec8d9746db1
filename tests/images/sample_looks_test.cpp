// The generated pictures read as what they are: a bullet's solid part lies
// within its hit size, glows fade out before their cell's edge, and the HUD's
// plates stay dark under the text drawn on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/image_table_data.h"
#include "game_folder.h"
#include "image_sets.h"
#include "platform/png_codec.h"

namespace {

struct Picture {
    platform::DecodedImage image;
    const uint8_t* At(int x, int y) const { return &image.rgba[(size_t(y) * image.width + x) * 4]; }
    // The alpha the game sees: (0, 0, 0) is its transparent colour.
    int Alpha(int x, int y) const {
        const uint8_t* p = At(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0 ? 0 : p[3];
    }
};

Picture Load(const char* path) {
    Picture picture;
    std::ifstream in(GameFile(path), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(platform::DecodePng(bytes.data(), bytes.size(), picture.image, path)) << path;
    return picture;
}

struct CellRect {
    int x, y, w, h;
};

// The cells of one grid or list of cuts, in order.
std::vector<CellRect> CellsOfEntry(const ImageEntry& e) {
    std::vector<CellRect> cells;
    for (int n = 0; n < e.CellCount(); ++n) {
        if (e.kind == ImageLoadKind::Grid)
            cells.push_back({n % e.columns * e.cellWidth, n / e.columns * e.cellHeight, e.cellWidth, e.cellHeight});
        else if (e.kind == ImageLoadKind::Cuts)
            cells.push_back({e.cuts[n].x, e.cuts[n].y, e.cuts[n].w, e.cuts[n].h});
    }
    return cells;
}

// Every cell the image lists cut from a path (the whole picture for a plain one).
std::vector<CellRect> CellsOf(const char* path, int width, int height) {
    std::vector<CellRect> cells;
    for (const ImageSet& set : kImageSets)
        for (const ImageEntry& e : set.entries()) {
            if (std::strcmp(e.path, path) != 0) continue;
            const std::vector<CellRect> more = CellsOfEntry(e);
            cells.insert(cells.end(), more.begin(), more.end());
            if (e.kind == ImageLoadKind::Plain && cells.empty()) cells.push_back({0, 0, width, height});
        }
    return cells;
}

// The first entry of the image lists that loads the path (several stages
// may load one picture, each with the same cells); nullptr when none does.
const ImageEntry* FirstEntry(const char* path) {
    for (const ImageSet& set : kImageSets)
        for (const ImageEntry& e : set.entries())
            if (std::strcmp(e.path, path) == 0) return &e;
    return nullptr;
}

// A bullet's hit shape about its cell's centre: a circle (h 0) or a w x h box.
struct HitShape {
    double w, h;
};
HitShape Circle(double r) { return {r, 0}; }

// The sheet's 28 cuts of one colour row, by bullet type: 1001 (8 x 24),
// 1002 (8 x 36), 2 (radius 10), 4 and 3 (radius 6), 1004 (6 x 20),
// 1003 (10 x 16), 1 (radius 4).
HitShape SheetCutShape(int k) {
    if (k < 4) return {8, 24};
    if (k < 8) return {8, 36};
    if (k < 12) return Circle(10);
    if (k < 18) return Circle(6);
    if (k < 21) return {6, 20};
    if (k < 24) return {10, 16};
    return Circle(4);
}

// Solid pixels (alpha of at least half) lie inside the hit shape plus a
// margin for the anti-aliased edge, and the centre is solid.
void ExpectSolidWithin(const Picture& pic, const CellRect& cell, HitShape shape, const std::string& what) {
    constexpr double kMargin = 1.5;
    int solid = 0, outside = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            if (pic.Alpha(x, y) < 128) continue;
            ++solid;
            const double dx = x + 0.5 - (cell.x + cell.w / 2.0), dy = y + 0.5 - (cell.y + cell.h / 2.0);
            const bool inside = shape.h == 0 ? std::hypot(dx, dy) <= shape.w + kMargin
                                             : std::abs(dx) <= shape.w / 2 + kMargin &&
                                                   std::abs(dy) <= shape.h / 2 + kMargin;
            if (!inside) ++outside;
        }
    EXPECT_GT(solid, 0) << what << ": nothing solid to see";
    EXPECT_EQ(outside, 0) << what << ": solid pixels beyond the hit size";
    EXPECT_GE(pic.Alpha(cell.x + cell.w / 2, cell.y + cell.h / 2), 128) << what << ": the centre is not solid";
}

TEST(SampleLooks, EnemyBulletsAreSolidOnlyWithinTheirHitSize) {
    const char* kSheet = "data2/bullet/bullet1-2.png";
    const Picture sheet = Load(kSheet);
    const std::vector<CellRect> cuts = CellsOf(kSheet, sheet.image.width, sheet.image.height);
    // The plain load's whole picture first, then the 56 cuts.
    ASSERT_EQ(cuts.size(), 57u);
    for (int n = 0; n < 56; ++n)
        ExpectSolidWithin(sheet, cuts[size_t(n) + 1], SheetCutShape(n % 28), "bullet cut " + std::to_string(n));

    struct Single {
        const char* path;
        HitShape shape;
    };
    // Orbs of types 5 and 6 at full size, beams of types 1005 and 1006, the type-7 notice.
    const Single kOthers[] = {{"data2/bullet/bullet2.png", Circle(30)},
                              {"data2/bullet/bulletbeam.png", {6, 28}},
                              {"data2/bullet/bulletbeam_big.png", {12, 56}},
                              {"data2/effect/laser_notice.png", Circle(10)}};
    for (const Single& s : kOthers) {
        const Picture pic = Load(s.path);
        for (const CellRect& cell : CellsOf(s.path, pic.image.width, pic.image.height)) {
            if (cell.w == pic.image.width && cell.h == pic.image.height && std::strcmp(s.path, kOthers[3].path) != 0)
                continue;  // a cut sheet's whole picture
            ExpectSolidWithin(pic, cell, s.shape, s.path);
        }
    }
}

// Glows, rings and bursts are drawn about a point and often added: a cell
// that reached its edge would show as a square.
TEST(SampleLooks, GlowsFadeOutBeforeTheEdgeOfTheirCells) {
    const char* kGlows[] = {
        "data/character/slow01.png",        "data/character/slow02.png",  "data/character/slow03.png",
        "data/character/shield_2.png",      "data/character/imtshield.png", "data/character/Leaves.png",
        "data/character/absorb.png",        "data/character/pl_explode.png", "data/character/shield_spread.png",
        "data2/effect/effect.png",          "data2/effect/particle.png",  "data2/effect/hikari.png",
        "data2/effect/ring.png",            "data2/effect/boss.png",      "data2/effect/k1.png",
        "data2/effect/explosion.png",       "data2/effect/explosion2.png", "data2/effect/bakuhatsu_ring.png",
        "data2/effect/bakuhatsu_particle.png", "data2/effect/shothit.png", "data2/effect/hit_jiki.png",
        "data2/effect/kemuri01.png",        "data2/effect/summon.png",    "data2/effect/missile_exp.png",
        "data2/bullet/fullburst_overload.png", "data2/bullet/laser_top.png",
        "data2/stage3/3boss_blade01.png",   "data2/stage3/3boss_blade02.png", "data2/stage3/3boss_wing01.png",
        "data2/stage3/3boss_wing02.png",    "data2/stage3/core.png",
    };
    for (const char* path : kGlows) {
        const Picture pic = Load(path);
        std::vector<CellRect> cells = CellsOf(path, pic.image.width, pic.image.height);
        ASSERT_FALSE(cells.empty()) << path;
        // A sheet with cuts is checked cut by cut.
        if (cells.size() > 1 && cells[0].w == pic.image.width && cells[0].h == pic.image.height)
            cells.erase(cells.begin());
        for (const CellRect& c : cells) {
            int opaque = 0, lit = 0;
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x) {
                    const bool border = x == c.x || y == c.y || x == c.x + c.w - 1 || y == c.y + c.h - 1;
                    if (pic.Alpha(x, y) > 0) (border ? opaque : lit)++;
                }
            EXPECT_EQ(opaque, 0) << path << " cell at (" << c.x << ", " << c.y << ") reaches its edge";
            EXPECT_GT(lit, 0) << path << " cell at (" << c.x << ", " << c.y << ") is empty";
        }
    }
}

bool SamePixels(const Picture& pic, const CellRect& a, const CellRect& b) {
    for (int row = 0; row < a.h; ++row)
        if (std::memcmp(pic.At(a.x, a.y + row), pic.At(b.x, b.y + row), size_t(a.w) * 4) != 0) return false;
    return true;
}

// Every cell of a grid or list of cuts differs from the others of its size,
// so a wrong cell index shows in play.
TEST(SampleLooks, NoTwoCellsOfAPictureAreAlike) {
    for (const ImageSet& set : kImageSets)
        for (const ImageEntry& e : set.entries()) {
            if (e.kind == ImageLoadKind::Plain) continue;
            const Picture pic = Load(e.path);
            const std::vector<CellRect> cells = CellsOfEntry(e);
            for (size_t i = 0; i < cells.size(); ++i)
                for (size_t j = i + 1; j < cells.size(); ++j)
                    if (cells[i].w == cells[j].w && cells[i].h == cells[j].h) {
                        EXPECT_FALSE(SamePixels(pic, cells[i], cells[j]))
                            << e.path << ": cells " << i << " and " << j << " look the same";
                    }
        }
}

// A layer that the game adds over the stage without its transparency adds
// the whole picture: it must be scenery lit on black (ivy, rays, motes),
// not a panel that lightens the field. Most of it adds next to nothing, and
// some of it shows.
TEST(SampleLooks, LayersAddedWithoutTransparencyAreLightOnBlack) {
    const char* kAddedWhole[] = {
        "data\\stage_background\\stage2bg\\stage2bg_moji.png",  // stage 2's layer over the garden
    };
    for (const char* path : kAddedWhole) {
        const Picture pic = Load(path);
        int dark = 0, lit = 0;
        const int all = pic.image.width * pic.image.height;
        for (int y = 0; y < pic.image.height; ++y)
            for (int x = 0; x < pic.image.width; ++x) {
                const uint8_t* p = pic.At(x, y);
                const int light = std::max({p[0], p[1], p[2]}) * p[3] / 255;
                if (light <= 24) ++dark;
                if (light >= 96) ++lit;
            }
        EXPECT_GE(dark * 2, all) << path << ": more than half of it lightens the field";
        EXPECT_GE(lit * 50, all) << path << ": it shows next to nothing";
    }
}

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(int r, int g, int b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// An enemy drawn whole at scale 1 about its centre is as big as its hit
// circle: its solid part reaches out to about the collision radius, so a
// player sees where it hurts.
TEST(SampleLooks, EnemiesReachOutToTheirHitCircles) {
    struct Enemy {
        const char* path;
        double radius;
    };
    const Enemy kEnemies[] = {{"data2/stage3/suriken.png", 80}};  // the blade star
    for (const Enemy& enemy : kEnemies) {
        const Picture pic = Load(enemy.path);
        double reach = 0;
        for (int y = 0; y < pic.image.height; ++y)
            for (int x = 0; x < pic.image.width; ++x)
                if (pic.Alpha(x, y) >= 128) {
                    const double dx = x + 0.5 - pic.image.width / 2.0, dy = y + 0.5 - pic.image.height / 2.0;
                    reach = std::max(reach, std::hypot(dx, dy));
                }
        EXPECT_GE(reach, 0.8 * enemy.radius) << enemy.path;
        EXPECT_LE(reach, 1.15 * enemy.radius) << enemy.path;
    }
}

// The cells the game adds over an enemy's body are its lights: a second
// body added over the first (or twice, as the beetle's last cell) would
// saturate the enemy to one flat colour. Each added cell is opaque over at
// most a tenth of its area.
TEST(SampleLooks, CellsAddedOverAnEnemyAreLightsNotBodies) {
    struct Added {
        const char* path;
        size_t firstAdded;  // this cell and the ones after it are added
    };
    const Added kEnemies[] = {
        {"data/enemy/Aphididae.png", 1},   {"data/enemy/Aphididae_R.png", 1}, {"data/enemy/Aphididae_U.png", 1},
        {"data/enemy/fort_snail.png", 3},  {"data/enemy/fort_snail_gun.png", 1}, {"data/enemy/middle.png", 1},
        {"data/enemy/big.png", 1},         {"data2/stage3/dragonfly.png", 1},  {"data/enemy/B_Beetle.png", 1},
    };
    for (const Added& enemy : kEnemies) {
        const Picture pic = Load(enemy.path);
        const ImageEntry* entry = FirstEntry(enemy.path);
        ASSERT_NE(entry, nullptr) << enemy.path;
        const std::vector<CellRect> cells = CellsOfEntry(*entry);
        ASSERT_GT(cells.size(), enemy.firstAdded) << enemy.path;
        for (size_t n = enemy.firstAdded; n < cells.size(); ++n) {
            const CellRect& c = cells[n];
            int opaque = 0;
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x) opaque += pic.Alpha(x, y) >= 200;
            EXPECT_LE(opaque * 10, c.w * c.h) << enemy.path << " cell " << n << " is a second body";
        }
    }
}

// A limb picture (its cells stacked as the game stacks them, the first
// drawn first) read from top to bottom: how far its solid part reaches
// along the cell's height, how much of the cell it fills, and how far apart
// the tones of its darker and lighter quarters lie (a shaded solid, not one
// flat tone with a rim).
struct LimbProfile {
    double reach = 0, fill = 0, shading = 0;
};

LimbProfile ProfileOf(const Picture& pic, const std::vector<CellRect>& layers) {
    const CellRect& first = layers.front();
    int top = first.h, bottom = -1, solid = 0;
    std::vector<double> lumas;
    for (int y = 0; y < first.h; ++y)
        for (int x = 0; x < first.w; ++x) {
            const uint8_t* seen = nullptr;
            for (const CellRect& layer : layers)
                if (pic.Alpha(layer.x + x, layer.y + y) >= 128) seen = pic.At(layer.x + x, layer.y + y);
            if (!seen) continue;
            ++solid;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            lumas.push_back(Luminance(seen[0], seen[1], seen[2]));
        }
    LimbProfile profile;
    if (lumas.empty()) return profile;
    std::sort(lumas.begin(), lumas.end());
    auto srgb = [](double linear) {
        return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    };
    profile.reach = double(bottom - top + 1) / first.h;
    profile.fill = double(solid) / (first.w * first.h);
    profile.shading = srgb(lumas[lumas.size() * 3 / 4]) - srgb(lumas[lumas.size() / 4]);
    return profile;
}

// Arms and legs read as limbs wherever they are drawn (on the boss, or
// tumbling away as a wreck): long and narrow, from one end of their cell to
// the other, and shaded as jointed metal rather than one flat dark shape.
TEST(SampleLooks, ArmsAndLegsAreLongShadedLimbs) {
    struct Limb {
        const char* path;
        std::vector<CellRect> layers;  // cells the game draws one over the other
    };
    const Limb kLimbs[] = {
        {"data/boss/stage2/a_arm.png", {{0, 0, 80, 200}, {160, 0, 80, 200}}},  // the arm under its pincer
        {"data/boss/stage2/a_leg.png", {{0, 0, 170, 300}}},
        {"data/boss/stage2/a_leg.png", {{170, 0, 170, 300}}},
        {"data2/stage3/bc_02.png", {{0, 0, 220, 600}}},  // the fortress core's arm, and its wreck
    };
    for (const Limb& limb : kLimbs) {
        const Picture pic = Load(limb.path);
        const LimbProfile profile = ProfileOf(pic, limb.layers);
        SCOPED_TRACE(std::string(limb.path) + " at x " + std::to_string(limb.layers.front().x));
        EXPECT_GE(profile.reach, 0.8) << "it does not reach from end to end";
        EXPECT_LE(profile.fill, 0.45) << "it is no limb but a body";
        EXPECT_GE(profile.shading, 0.15) << "it is a flat silhouette";
    }
}

// The log's text (small glyphs tinted (20, 140, 120), in the rectangle
// (640, 310)-(780, 555)) over the log plate, which is added at scale 1.2
// about (705, 420) onto the right side panel (frame cell 1 at x 602).
TEST(SampleLooks, TheMessageLogReadsOverItsPlateAndPanel) {
    const Picture plate = Load("data/background/gameinterface_log.png");
    const Picture frame = Load("data/background/frame.png");
    ASSERT_EQ(plate.image.width, 150);
    ASSERT_EQ(plate.image.height, 260);
    const double text = Luminance(20, 140, 120);
    double worst = 1e9;
    for (int sy = 310; sy < 555; ++sy)
        for (int sx = 640; sx < 780; ++sx) {
            const int px = std::clamp(int(std::floor((sx + 0.5 - 705) / 1.2 + 75)), 0, 149);
            const int py = std::clamp(int(std::floor((sy + 0.5 - 420) / 1.2 + 130)), 0, 259);
            const uint8_t* under = frame.At(198 + sx - 602, sy);
            const uint8_t* over = plate.At(px, py);
            const double a = plate.Alpha(px, py) / 255.0;
            int sum[3];
            for (int c = 0; c < 3; ++c) sum[c] = std::min(255, int(under[c] + over[c] * a + 0.5));
            worst = std::min(worst, Contrast(text, Luminance(sum[0], sum[1], sum[2])));
        }
    EXPECT_GE(worst, 4.5);
}

// The score plate carries white bitmap text (score, rate), the name plate
// its name: their fill stays dark enough for white text.
TEST(SampleLooks, StatusPlatesAreDarkUnderWhiteText) {
    const char* kPlates[] = {"data/background/gameinterface_ent_rate_status.png",
                             "data/background/gameinterface_orchidname.png"};
    for (const char* path : kPlates) {
        const Picture pic = Load(path);
        // Inside the frame: mostly fill, a few labels.
        int darkEnough = 0, samples = 0;
        for (int y = 3; y < pic.image.height - 3; ++y)
            for (int x = 3; x < pic.image.width - 3; ++x, ++samples) {
                const uint8_t* p = pic.At(x, y);
                if (Contrast(1.0, Luminance(p[0], p[1], p[2])) >= 4.5) ++darkEnough;
            }
        EXPECT_GE(darkEnough * 10, samples * 7) << path << ": the fill is too light for white text";
    }
}

// The mode menu's panel: the head at (440, 100) carries the title the game
// writes at (445, 130) in 20-pixel glyphs ("Channeling", 200 pixels) in the
// tint (20, 140, 120); the rows' bars (at y 160 + 50i) are filled plates; the
// foot at (440, 410) closes the panel and does not read as one more row.
TEST(SampleLooks, TheModeMenuHeadHoldsItsTitleAndItsFootIsNoRow) {
    const Picture head = Load("data/system/submenu_1.png");
    ASSERT_GE(head.image.width, 205);
    ASSERT_GE(head.image.height, 50);
    const double title = Luminance(20, 140, 120);
    for (int y = 30; y < 50; ++y)
        for (int x = 5; x < 205; ++x) {
            const uint8_t* p = head.At(x, y);
            ASSERT_GT(head.Alpha(x, y), 0) << "the title leaves the head at (" << x << ", " << y << ")";
            ASSERT_GE(Contrast(title, Luminance(p[0], p[1], p[2])), 3.0) << "at (" << x << ", " << y << ")";
        }
    const Picture bars = Load("data/system/submenu_2.png");
    ASSERT_EQ(bars.image.width, 320);
    ASSERT_EQ(bars.image.height, 90);
    for (int piece = 0; piece < 3; ++piece) {
        int opaque = 0;
        for (int y = piece * 30; y < piece * 30 + 30; ++y)
            for (int x = 0; x < 320; ++x) opaque += bars.Alpha(x, y) >= 128;
        if (piece < 2)
            EXPECT_GE(opaque * 10, 320 * 30 * 9) << "row bar " << piece << " is not a filled plate";
        else
            EXPECT_LE(opaque * 5, 320 * 30) << "the foot reads as a row bar";
    }
}

}  // namespace
