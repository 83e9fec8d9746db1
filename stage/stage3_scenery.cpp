// The stage-3 scenery's life and timeline: its pictures, the camera path, the
// event steps by stage time and the wall sectors in view.
#include "stage/stage3_scenery.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "bosses/sp_boss.h"
#include "bosses/st3_fort_core.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/scripted_explosions.h"
#include "effects/signs_and_fields.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_base.h"
#include "stage/sp_enemy.h"
#include "stage/stage3_scenery_pictures.h"

namespace {

constexpr CameraKeyframe kCameraPath[CStage3Scenery::kKeyframeCount] = {
    {0, 2000, 0},       {0, 1500, 780},     {0, 1100, 2400},   {0, 900, 3900},    {1500, 350, 4200},
    {1500, 100, 4800},  {2400, 200, 5700},  {2400, -900, 6540}, {-1750, 500, 6840}, {-1750, 250, 7680},
    {-2690, 100, 8040}, {0, 100, 8220},     {-300, -100, 8520}, {300, -300, 8820},  {0, -600, 8940},
    {0, -800, 9000},    {0, -800, 9900},    {0, -1500, 10200},  {0, -400, 10500},   {0, 1500, 11400},
    {0, 1500, 13320},   {0, -2000, 13800},  {0, -2000, 14220},
};

constexpr float kHalfPi = kPi / 2.0f;

// Sound effects of the timeline.
constexpr int kBigBlastSound = 33;
constexpr int kResonanceSound = 49;
constexpr int kSmallBlastSound = 31;
constexpr int kFinalBlastSound = 52;
constexpr int kSecondTrack = 11;

// Effect kinds.
constexpr int32_t kBlast = 1004;         // CExplode
constexpr int32_t kMediumBlast = 4009;   // CEffect
constexpr int32_t kBulletClear = 30;     // CEffectBase

// Whether an object with random numbers in its arguments can be made: a full
// pool makes nothing and draws none of them.
bool HasRoom(TaskPoolId id) {
    const CTaskPool* pool = GetTaskPool(id);
    return pool && pool->FreeCount() > 0;
}

float Random(int n) { return static_cast<float>(GetRandom(n)); }

// Sparks rising from the bottom edge.
void RisingSpark() {
    if (!HasRoom(CParticleA::kPoolId)) return;
    const int32_t kind = 3000 + GetRandom(3);
    const float x = Random(800);
    const float speed = 2.0f + Random(15);
    const float angle = DegToRad(250.0f + Random(40));
    new CParticleA(kind, 180, x, 600.0f, speed, angle, 0.0f);
}

// One blast thrown up from below the field at the given base speed and spread.
void RisingBlast(float baseSpeed, int spread) {
    if (!HasRoom(CExplode::kPoolId)) return;
    const float x = Random(800);
    const float angle = DegToRad(260.0f + Random(20));
    const float speed = baseSpeed + Random(spread);
    new CExplode(kBlast, x, 630.0f, angle, speed, 0.0f);
}

// The pair of blasts of the large bursts.
void BlastPair() {
    RisingBlast(3.0f, 10);
    RisingBlast(2.0f, 30);
}

void Burst(int sparks, int pairs) {
    for (int i = 0; i < sparks; ++i) RisingSpark();
    for (int i = 0; i < pairs; ++i) BlastPair();
}

void MediumBlastAt(float x, float y) { new CEffect(kMediumBlast, x, y, 0.0f); }

void SweepingFigure(float x, float y, float speed, float degrees, int32_t damage) {
    new CEditBulletC(6, x, y, speed, 0.0f, DegToRad(degrees), 0.0f, 0.0f, damage, 0, 0);
}

// Warning signs along a line from (x, y), `step` pixels apart.
void CautionLine(int count, float x, float y, float step, float degrees, int32_t lifetime, int32_t size,
                 uint8_t inverted) {
    const float a = DegToRad(degrees);
    for (int k = 0; k < count; ++k) {
        new CCaution(x + step * k * CosF(a), y + step * k * SinF(a), 0.0f, lifetime, size, inverted);
    }
}

void KillEveryEnemy() {
    CIter it(GetTaskPool(TaskPoolId::Enemies));
    while (CObject* o = it.Next()) static_cast<CEnemyBase*>(o)->hp = 0;
}

// Each destroyed node is unlinked by the walk itself, which goes on from its
// predecessor.
void DeleteEveryBullet() {
    CIter it(GetTaskPool(TaskPoolId::EnemyBullets));
    while (it.Next()) it.DeleteCurrent();
}

// --- the battery fields --------------------------------------------------------

// A world-placed CSpEnemy with no p2, p3 and 20 frames of invulnerability.
struct Placed {
    int32_t kind, shot;
    float x, y;
    int32_t hp, motion;
    float p1;
    int32_t items;
};

void Place(const Placed& e) {
    new CSpEnemy(e.kind, e.shot, e.x, e.y, e.hp, e.motion, e.p1, 0.0f, 0.0f, 20, e.items);
}

constexpr float kOneDeg = 1.0f / 180.0f * kPi;

// Frame 2160: four small turrets round the core.
constexpr Placed kCoreGuards[] = {
    {3, 5, 300, 750, 300, 3, 0, 20}, {3, 5, -300, 750, 300, 3, 0, 20},
    {3, 5, 200, 700, 300, 3, 0, 20}, {3, 5, -200, 700, 300, 3, 0, 20},
};

// Frame 4800: raising batteries on the right-hand ledge.
constexpr Placed kRightLedge[] = {
    {2, 4, 2400, 100, 60, 2, 0, 20}, {2, 4, 2600, 100, 60, 2, 0, 20}, {2, 4, 2200, 100, 60, 2, 0, 20},
    {2, 4, 2500, 190, 60, 2, 0, 20}, {2, 4, 2300, 190, 60, 2, 0, 20},
};

// Frame 6600: the fortified terrace far to the left, row by row.
constexpr Placed kLeftTerrace[] = {
    {4, 7, -1750, 180, 400, 4, 0, 30},
    {3, 6, -1600, 140, 200, 3, 0, 20},   {3, 6, -1900, 140, 200, 3, 0, 20},
    {3, 5, -1500, 160, 200, 3, 0, 20},   {3, 5, -2000, 160, 200, 3, 0, 20},
    {3, 5, -1400, 180, 200, 3, 0, 20},   {3, 5, -2100, 180, 200, 3, 0, 20},
    {2, 3, -1750, 40, 250, 2, 0, 20},    {2, 3, -1950, 40, 250, 2, 0, 20},
    {2, 3, -1550, 40, 250, 2, 0, 20},    {2, 3, -1650, 100, 250, 2, 0, 20},
    {2, 3, -1850, 100, 250, 2, 0, 20},
    {3, 6, -2100, 40, 100, 3, 0, 20},    {3, 6, -2000, -10, 100, 3, 0, 20},
    {3, 6, -1500, -10, 100, 3, 0, 20},   {3, 6, -1400, 40, 100, 3, 0, 20},
    {5, 11, -2650, 140, 40, 10, 0.5f * kOneDeg, 20},
    {5, 11, -2350, 40, 40, 10, 2.0f * kOneDeg, 20},
    {5, 11, -2500, 40, 40, 10, 1.0f * kOneDeg, 20},
};

template <size_t N>
void PlaceAll(const Placed (&field)[N]) {
    for (const Placed& e : field) Place(e);
}

// Frame 4080: three battery groups up the right-hand slope, then the
// rotating batteries above them.
void RightSlope() {
    for (int k = 0; k < 3; ++k) {
        const float a = 1250.0f + 250.0f * k, b = 160.0f + 40.0f * k, c = 1255.0f + 300.0f * k;
        Place({6, 12, a, b, 120, 11, kHalfPi, 20});
        Place({4, 7, c + 120, 50, 500, 4, 0, 20});
        Place({3, 5, c + 60, -10, 100, 3, 0, 20});
        Place({3, 6, c, -70, 100, 3, 0, 20});
        Place({3, 5, c + 180, -10, 100, 3, 0, 20});
        Place({3, 6, c + 240, -70, 100, 3, 0, 20});
        Place({2, 3, c + 120, -70, 150, 2, 0, 20});
        Place({2, 3, c - 30, 90, 150, 2, 0, 20});
    }
    Place({5, 11, 1495, -170, 120, 10, 2.0f * kOneDeg, 20});
    Place({5, 11, 1795, -170, 120, 10, 2.0f * kOneDeg, 20});
    Place({5, 11, 2200, -50, 30, 10, 6.0f * kOneDeg, 20});
}

// Frame 10500: fixed batteries in pairs up both walls of the shaft, the
// second of each pair firing 30 frames later.
void ShaftLadders() {
    for (const float v : {-120.0f, 270.0f, 660.0f, 1050.0f}) {
        new CSpEnemy(6, 13, -240.0f, v, 80, 11, 0.0f, 0.0f, 0.0f, 20, 20);
        new CSpEnemy(6, 13, -240.0f, v + 80.0f, 80, 11, 0.0f, 30.0f, 0.0f, 20, 20);
        new CSpEnemy(6, 13, 240.0f, v, 80, 11, kPi, 0.0f, 0.0f, 20, 20);
        new CSpEnemy(6, 13, 240.0f, v + 80.0f, 80, 11, kPi, 30.0f, 0.0f, 20, 20);
    }
}

// Frames 10560 to 11220: blade stars coming down at speed 2, one every 100
// frames, from the left, the right and the middle in turn.
void FallingBladeStar(int32_t t) {
    switch (t % 300) {
        case 0: new CSpEnemy(1, 2, 150.0f, -80.0f, 200, 0, 2.0f, kHalfPi, 3.0f * kOneDeg, 10, 10); break;
        case 100: new CSpEnemy(1, 2, 650.0f, -80.0f, 200, 0, 2.0f, kHalfPi, -3.0f * kOneDeg, 10, 10); break;
        case 200: new CSpEnemy(1, 1, 400.0f, -80.0f, 300, 0, 2.0f, kHalfPi, 3.0f * kOneDeg, 20, 10); break;
        default: break;
    }
}

}  // namespace

