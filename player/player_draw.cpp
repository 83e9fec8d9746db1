// The ship's picture and its marks: the pose animation and its cells, the
// shield, the wings, the gauge and method rings, the command field, the
// invulnerability bubble, the shield percentage, the muzzle flashes, the
// J.Driver cursor and D.Prognosis's bullet lines.
#include <algorithm>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/platform.h"
#include "player/bullet_sweep.h"
#include "player/player.h"
#include "player/wing.h"

namespace {

CGameSystem& Game() { return *g_pGameSystem; }
const CImageTable& Images() { return g_pGameSystem->images; }

float Radians(float degrees) { return degrees / 180.0f * 3.1415927f; }

// The ship picture: 32 × 48 cells drawn from their top-left corner.
constexpr int kShipHalfWidth = 16;
// With kShipHalfWidth it moves the top-left drawing corner up and left, so the 32 × 48 cell is
// centred on the ship's point.
constexpr int kShipHalfHeight = 24;
// PoseCell clamps every cell it picks into 0..19.
constexpr int kShipCells = 20;
// Draw returns at once, drawing none of the ship's marks, while y is greater than this.
constexpr float kHiddenBelow = 600.0f;

// Pose cells.
constexpr int kBankSlight = 4;     // |bankCounter| 1..4: the slight bank
// A roll shows cell 10 plus the counter's distance into its span divided by three, wrapped at
// nine, so cells 10..18: counter -1 or 27 shows 10, and -26 or 1 shows 18.
constexpr int kRollSpan = 27;      // a roll: nine cells of three counts
constexpr int kRollCells = 9;
constexpr int kRollFirstCell = 10;

// Follow-up markers beside the ship.
constexpr float kAnnihilatorX = 94.0f;
constexpr int kSeedMarkerCut = 4;  // the 48 × 24 cut at (0, 32)
struct MarkerPlace {
    float dx;
    float dy;
};
// Offsets to the right of the ship. DrawMarkers draws the left three by negating dx, turned 135°
// instead of 225°.
constexpr MarkerPlace kSeedMarkersRight[] = {{84, 25}, {82, 15}, {80, 5}};
constexpr float kSeedMarkerRightTurn = 225.0f;
constexpr float kSeedMarkerLeftTurn = 135.0f;

// Cells of "data/character/Leaves.png", drawn for both wings.
constexpr int kWingPivotX = 75;
constexpr int kWingPivotY = 50;

// The command field's ring and the recorded direction's arrow.
constexpr int kFieldCut = 6;  // the 100 × 100 cut at (300, 0) of effect.png
// DrawCommandField grows the ring by 10 for each frame the command key is held and stops here. The
// scale is radius / 50, so 4 held frames give 0.8 and 10 or more give 2.0.
constexpr int kFieldMaxRadius = 100;
// Distance in pixels from the ship to the recorded direction's arrow.
constexpr float kArrowDistance = 60.0f;
constexpr int kNoArrow = -1;

// The muzzle flashes: the six 50 × 50 cuts at the start of effect.png's list.
constexpr int kMuzzleCuts = 6;
// The wing flashes sit this far above each wing's origin.
constexpr float kWingMuzzleRise = 35.0f;

// 300 pixels squared: D.Prognosis draws lines only for bullets nearer than that.
constexpr int32_t kPrognosisReachSquared = 90000;
constexpr float kPrognosisLineLength = 500.0f;

// Full lengths of the two timed methods. DrawRings shows methodTimer as a share of them, so 120
// frames of M.Rejector fill half the ring.
constexpr int32_t kRejectorFrames = 240;
constexpr int32_t kPrognosisFrames = 360;
// The M.Rejector flash shows over the method's first 30 frames, while methodTimer falls from 240
// to 210.
constexpr int32_t kRejectorFlashFrom = 210;
// The J.Driver aim ring shows (180 - recorder.count) * 100 / 180, so a count of 45 leaves 75.
constexpr int32_t kAimFrames = 180;
// Over the last 20 frames the bubble's additive strength is invulnerableFrames * 255 / 20, so 10
// frames left give 127.
constexpr int32_t kBubbleFadeFrames = 20;

bool InPlayScene() {
    const int32_t scene = Game().sceneNo;
    return scene == SCENE_GAME || scene == SCENE_TUTORIAL;
}

void NoBlend(int param) { SetBlendMode(BLEND_NONE, param); }
void White() { SetDrawBrightness(255, 255, 255); }

// Arrow cell of a recorded direction code: 0 up, clockwise to 7 up-left, 8
// neutral; -1 for a combination or a code carrying the shot.
int ArrowCell(uint32_t code) {
    using namespace command_codes;
    switch (code) {
        case kUp: return 0;
        case kUpRight: return 1;
        case kRight: return 2;
        case kDownRight: return 3;
        case kDown: return 4;
        case kDownLeft: return 5;
        case kLeft: return 6;
        case kUpLeft: return 7;
        // The neutral cell 8 is never drawn, because DrawCommandField skips 8 and above.
        case 0: return 8;
        default: return kNoArrow;
    }
}

}  // namespace

