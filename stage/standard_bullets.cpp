/*
 * Gives the plain round and needle bullets their hit sizes and pictures from small tables keyed by
 * type. CircularBulletRadius and NeedleBulletBox set the size at construction. Draw tries the
 * sheet tables first and falls back to drawing orbs, beams and the laser notice by type. Sheet
 * bullets move on one cell every three frames within their colour's row of the shared bullet
 * sheet. Growing orbs have their radius reset from their age before CommonUpdate on each update.
 * DrawBulletSprite reuses the same lookups for classes that need only the picture.
 */
#include "stage/standard_bullets.h"

#include <algorithm>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"

namespace {

constexpr int kFramesPerCell = 3;
// A bullet's cell on the sheet is colour × 28 + firstCell + animation step.
constexpr int kSheetCellsPerColour = 28;  // the cuts of one colour row of the bullet sheet
constexpr int kSheetColours = 2;
// Sprites are drawn a quarter turn less than the bullet's heading.
constexpr double kQuarterTurn = static_cast<double>(kPi / 2.0f);

// The animated cells of a type on the bullet sheet.
struct SheetLook {
    int32_t type;
    int firstCell;  // within a colour row's cuts
    int frames;
    float pivotX, pivotY;
};

// For example, type 1 in colour 1 at age 7 uses cell 28 + 24 + (7 / 3) % 4 = 54.
constexpr SheetLook kRoundLooks[] = {
    {1, 24, 4, 12.0f, 12.0f},
    {2, 8, 4, 24.0f, 24.0f},
    {3, 15, 3, 12.0f, 12.0f},
    {4, 12, 3, 12.0f, 12.0f},
};
constexpr SheetLook kNeedleLooks[] = {
    {1001, 0, 4, 12.0f, 24.0f},
    {1002, 4, 4, 6.0f, 24.0f},
    {1003, 21, 3, 6.0f, 12.0f},
    {1004, 18, 3, 6.0f, 12.0f},
};

struct RadiusOfType {
    int32_t type, radius;
};
// Unlisted types, the needle types included, get radius 5. GrowOrb replaces the listed 5 of types
// 5 and 6 on every update.
constexpr RadiusOfType kRadii[] = {{1, 4}, {2, 10}, {3, 6}, {4, 6}, {5, 5}, {6, 5}, {7, 10}, {8, 120}};
constexpr int32_t kOtherRadius = 5;

struct BoxOfType {
    int32_t type;
    BulletBox box;
};
// Needle types that are not listed get a 1 × 1 box.
constexpr BoxOfType kBoxes[] = {{1001, {8, 24}}, {1002, {8, 36}}, {1003, {10, 16}},
                                {1004, {6, 20}}, {1005, {6, 28}}, {1006, {12, 56}}};
constexpr BulletBox kOtherBox{1, 1};

// Growing orbs: alpha 160 while drawn, three cells a row of bullet2.png.
constexpr int32_t kOrbFirstType = 5;
constexpr int kOrbFrames = 3;
constexpr float kOrbPivot = 80.0f;
constexpr int kOrbAlpha = 160;
// The parameter passed when the orb draw resets the blend mode to none.
constexpr int kOrbAfterParam = 200;
// The stage-3 beam: two pictures in turn, drawn additively at 0.6.
constexpr int kBeamAlpha = 160;
constexpr double kBeamScale = 0.6;
// Beam bullets 1005/1006: colours 2 and 3 are 0 and 1 drawn twice additively.
constexpr int kBeamColours = 4;

// Returns the first row whose type equals the key, or nullptr when there is none.
template <class Table, class Key>
const auto* FindByType(const Table& table, Key type) {
    const auto* end = std::end(table);
    const auto* found = std::find_if(std::begin(table), end, [type](const auto& row) { return row.type == type; });
    return found == end ? nullptr : found;
}

void DrawSheetLook(const SheetLook& look, int32_t color, int32_t age, float x, float y, double angle) {
    // A colour outside the sheet's rows has no cells: nothing is drawn.
    if (color < 0 || color >= kSheetColours) return;
    // The animation step wraps within the look's frames, so a 3-frame look cycles through cells
    // firstCell to firstCell + 2.
    const int cell = color * kSheetCellsPerColour + look.firstCell + age / kFramesPerCell % look.frames;
    DrawImageRotatedPivotF(x, y, look.pivotX, look.pivotY, 1.0, angle, g_pGameSystem->images.bullet[cell], 1);
}

}  // namespace

int32_t CircularBulletRadius(int32_t type) {
    const RadiusOfType* row = FindByType(kRadii, type);
    return row ? row->radius : kOtherRadius;
}

BulletBox NeedleBulletBox(int32_t type) {
    const BoxOfType* row = FindByType(kBoxes, type);
    return row ? row->box : kOtherBox;
}

// --- round bullets ----------------------------------------------------------------------