// --- life --------------------------------------------------------------------------

CStage3Scenery::CStage3Scenery() { std::copy(std::begin(kCameraPath), std::end(kCameraPath), keyframes); }

void CStage3Scenery::LoadImages() {
    int32_t* const handles[kStage3SceneryPictureCount] = {
        wallNear,   wallFar,         wallFront,   wallNearGlow, wallFarGlow,  headImage,
        eyeImage,   &generatorImage, coreImage,   coreArmImage, coreCapImage, coreSideImage,
        &coreTopImage, &shaftBackImage, shaftCenterImage, shaftSideImage, shaftUpperImage,
    };
    const auto pictures = Stage3SceneryPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const ImageEntry& e = pictures[i];
        if (e.kind == ImageLoadKind::Grid) {
            if (LoadDividedImage(e.path, e.CellCount(), e.columns, e.rows, e.cellWidth, e.cellHeight, handles[i]) ==
                -1) {
                std::fill(handles[i], handles[i] + e.CellCount(), -1);
            }
        } else {
            *handles[i] = LoadImage(e.path);
        }
    }
    Reset();
}

void CStage3Scenery::FreeImages() {
    for (int32_t* set : {wallNear, wallFar, wallFront, wallNearGlow, wallFarGlow}) {
        if (set[0] != -1) DeleteImageGroup(set[0]);
        std::fill(set, set + 4, -1);
    }
    for (int32_t* pair : {headImage, eyeImage, coreImage, coreArmImage, coreCapImage, coreSideImage,
                          shaftCenterImage, shaftSideImage, shaftUpperImage}) {
        if (pair[0] != -1) DeleteImageGroup(pair[0]);
        pair[0] = pair[1] = -1;
    }
    for (int32_t* single : {&generatorImage, &coreTopImage, &shaftBackImage}) {
        if (*single != -1) DeleteImage(*single);
        *single = -1;
    }
}