// --- the pose animation ----------------------------------------------------------------

void CPlayer::AdvancePose() {
    // Poses 1 and 7 run a roll, and poses 2 and 3 run the method pose's steps. Every other pose is
    // left unchanged here.
    const CInput& input = Game().input;
    const int32_t frame = Game().fps.frameCount;
    switch (pose) {
        case 1:
        case 7: {
            // A roll runs its counter to 0; the opposite key reverses it at
            // the same picture (27 counts apart).
            const int8_t settled = pose == 1 ? 0 : 6;
            if (bankCounter < 0) {
                if (++bankCounter >= 0) {
                    bankCounter = 0;
                    pose = settled;
                }
                // Reversal example: counter -10 shows cell 13. Adding 27 gives 17, and (27 - 17) /
                // 3 = 3 also shows cell 13.
                if (input.Held(BUTTON_LEFT)) bankCounter += kRollSpan;
            } else {
                if (--bankCounter <= 0) {
                    bankCounter = 0;
                    pose = settled;
                }
                if (input.Held(BUTTON_RIGHT)) bankCounter -= kRollSpan;
            }
            break;
        }
        // While poseTimer lasts, the pose climbs once every fourth frame, 2 to 3 and 3 to 4, and
        // this switch no longer moves pose 4. After that, 3 falls to 2 and 2 falls to 0, once
        // every third frame.
        case 2:
        case 3:
            if (poseTimer > 0) {
                if (frame % 4 == 0) ++pose;
            } else if (frame % 3 == 0) {
                pose = pose == 3 ? 2 : 0;
            }
            break;
        default:
            break;
    }
}

// DrawShip counts poseTimer down once per drawn frame, so the frames are divided by the frame-skip
// option (at least 1): 60 frames at a skip of 2 last 30 draws. A rolling ship keeps rolling as
// pose 7, a level ship starts the climb at 2, and any other pose only gets the new timer.
void CPlayer::StartMethodPose(int32_t frames) {
    const int32_t skip = std::max(Game().options.field[cfg::kFrameSkip], 1);
    poseTimer = frames / skip;
    if (pose == 1) {
        pose = 7;
    } else if (pose == 0) {
        pose = 2;
    }
}

int CPlayer::PoseCell() const {
    const int32_t f = Game().fps.frameCount;
    int cell = 0;
    switch (pose) {
        case 0:
            // Level flight shows cells 0..2, each for 6 frames. A bank past 4 either way
            // alternates two cells every 4 frames, and a slight bank of 1..4 holds one cell.
            if (bankCounter == 0) {
                cell = f / 6 % 3;
            } else if (bankCounter > kBankSlight) {
                cell = f / 4 % 2 == 0 ? 9 : 17;
            } else if (bankCounter > 0) {
                cell = 18;
            } else if (bankCounter >= -kBankSlight) {
                cell = 10;
            } else {
                cell = f / 4 % 2 == 0 ? 8 : 11;
            }
            break;
        case 1:
        case 7:
            // C++'s remainder keeps the dividend's sign, as the cells need.
            cell = bankCounter < 0 ? kRollFirstCell - bankCounter / 3 % kRollCells
                                   : kRollFirstCell + (kRollSpan - bankCounter) / 3 % kRollCells;
            break;
        case 2:
        case 3:
            // Poses 2 and 3 show cells 3 and 4, and pose 4 cycles cells 5..7. Any other pose, 5
            // and 6 included, falls back to the level cycle.
            cell = 1 + pose;
            break;
        case 4:
            cell = 5 + f / 4 % 3;
            break;
        default:
            cell = f / 6 % 3;
            break;
    }
    return std::clamp(cell, 0, kShipCells - 1);
}