CBulletC::CBulletC(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color)
    : CBulletBaseC(x, y, speed, angle, damage, type, color) {
    // For types 5 and 6 this table radius lasts only until the first Update.
    radius = CircularBulletRadius(type);
}

int32_t CBulletC::OrbRadius(int32_t age) {
    if (age >= kOrbGrowFrames) return kOrbRadius;
    if (age <= 0) return 0;
    // For example, age 5 gives 30 × 5 × 0.1 = 15. Ages from 10 up return 30, and age 0 or less
    // returns 0.
    return static_cast<int32_t>(static_cast<float>(kOrbRadius) * static_cast<float>(age) * 0.1f);
}

void CBulletC::GrowOrb() {
    // Only types 5 and 6 grow; every other type keeps its table radius.
    if (type == 5 || type == 6) radius = OrbRadius(age);
}

bool CBulletC::Update() {
    GrowOrb();
    return CommonUpdate();
}

void CBulletC::Draw(float viewOffset) {
    const float drawX = x + viewOffset;
    const int frame = age / kFramesPerCell;
    CImageTable& images = g_pGameSystem->images;
    if (const SheetLook* look = FindByType(kRoundLooks, type)) {
        DrawSheetLook(*look, color, age, drawX, y, angle - kQuarterTurn);
        return;
    }
    switch (type) {
        case 5:
        case 6: {
            SetBlendMode(BLEND_ALPHA, kOrbAlpha);
            // The scale grows like OrbRadius, a tenth per frame of age, so drawn size and hit
            // radius match. At age 0 the orb is drawn at scale 0.
            const double scale = age < kOrbGrowFrames ? age * 0.1 : 1.0;
            // Type 5 uses cells 0–2 of bullet2 and type 6 uses cells 3–5.
            const int cell = (type - kOrbFirstType) * kOrbFrames + frame % kOrbFrames;
            DrawImageRotatedPivotF(drawX, y, kOrbPivot, kOrbPivot, scale, angle - kQuarterTurn, images.bullet2[cell], 1);
            SetBlendMode(BLEND_NONE, kOrbAfterParam);
            break;
        }
        case 7: DrawImageRotatedF(drawX, y, 1.0, angle, images.laserNotice, 1); break;
        case 8: {
            SetBlendMode(BLEND_ADD, kBeamAlpha);
            // The two beam pictures alternate every three frames of age.
            const int picture = frame % 2 == 0 ? images.stage3Beam1 : images.stage3Beam2;
            DrawImageRotatedF(drawX, y, kBeamScale, angle, picture, 1);
            SetBlendMode(BLEND_NONE, kBeamAlpha);
            break;
        }
        default: break;
    }
}

// --- needle bullets -----------------------------------------------------------------------

CBulletR::CBulletR(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color)
    : CBulletBaseR(x, y, speed, angle, NeedleBulletBox(type).width, NeedleBulletBox(type).height, damage, type,
                   color) {}

void CBulletR::Draw(float viewOffset) {
    const float drawX = x + viewOffset;
    const double turned = angle - kQuarterTurn;
    if (const SheetLook* look = FindByType(kNeedleLooks, type)) {
        DrawSheetLook(*look, color, age, drawX, y, turned);
        return;
    }
    // Needle types without a sheet look, other than 1005 and 1006, draw nothing here.
    if (type != 1005 && type != 1006) return;  // the laser classes draw themselves
    if (color < 0 || color >= kBeamColours) return;
    const int* cells = type == 1005 ? g_pGameSystem->images.bulletBeam : g_pGameSystem->images.bulletBeamBig;
    // Colours 0 and 1 draw their cell once normally. Colours 2 and 3 draw cell 0 or 1 twice with
    // additive blending.
    if (color < 2) {
        DrawImageRotatedF(drawX, y, 1.0, turned, cells[color], 1);
        return;
    }
    SetBlendMode(BLEND_ADD, 255);
    DrawImageRotatedF(drawX, y, 1.0, turned, cells[color - 2], 1);
    DrawImageRotatedF(drawX, y, 1.0, turned, cells[color - 2], 1);
    SetBlendMode(BLEND_NONE, 255);
}

// --- a bullet's sprite on its own -----------------------------------------------------------

bool DrawBulletSprite(int32_t type, int32_t color, int32_t age, float x, float y, double angle) {
    // The round types are searched first, then the needle types.
    const SheetLook* look = FindByType(kRoundLooks, type);
    if (!look) look = FindByType(kNeedleLooks, type);
    if (look) {
        DrawSheetLook(*look, color, age, x, y, angle);
        return true;
    }
    // Orbs are drawn here at full size with no blend change, unlike Draw, which scales them by age
    // and sets alpha.
    if (type != 5 && type != 6) return false;
    const int cell = (type - kOrbFirstType) * kOrbFrames + age / kFramesPerCell % kOrbFrames;
    DrawImageRotatedPivotF(x, y, kOrbPivot, kOrbPivot, 1.0, angle, g_pGameSystem->images.bullet2[cell], 1);
    return true;
}