void CStage3Scenery::Reset() {
    driftX = driftY = 0.0f;
    keyframeIndex = 0;
    cameraX = keyframes[0].x;
    cameraY = keyframes[0].y;
    openCounter = 0;
    collapseCounter = 0;
    generatorShiftX = -200;
    generatorShiftY = 20;
    eyeAngle = kEyesClosed;
    partsAlive = 0xFFFFu;
}

// --- one frame ------------------------------------------------------------------

void CStage3Scenery::RunTimeline(int32_t stageTime, int32_t viewX) {
    g_pGameSystem->stage3Background.Update(stageTime);
    MoveCamera(stageTime);
    RunEvents(stageTime);
    MarkSectorsInView(viewX);
}

void CStage3Scenery::MoveCamera(int32_t t) {
    if (keyframeIndex == 0) {
        keyframeIndex = 1;
        cameraX = keyframes[0].x;
        cameraY = keyframes[0].y;
    }
    // The index is tested first: at rest it stands one past the last keyframe.
    if (keyframeIndex < kKeyframeCount && t >= keyframes[keyframeIndex].frame) ++keyframeIndex;
    const float oldX = cameraX, oldY = cameraY;
    if (keyframeIndex < kKeyframeCount) {
        const CameraKeyframe& a = keyframes[keyframeIndex - 1];
        const CameraKeyframe& b = keyframes[keyframeIndex];
        const float along = static_cast<float>(t - a.frame);
        const float span = static_cast<float>(b.frame - a.frame);
        cameraX = a.x + (b.x - a.x) * along / span;
        cameraY = a.y + (b.y - a.y) * along / span;
    }
    driftX = cameraX - oldX;
    driftY = cameraY - oldY;
}