// --- the draw ----------------------------------------------------------------------------

void CPlayer::Draw(float viewOffset) {
    if (y > kHiddenBelow) return;
    // X is the ship's point on screen. Only x is shifted by the view; y is used as it stands.
    const float X = x + viewOffset;
    DrawShip(X);
    // The slow glow uses slowGlow as its scale and has three layers: two turn one degree per frame
    // in opposite directions, and the third turns two degrees per frame.
    if (slowGlow > 0.0f) {
        const int32_t f = Game().fps.frameCount;
        const CImageTable& images = Images();
        const int turn = f % 360;
        DrawImageRotatedPivot(int(X), int(y), 100, 100, slowGlow, Radians(turn), images.slow01, 1);
        DrawImageRotatedPivot(int(X), int(y), 100, 100, slowGlow, Radians(-turn), images.slow02, 1);
        DrawImageRotatedPivot(int(X), int(y), 100, 100, slowGlow, Radians(2 * f % 360), images.slow03, 1);
    }
    DrawMarkers(X);
    DrawShield(X);
    DrawWings(viewOffset);
    DrawRings(X);
    DrawCommandField(X);
    DrawInvulnerability(X);
    DrawShieldPercent(X);
    DrawVolleyDecoration(X, viewOffset);
    DrawWarpCursor(X, viewOffset);
    DrawPrognosisLines(viewOffset);
}

void CPlayer::DrawShip(float X) {
    const bool invulnerable = invulnerableFrames > 0;
    // While the ship is invulnerable, it is drawn additively at 128 and the blend is reset
    // afterwards.
    if (invulnerable) SetBlendMode(BLEND_ADD, 128);
    DrawImage(int(X - kShipHalfWidth), int(y - kShipHalfHeight), Images().player[PoseCell()], 1);
    // The method pose counts down in drawn frames.
    if (poseTimer > 0 && --poseTimer == 0 && pose >= 2 && pose <= 6) --pose;
    if (invulnerable) NoBlend(255);
}

void CPlayer::DrawMarkers(float X) {
    const CImageTable& images = Images();
    // Whole pixels, like the ship they stand beside.
    auto annihilators = [&](int cell) {
        DrawImageRotated(int(X + kAnnihilatorX), int(y), 1.0, 0.0, images.annihilator[cell], 1);
        // The left copy passes a trailing 1, the same value DrawWings passes for the mirrored left
        // wing.
        DrawImageRotated(int(X - kAnnihilatorX), int(y), 1.0, 0.0, images.annihilator[cell], 1, 1);
    };
    auto seedMarkers = [&]() {
        for (const MarkerPlace& place : kSeedMarkersRight) {
            DrawImageRotated(int(X + place.dx), int(y + place.dy), 1.0, Radians(kSeedMarkerRightTurn),
                             images.bombAndAnnihi[kSeedMarkerCut], 1);
        }
        for (const MarkerPlace& place : kSeedMarkersRight) {
            DrawImageRotated(int(X - place.dx), int(y + place.dy), 1.0, Radians(kSeedMarkerLeftTurn),
                             images.bombAndAnnihi[kSeedMarkerCut], 1);
        }
    };
    // A stinger follow-up shows annihilator cell 0 and a seed follow-up shows cell 1, each with
    // the six seed markers. An a.seed bit that is out adds cell 2 on both sides.
    if (recorder.followUpMode == FOLLOW_UP_STINGER || recorder.followUpMode == FOLLOW_UP_SEED) {
        annihilators(recorder.followUpMode == FOLLOW_UP_STINGER ? 0 : 1);
        seedMarkers();
    }
    if (stateFlags & player_flags::kSeedOpen) annihilators(2);
}