bool CStage3Scenery::RunEvents(int32_t t) {
    CGameSystem& game = *g_pGameSystem;
    if (t == 2160) {
        // The core and its cap and arms, guarded by four turrets.
        new CSpBoss(1011, 0);
        new CSpBoss(1013, 0);
        new CSpBoss(1012, 0);
        new CSpBoss(1012, 1);
        for (const Placed& e : kCoreGuards) Place(e);
    }
    if (openCounter > 0) ++openCounter;
    if (t == 4080) {
        RightSlope();
        return false;
    }
    if (t == 4800) {
        PlaceAll(kRightLedge);
        return false;
    }
    if (t == 6600) {
        PlaceAll(kLeftTerrace);
        return false;
    }
    if (t == 7500) {
        // The warning line comes before the snail of this frame.
        CautionLine(10, 850.0f, 100.0f, 100.0f, 170.0f, 60, 200, 0);
    } else if (t == 7560) {
        SweepingFigure(850.0f, 100.0f, 30.0f, 170.0f, 60);
        return false;
    }
    if (t >= 7470 && t <= 7530 && t % 30 == 0 && HasRoom(CSpEnemy::kPoolId)) {
        // An armoured snail crossing from the left at a random height.
        const float x = static_cast<float>(t - 8120) - cameraX + 400.0f;
        const float y = Random(200) - 100.0f - cameraY + 300.0f;
        new CSpEnemy(7, 8, x, y, 50, 5, 4.6f, DegToRad(170.0f), 0.0f, 10, 20);
    }
    if (t >= 9120) RunHead(t);
    if (t == 10500) {
        ShaftLadders();
        return false;
    }
    if (t >= 10560 && t <= 11220) FallingBladeStar(t);
    if (t >= 11220 && t <= 11280) game.bgm.SetFadeVolume(100 + (11220 - t) * 100 / 60);
    if (t == 11200) {
        // The field is swept clean before the fortress core.
        new CEffect3Base(CEffect3Base::kFalseWarning, 0.0f, 0.0f, 0.0f, 0, 0);
        KillEveryEnemy();
        DeleteEveryBullet();
        return false;
    }
    if (t == 11400) {
        new CSt3FortCore();
        game.bgm.Play(kSecondTrack, 1);
        return false;
    }
    if (t >= 13080 && t <= 13130 && t % 40 == 0) game.se.Play(kResonanceSound);
    if (t == 13080) {
        CautionLine(5, 400.0f, 0.0f, 150.0f, 90.0f, 170, 150, 1);
        return false;
    }
    if (t == 13120) {
        CautionLine(5, 240.0f, 0.0f, 150.0f, 90.0f, 120, 150, 1);
        return false;
    }
    if (t == 13250) {
        SweepingFigure(400.0f, -100.0f, 40.0f, 90.0f, 10);
        return false;
    }
    if (t == 13300) {
        SweepingFigure(240.0f, 700.0f, 40.0f, 270.0f, 10);
        return false;
    }
    if (t >= 13320 && t <= 13680 && t % 2 == 0) {
        // The fortress comes apart: blasts all over the field.
        if (t == 13320) KillEveryEnemy();
        if (t % 6 == 0) game.se.Play(kSmallBlastSound);
        if (HasRoom(CExplode::kPoolId)) {
            const float x = Random(800), y = Random(600);
            const float angle = DegToRad(260.0f + Random(20));
            const float speed = 3.0f + Random(10);
            new CExplode(kBlast, x, y, angle, speed, 0.0f);
        }
        if (t % 20 == 0 && HasRoom(CEffect::kPoolId)) {
            const float x = Random(800), y = Random(600);
            MediumBlastAt(x, y);
        }
    }
    if (t == 13740) {
        game.se.Play(kFinalBlastSound);
        new CEffectBase(kBulletClear, 400.0f, 800.0f, 0.0f);
        Burst(200, 30);
    }
    if (t >= 13740 && t <= 13920 && t % 5 == 0) Burst(8, t <= 13800 ? 3 : 0);
    return true;
}