void CPlayer::DrawShield(float X) {
    if (!shieldOpen || !controlStarted) return;
    const CImageTable& images = Images();
    // The phase steps every 6 frames through cells 0..4. The additive overlay takes cells 10..14
    // while guardFlash is above 0, and cells 5..9 otherwise.
    const int phase = Game().fps.frameCount / 6 % 5;
    DrawImageRotatedPivot(int(X), int(y), 50, 75, 1.0, 0.0, images.shield2[phase], 1);
    SetBlendMode(BLEND_ADD, 128);
    DrawImageRotatedPivot(int(X), int(y), 50, 75, 1.0, 0.0, images.shield2[(guardFlash > 0 ? 10 : 5) + phase], 1);
    NoBlend(255);
}

void CPlayer::DrawWings(float viewOffset) {
    const CImageTable& images = Images();
    CWing* wings[] = {LeftWing(), RightWing()};
    // Each wing's closed place, truncated to the whole pixel the ship is on;
    // the left wing is mirrored.
    auto drawAtWing = [&](const CWing* wing, int image) {
        DrawImageRotatedPivot(int(x + wing->closedOffsetX + viewOffset), int(y + wing->closedOffsetY), kWingPivotX,
                              kWingPivotY, 1.0, 0.0, image, 1, wing->side == 0 ? 1 : 0);
    };
    // Draws one leaves layer at every wing still alive. A destroyed wing reads as null and is
    // skipped.
    auto cell = [&](int image) {
        for (CWing* wing : wings) {
            if (wing) drawAtWing(wing, image);
        }
    };
    // During the entry all seven layers are drawn, and the additive ones use entryFrame as the
    // blend parameter.
    if (!controlStarted) {
        cell(images.leaves[4]);
        cell(images.leaves[3]);
        SetBlendMode(BLEND_ADD, entryFrame);
        cell(images.leaves[2]);
        NoBlend(120);
        cell(images.leaves[1]);
        cell(images.leaves[0]);
        SetBlendMode(BLEND_ADD, entryFrame);
        cell(images.leaves[5]);
        cell(images.leaves[6]);
        return;
    }
    // With the shield open, layers 4, 2, 1 and 6 and the absorb glow are left out.
    const bool closed = !shieldOpen;
    if (closed) cell(images.leaves[4]);
    cell(images.leaves[3]);
    SetBlendMode(BLEND_ADD, 220);
    if (closed) {
        // A broken shield tints layer 2 red, and the brightness is set back to white right after.
        const bool broken = stateFlags & player_flags::kShieldBroken;
        if (broken) SetDrawBrightness(255, 32, 32);
        cell(images.leaves[2]);
        if (broken) White();
    }
    NoBlend(120);
    if (closed) cell(images.leaves[1]);
    cell(images.leaves[0]);
    SetBlendMode(BLEND_ADD, 220);
    cell(images.leaves[5]);
    if (closed) cell(images.leaves[6]);
    // With the shield open, this returns with the additive blend still set. DrawRings, drawn next,
    // starts with NoBlend.
    SetBlendMode(BLEND_ADD, 255);
    if (!closed) return;
    for (CWing* wing : wings) {
        if (!wing || wing->glowFrames <= 0) continue;
        // The absorb cell is 5 - (glowFrames / 5 % 6): 12 glow frames give 2, so cell 3 is drawn.
        drawAtWing(wing, images.absorb[5 - wing->glowFrames / 5 % 6]);
    }
}

void CPlayer::DrawRings(float X) {
    const int ring = Images().interfaceGauge;
    NoBlend(255);
    SetBlendMode(BLEND_ALPHA, 140);
    SetTextureAddressMode(TEXADDRESS_CLAMP, -1);
    // The sector is an integer share of the 160 units: a gauge of 80 draws a sector of 50, and 159
    // draws 99.
    DrawImageSector(int(X), int(y), gauge * 100 / kGaugeUnits, ring);
    SetTextureAddressMode(TEXADDRESS_WRAP, -1);
    NoBlend(120);
    // A second, yellow additive ring shows how many frames the running timed method has left.
    if (methodTimer <= 0) return;
    SetBlendMode(BLEND_ADD, 200);
    SetDrawBrightness(255, 255, 0);
    if (stateFlags & player_flags::kRejector) {
        DrawImageSector(int(X), int(y), methodTimer * 100 / kRejectorFrames, ring);
    } else if (stateFlags & player_flags::kPrognosis) {
        DrawImageSector(int(X), int(y), methodTimer * 100 / kPrognosisFrames, ring);
    }
    NoBlend(120);
    White();
}

void CPlayer::DrawCommandField(float X) {
    // No field is drawn in other scenes, with an empty gauge, after the command key drained the
    // gauge, or during D.Prognosis.
    if (!InPlayScene() || gauge <= 0 || (stateFlags & (player_flags::kDrained | player_flags::kPrognosis))) return;
    const CInput& input = Game().input;
    const int count = input.Hold(BUTTON_COMMAND);
    if (count <= 0) return;
    const CImageTable& images = Images();
    const int32_t f = Game().fps.frameCount;
    const int radius = std::min(10 * count, kFieldMaxRadius);
    SetBlendMode(BLEND_ADD, 80);
    DrawImageRotatedPivot(int(X), int(y), 50, 50, 2.0 * radius / 100, Radians(f % 360), images.effect[kFieldCut], 1);
    DrawImageRotatedPivot(int(X), int(y), 50, 50, 2.0 * radius / 100, Radians(-(f % 360)), images.effect[kFieldCut], 1);
    NoBlend(120);
    if (!recorder.active || recorder.count <= 0) return;
    // Reads the newest recorded entry. count can run past kEntries, and then the last slot is
    // read.
    const int arrow = ArrowCell(recorder.entries[std::min(recorder.count, CCommandRecorder::kEntries) - 1]);
    if (arrow == kNoArrow || arrow >= 8) return;
    // Cell 2 (right) points along 0°, and each cell turns 45° further clockwise on a screen where
    // y grows downward, so cell 0 (up) sits at -90°.
    const float a = Radians(static_cast<float>((arrow - 2) * 45));
    DrawImageRotatedPivotF(X + kArrowDistance * CosF(a), y + kArrowDistance * SinF(a), 10, 10, 2.0, 0.0,
                           images.arrow[arrow], 1);
}

void CPlayer::DrawInvulnerability(float X) {
    if (invulnerableFrames <= 0) return;
    const bool fading = invulnerableFrames <= kBubbleFadeFrames;
    // The bubble fades out over its last 20 frames.
    if (fading) SetBlendMode(BLEND_ADD, invulnerableFrames * 255 / kBubbleFadeFrames);
    DrawImageRotatedPivot(int(X), int(y), 50, 50, 1.0, 0.0, Images().imtShield[Game().fps.frameCount / 2 % 6], 1);
    if (fading) NoBlend(120);
}

void CPlayer::DrawShieldPercent(float X) {
    CBitmapFont& font = Game().font;
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(4);
    font.SetColorSheet(0);
    const int textY = int(y + 60);
    // The percentage sits 25 pixels right of the ship, no lower than y 580. The L1 label ends 25
    // pixels left of the ship at the uncapped height.
    font.DrawBitmapPercent(int(X + 25), std::min(textY, 580), shieldEnergy);
    font.DrawBitmapText(int(X - 25) - font.GetBitmapTextWidth("L1"), textY, "L1");
}