// From frame 9120: the head opens its eyes and slides out its generators,
// its three parts appear, and once they are all broken it collapses in
// blasts until the camera falls away through a last great burst.
void CStage3Scenery::RunHead(int32_t t) {
    CGameSystem& game = *g_pGameSystem;
    const int32_t u = t - 9120;
    if (u == 0) collapseCounter = 0;
    // Worked in floating point, like the opening: the slides are 20 frames long.
    if (u <= 30) eyeAngle = DegToRad(static_cast<float>(30 - u));
    if (u >= 30 && u <= 50) generatorShiftX = TruncToInt32(200.0f * (u - 30) / 20.0f - 200.0f);
    if (u >= 50 && u <= 70) generatorShiftY = TruncToInt32(30.0f - 30.0f * (u - 50) / 20.0f);
    if (u == 100) {
        // With the boss pool full here the parts are never made and the head
        // never collapses: the stage goes on without it.
        new CSpBoss(1009, 0);
        new CSpBoss(1010, 0);
        new CSpBoss(1010, 1);
    }
    if (collapseCounter == 0 && (partsAlive & 0x7u) == 0) collapseCounter = 1;
    if (t == 9780) {
        CautionLine(8, -100.0f, 400.0f, 150.0f, -30.0f, 50, 200, 0);
    } else if (t == 9840) {
        // The step list lets the frame's events go on after this figure (the
        // failure notes say it ends them); nothing later is due at 9840 while
        // the head lives, and the step list is followed.
        SweepingFigure(-100.0f, 400.0f, 30.0f, -30.0f, 10);
    }
    if (collapseCounter > 0 && t <= 10140) {
        if (collapseCounter % 12 == 0 && HasRoom(CEffect::kPoolId)) {
            const float x = Random(800) - cameraX;
            const float y = Random(300) - 470.0f - cameraY;
            MediumBlastAt(x, y);
        }
        ++collapseCounter;
    }
    const bool bossPoolEmpty = GetTaskPool(TaskPoolId::Bosses)->LiveCount() == 0;
    if (u > 100 && t <= 10020 && bossPoolEmpty && t % 50 == 0 && HasRoom(CSpEnemy::kPoolId)) {
        const float x = 100.0f + Random(600);
        new CSpEnemy(1, 0, x, -80.0f, 80, 0, 4.0f, kHalfPi, 0.0f, 0, 20);
    }
    if (t == 10200) {
        game.se.Play(kBigBlastSound);
        Burst(200, 30);
    }
    if (t >= 10200 && t <= 10230) Burst(10, 5);
}

// --- the wall sectors -------------------------------------------------------------

void CStage3Scenery::MarkSectorsInView(int32_t viewX) {
    const float c = cameraX + static_cast<float>(viewX) + 150.0f;
    SetSectorBit(c - 250.0f, cameraY - 350.0f);
    SetSectorBit(c + 250.0f, cameraY - 350.0f);
    SetSectorBit(c - 250.0f, cameraY + 300.0f);
    SetSectorBit(c + 250.0f, cameraY + 300.0f);
}

// Each point sets at most two bits (bit 1 near the middle, and its own
// sector), so the four corners of a frame set at most eight of the sixteen;
// the step list is followed, not the claim that one frame can set them all.
void CStage3Scenery::SetSectorBit(float x, float y) {
    const float x1 = x - 150.0f;
    uint8_t& half = x1 < 0.0f ? sectorsLeft : sectorsRight;  // a NaN counts as the right half
    const float d = std::fabs(x1);
    if (d < 700.0f) half |= 1u << 1;
    // Columns 0 to 3 end at 800, 1600, 2350 and 3100; beyond (or NaN) nothing.
    if (!(d < 3100.0f)) return;
    const int column = d < 1600.0f ? std::min(static_cast<int>(d / 800.0f), 1)
                                   : 2 + static_cast<int>((d - 1600.0f) / 750.0f);
    if (column >= 4) return;
    if (!(std::fabs(y) < 950.0f)) return;
    half |= 1u << (y >= 0.0f ? column + 4 : column);
}