void CPlayer::DrawVolleyDecoration(float X, float viewOffset) {
    // No decoration is drawn outside play scenes, during the entry, or while any follow-up mode is
    // set.
    if (!InPlayScene() || !controlStarted || recorder.followUpMode != FOLLOW_UP_NONE) return;
    const CInput& input = Game().input;
    const CImageTable& images = Images();
    CWing* left = LeftWing();
    CWing* right = RightWing();
    if (stateFlags & player_flags::kRejector) {
        // The fire pulses with methodTimer % 6.
        SetBlendMode(BLEND_ADD, 120 * (5 - methodTimer % 6));
        const bool slow = input.Held(BUTTON_SLOW);
        // The wing fires tilt ±10° normally and ∓5° with the slow key, with the left wing
        // mirroring the right.
        const float rightTurn = slow ? -5.0f : 10.0f;
        if (right) {
            DrawImageRotatedPivotF(right->originX + viewOffset, right->originY, 51, 156, 1.0, Radians(rightTurn),
                                   images.hyperShotFire, 1);
        }
        if (left) {
            DrawImageRotatedPivotF(left->originX + viewOffset, left->originY, 51, 156, 1.0, Radians(-rightTurn),
                                   images.hyperShotFire, 1);
        }
        if (methodTimer >= kRejectorFlashFrom) {
            SetBlendMode(BLEND_ADD, 196);
            // The scale falls from 1 at 240 to 0 at 210, so at 225 it is 0.5.
            const double scale = (methodTimer - kRejectorFlashFrom) / 30.0;
            const float turn = Radians(static_cast<float>(5 * methodTimer));
            DrawImageRotatedF(X, y, scale, turn, images.hikari, 1);
            DrawImageRotatedF(X, y, scale, -turn, images.hikari, 1);
        }
    } else if (input.Held(BUTTON_SHOT) && !input.Held(BUTTON_COMMAND)) {
        SetBlendMode(BLEND_ADD, 120);
        const int flash = images.effect[input.Hold(BUTTON_SHOT) % kMuzzleCuts];
        DrawImage(int(X - 24), int(y - 65), flash, 1);
        // The wing flashes are turned 370° and 350°, that is, 10° either way from unturned.
        if (right) {
            DrawImageRotatedPivotF(right->originX + viewOffset, right->originY - kWingMuzzleRise, 25, 25, 1.0,
                                   Radians(370.0f), flash, 1);
        }
        if (left) {
            DrawImageRotatedPivotF(left->originX + viewOffset, left->originY - kWingMuzzleRise, 25, 25, 1.0,
                                   Radians(350.0f), flash, 1);
        }
    }
    NoBlend(120);
}

void CPlayer::DrawWarpCursor(float X, float viewOffset) {
    if (recorder.followUpMode != FOLLOW_UP_AIMING) return;
    const CImageTable& images = Images();
    // theta points from the warp point toward the ship. The second cursor sits 100 pixels in that
    // direction, turned theta minus a quarter turn.
    const float theta = Atan2F(y - warpY, x - warpX);
    DrawImageRotatedF(warpX + viewOffset, warpY, 0.7, 0.0, images.cursor01, 1);
    DrawImageRotatedF(warpX + viewOffset + 100.0f * CosF(theta), warpY + 100.0f * SinF(theta), 1.0,
                      theta - 3.1415927f / 2.0f, images.cursor02, 1);
    SetBlendMode(BLEND_ADD, 200);
    SetDrawBrightness(255, 0, 255);
    DrawImageSector(int(X), int(y), (kAimFrames - recorder.count) * 100.0 / kAimFrames, images.interfaceGauge);
    SetTextureAddressMode(TEXADDRESS_WRAP, -1);
    NoBlend(120);
    White();
}

void CPlayer::DrawPrognosisLines(float viewOffset) {
    if (methodTimer <= 0 || !(stateFlags & player_flags::kPrognosis)) return;
    SetBlendMode(BLEND_ALPHA, 200);
    ForEachBullet([&](CBulletBase* bullet) {
        const float d = SquaredDistance(bullet->x, bullet->y, x, y);
        if (d >= kPrognosisReachSquared) return;
        // Near bullets red, far ones blue.
        const int red = static_cast<int>(255.0f * (kPrognosisReachSquared - d) / kPrognosisReachSquared);
        // Example: at 150 pixels (d = 22500), red is 191, green 64 and blue 63.
        const int blue = static_cast<int>(255.0f * d / kPrognosisReachSquared);
        const float bx = bullet->x + viewOffset;
        // Each line starts at the bullet's screen position and runs 500 pixels ahead along its
        // angle.
        DrawLine(int(bx), int(bullet->y), int(bx + kPrognosisLineLength * CosF(bullet->angle)),
                 int(bullet->y + kPrognosisLineLength * SinF(bullet->angle)), GetColorValue(red, 255 - red, blue), 1);
    });
    NoBlend(150);
}
