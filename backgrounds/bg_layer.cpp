/*
 * Animates and draws stage background layers from hand-timed scripts chosen by kind. CBgLayer
 * counts its own frames. CScrollLayer takes the stage frame from the caller for stage 1 and counts
 * its own for stage 2, scrolling a tiled picture along a path that turns at set frames.
 * CTimedLayer shows short growing or falling copies at fixed stage frames. Each layer is set up by
 * its Init or preset, then its update is called once a frame before the matching draw, which only
 * reads the state and restores the normal blend (and, for timed layers, brightness) before it
 * returns.
 */
#include "backgrounds/bg_layer.h"

#include <algorithm>
#include <cmath>

#include "backgrounds/image_size.h"
#include "platform/platform.h"

namespace {

// A layer whose picture was never loaded or has been freed draws nothing:
// a freed handle may already name another picture.
bool HasImage(const BgLayerHead& layer) { return layer.image > 0; }

// Draws the layer's picture rotated about its centre, placed at (x, y).
void DrawCentred(const BgLayerHead& layer, int x, int y, double scale, double radians) {
    DrawImageRotated(x, y, scale, radians, layer.image, 1, 0);
}

// Both conversions cut toward zero: 2.9 gives 2 and -1.7 gives -1.
int32_t Truncate(float value) { return static_cast<int32_t>(value); }
int32_t TruncateD(double value) { return static_cast<int32_t>(value); }

}  // namespace

// ---------------------------------------------------------------------------
// CBgLayer

void CBgLayer::Init(int32_t kind_, int32_t image_) {
    // Clears every head field first, so anything a kind does not set below keeps the head's
    // default.
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    kind = kind_;
    image = image_;
    // Shared start for the ring kinds 6 to 9, which differ only in alpha, scale and spin; all are
    // centred at (0, 300).
    auto rings = [this](int32_t alpha, double s, float spin) {
        blendMode = 2;
        blendParam = alpha;
        scale = s;
        angularSpeed = spin;
        centerX = 0;
        centerY = 0;
        offsetY = 300;
    };
    switch (kind) {
        case 1: blendMode = 3; blendParam = 0; scale = 2.0; period = 300; break;
        case 2: blendMode = 1; blendParam = 80; scale = 3.0; break;
        case 3: blendMode = 2; blendParam = 120; scale = 2.0; period = 200; break;
        case 4:
            blendMode = 2;
            blendParam = 120;
            centerX = 256;
            centerY = 256;
            velocityY = -1;
            break;
        case 5: blendMode = 1; blendParam = 60; angularSpeed = 0.4f; break;
        case 6: rings(130, 1.2, 0.5f); break;
        case 7: rings(50, 1.0, 0.2f); break;
        case 8: rings(80, 1.6, -1.3f); break;
        case 9: rings(30, 1.0, -1.0f); break;
        case 10: blendMode = 2; blendParam = 50; offsetX = 200; offsetY = 250; break;
        case 11: blendMode = 2; blendParam = 80; offsetY = 270; break;
        default: break;
    }
}

void CBgLayer::Update() {
    const int32_t f = frame;
    switch (kind) {
        case 1:
            ++phase;
            // phase is raised before the test, so with period 300 the alpha climbs over phases 1
            // to 150 to reach 150, falls over 151 to 299 to 1, and at 300 both restart at 0.
            if (phase >= 0 && phase <= period / 2) {
                ++blendParam;
            } else if (phase < period) {
                --blendParam;
            }
            if (phase >= period) {
                phase = 0;
                blendParam = 0;
            }
            // This overrides Init's mode 3 from the first update on.
            blendMode = 1;
            break;
        case 2: {
            // The drift is not closed: every pass ends a little further
            // right and larger than it began.
            const double s6 = double(0.006f), s3 = double(0.003f), s2 = double(0.002f), s1 = double(0.001f);
            blendMode = 2;
            // Frame 1080 matches no branch and holds still; 1081 sets frame to 0, which the
            // increment at the end makes 1, so later passes count 1 to 1081. Over a pass offsetX
            // gains 20 and scale about 0.22, while offsetY and alpha end where they began.
            if (f < 200) {
                ++offsetX;
                scale += s6;
            } else if (f < 350) {
                ++offsetY;
                ++blendParam;
                scale -= s3;
            } else if (f < 550) {
                --offsetX;
                scale -= s6;
            } else if (f < 700) {
                --offsetY;
                --blendParam;
                scale += s3;
            } else if (f < 800) {
                ++offsetX;
                ++offsetY;
                scale += s2;
            } else if (f < 900) {
                ++offsetX;
                --offsetY;
                scale += s2;
            } else if (f < 1080) {
                --offsetX;
                scale -= s1;
            } else if (f > 1080) {
                frame = 0;
            }
            break;
        }
        case 3:
            ++phase;
            blendMode = 2;
            // The mirror of kind 1, starting from 120: the alpha falls for the first half of the
            // period, climbs back, and is set to 120 again at the period's end.
            if (phase >= 0 && phase <= period / 2) {
                --blendParam;
            } else if (phase < period) {
                ++blendParam;
            }
            if (phase >= period) {
                phase = 0;
                blendParam = 120;
            }
            // f is the frame before this update's increment, so every fifth frame, frame 0
            // included, uses mode 1.
            if (f % 5 == 0) blendMode = 1;
            break;
        case 4:
            blendParam = 120;
            blendMode = 1;
            // With Init's velocityY of -1 the offset drifts up and jumps back to 512 once below 1,
            // one tile of the 512 grid that Draw uses.
            if (offsetY < 1) offsetY = 512;
            break;
        // Kinds 5 to 7 reset their blend on every update, so Init's values for them last only
        // until the first one.
        case 5: blendParam = 50; blendMode = 3; break;
        case 6: blendParam = 100; blendMode = 2; break;
        case 7: blendParam = 40; blendMode = 2; break;
        // Kind 11's centre is moved to 500 on every update, replacing Init's 0.
        case 11: centerX = 500; break;
        default: break;
    }
    // Motion applies after the per-kind script, for any kind with moving set.
    if (moving) {
        offsetX += velocityX;
        offsetY += velocityY;
        angle += angularSpeed;
    }
    ++frame;
}

void CBgLayer::Draw() const {
    if (!HasImage(*this)) return;
    const int px = centerX + offsetX, py = centerY + offsetY;
    switch (kind) {
        case 2:
            // Kind 2 draws at a fixed scale of 3.0 whatever scale holds, at 20 below its alpha.
            SetBlendMode(blendMode, blendParam - 20);
            DrawCentred(*this, px, py, 3.0, 0.0);
            break;
        case 4: {
            // Four copies at alpha 130 fill a 1024-square area, then five more follow the
            // scrolling offset around that tile; the copy at the offset itself comes from the
            // moving branch below.
            constexpr int kTile = 512;
            SetBlendMode(1, 130);
            for (int y = 0; y <= kTile; y += kTile)
                for (int x = 0; x <= kTile; x += kTile) DrawImage(x, y, image, 1);
            SetBlendMode(blendMode, blendParam);
            DrawImage(offsetX, offsetY - kTile, image, 1);
            DrawImage(offsetX + kTile, offsetY, image, 1);
            DrawImage(offsetX + kTile, offsetY - kTile, image, 1);
            DrawImage(offsetX, offsetY + kTile, image, 1);
            DrawImage(offsetX + kTile, offsetY + kTile, image, 1);
            break;
        }
        case 5:
            SetBlendMode(blendMode, blendParam);
            // Kinds 5 to 7 turn the picture against angle, while the moving branch below turns it
            // with angle.
            DrawCentred(*this, px, py, scale, -Radians(angle));
            break;
        case 6:
            SetBlendMode(blendMode, blendParam);
            DrawCentred(*this, px, py, 0.3, -Radians(angle));
            break;
        case 7:
            SetBlendMode(blendMode, blendParam);
            // Kind 7 converts angle by 3.14 / 100 per unit rather than through Radians, so it
            // turns at its own rate.
            DrawCentred(*this, px, py, 0.2, -double(angle) * 3.14 / 100.0);
            SetBlendMode(1, 90);
            // Three circles of radius 50 around (0, 300), one pixel apart vertically, with the
            // middle one brighter.
            DrawCircle(0, 299, 50, GetColorValue(100, 206, 203), 0);
            DrawCircle(0, 301, 50, GetColorValue(100, 206, 203), 0);
            DrawCircle(0, 300, 50, GetColorValue(160, 236, 233), 0);
            break;
        case 10:
            // Kind 10 draws on even frames only: two copies one 512 tile apart, turned 1.57
            // radians.
            if (frame % 2 == 0) {
                SetBlendMode(blendMode, blendParam);
                DrawCentred(*this, px + 50, py, scale, 1.57);
                DrawCentred(*this, px + 50, py - 512, scale, 1.57);
            }
            break;
        default: break;
    }
    if (moving) {
        SetBlendMode(blendMode, blendParam);
        DrawCentred(*this, px, py, scale, Radians(angle));
    }
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CScrollLayer

namespace {

// A stage-1 kind's start values.
struct Stage1Start {
    int32_t blend, alpha;
    float vx, vy;
    int32_t mode, tileW, tileH, period;
};

// Start values per stage-1 kind. An unlisted kind gets a tile size of 0, which leaves Wrap with no
// effect.
Stage1Start Stage1StartOf(int32_t kind) {
    switch (kind) {
        case 1: return {1, 255, 0.0f, 0.0f, CScrollLayer::kStill, 1024, 1024, 0};
        case 2: return {1, 130, 0.0f, 1.0f, CScrollLayer::kDown, 1024, 1024, 260};
        case 3: return {3, 50, 0.0f, 2.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 4: return {1, 80, 0.0f, 3.0f, CScrollLayer::kDown, 800, 800, 120};
        case 5: return {1, 0, 3.0f, 0.0f, CScrollLayer::kRight, 1024, 1024, 0};
        case 6: return {2, 80, 0.0f, 1.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 7: return {1, 80, 0.0f, 1.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 8: return {3, 30, 0.0f, 1.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 9: return {2, 180, -1.0f, 2.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 10: return {2, 180, 0.0f, 2.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 11: return {2, 180, 2.0f, 3.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 12: return {2, 180, 2.0f, 0.0f, CScrollLayer::kDown, 1024, 1024, 0};
        case 13: return {3, 250, 0.0f, 6.0f, CScrollLayer::kDown, 1024, 1024, 0};
        default: return {1, 255, 0.0f, 0.0f, CScrollLayer::kDown, 0, 0, 0};
    }
}

// Kinds 9 to 12 make one-off passes: they are placed at set frames, never wrapped, and drawn as a
// single copy.
bool IsTerrain(int32_t kind) { return kind >= 9 && kind <= 12; }

}  // namespace

void CScrollLayer::Init(int32_t image_, int32_t stage_, int32_t kind_) {
    *this = CScrollLayer{};
    image = image_;
    stage = stage_;
    kind = kind_;
    // A failed size query leaves the tile at 0 rather than at garbage.
    backgrounds::ImageSize(image, tileWidth, tileHeight);
    // For stage 1, the table's tile size replaces the measured one.
    if (stage == 1) ResetTimeline();
}

void CScrollLayer::ResetTimeline() {
    const Stage1Start s = Stage1StartOf(kind);
    offsetX = offsetY = 0;
    // Offsets are measured from this centre point, (400, 300).
    centerX = 400;
    centerY = 300;
    angle = 0.0f;
    angularSpeed = 0.0f;
    scale = 1.0;
    speedFactor = 1.0f;
    moving = true;
    frame = phase = scratch = previousMode = 0;
    blendMode = s.blend;
    blendParam = s.alpha;
    scrollVX = s.vx;
    scrollVY = s.vy;
    scrollMode = s.mode;
    tileWidth = s.tileW;
    tileHeight = s.tileH;
    period = s.period;
}

void CScrollLayer::Move() {
    // The step is added in float and cut back to an int each frame, so any fraction is lost: a
    // velocity of 0.5 at speed 1 never moves the layer.
    offsetX = Truncate(scrollVX * speedFactor + float(offsetX));
    offsetY = Truncate(scrollVY * speedFactor + float(offsetY));
    angle += angularSpeed;
}

void CScrollLayer::Wrap() {
    // Only the axis of the current mode wraps, by one tile and only in the direction of travel;
    // the other axis is left as it is.
    switch (scrollMode) {
        case kDown:
            if (offsetY >= tileHeight) offsetY -= tileHeight;
            break;
        case kRight:
            if (offsetX >= tileWidth) offsetX -= tileWidth;
            break;
        case kLeft:
            if (offsetX <= -tileWidth) offsetX += tileWidth;
            break;
        case kUp:
            if (offsetY <= -tileHeight) offsetY += tileHeight;
            break;
        default: break;
    }
}

// Swaps the two velocities, with the old x cut to an integer on its way to y. Along the stage-1
// path, down (0, 1) becomes (1, 0) at 2160, (0, 1) again at 2970, (1, 0) negated to (-1, 0) at
// 3600, and (0, -1) negated to (0, 1) at 3990.
void CScrollLayer::Turn() {
    scratch = Truncate(scrollVX);
    scrollVX = scrollVY;
    scrollVY = float(scratch);
    scratch = 0;
}

namespace {

// The pulse of kinds 2 and 4: down for half the period, up for the other.
void Pulse(CScrollLayer& l, int32_t restartAlpha) {
    // With period 260 and alpha 130, phases 0 to 129 lower the alpha to 0 and the rest raise it
    // again. At phase 260 it restarts at 130 with phase 1, so later cycles have one fewer step
    // down.
    if (l.phase < l.period / 2) {
        --l.blendParam;
    } else {
        ++l.blendParam;
    }
    if (l.phase == l.period) {
        l.phase = 0;
        l.blendParam = restartAlpha;
    }
    ++l.phase;
}

void Place(CScrollLayer& l, int32_t x, int32_t y, float vx, float vy) {
    l.offsetX = x;
    l.offsetY = y;
    l.scrollVX = vx;
    l.scrollVY = vy;
}

}  // namespace

void CScrollLayer::UpdateStage1(int32_t F) {
    // previousMode lets the end of the update tell whether this frame changed the scroll mode.
    previousMode = scrollMode;
    scratch = 0;
    // frame follows the caller's stage frame instead of counting. Every change of direction fires
    // on one exact frame, so F must pass through each value or a turn is missed.
    frame = F;
    // Kind 1 starts still, so it never follows the path or its speed changes; only its angle
    // script below runs.
    if (scrollMode != kStill) {
        if (F == 0) ResetTimeline();
        // The path: 1-479 down at four times speed, 480-2159 down at normal speed, 2160-2969 right
        // at double, 2970-3599 down at normal, 3600-3989 left, 3990-5599 down; from 5600 the speed
        // doubles and from 5800 it quadruples.
        if (F > 0 && F < 480) {
            scrollMode = kDown;
            speedFactor = 4.0f;
        } else if (F >= 480 && F < 2160) {
            scrollMode = kDown;
            speedFactor = 1.0f;
        } else if (F >= 2160 && F < 2970) {
            scrollMode = kRight;
            if (F == 2160) {
                speedFactor = 2.0f;
                // Kind 5 already moves right, so it skips this turn; its later turns still take it
                // down, left and down like the rest.
                if (kind != 5) Turn();
            }
        } else if (F >= 2970 && F < 3600) {
            scrollMode = kDown;
            if (F == 2970) {
                speedFactor = 1.0f;
                Turn();
            }
        } else if (F >= 3600 && F < 3990) {
            scrollMode = kLeft;
            if (F == 3600) {
                Turn();
                scrollVX = -scrollVX;
            }
        } else if (F >= 3990 && F < 5600) {
            scrollMode = kDown;
            if (F == 3990) {
                Turn();
                scrollVY = -scrollVY;
            }
        }
        if (F >= 5800) {
            speedFactor = 4.0f;
        } else if (F >= 5600) {
            speedFactor = 2.0f;
        }
    }
    auto in = [F](int32_t from, int32_t to) { return F >= from && F < to; };
    switch (kind) {
        case 1:
            // Kind 1 tilts by -90 over the first 90 frames of each right or left stretch, and back
            // by +90 as the next down stretch begins.
            if (in(2160, 2250) || in(3600, 3690)) angle -= 1.0f;
            if (in(2970, 3060) || in(3990, 4080)) angle += 1.0f;
            break;
        case 2:
            // Kinds 2 and 7 move, and therefore draw, only on even frames.
            moving = F % 2 == 0;
            Pulse(*this, 130);
            break;
        case 3:
            if (F == 480) blendMode = 2;
            // From its start alpha of 50, kind 3 falls to 0 at the right turn, returns to 50 at
            // the next down turn, drops to 10 at the left turn and returns to 50.
            if (in(2160, 2210) || in(3600, 3640)) --blendParam;
            if (in(2970, 3020) || in(3990, 4030)) ++blendParam;
            break;
        case 4:
            Pulse(*this, 80);
            if (F == 480) {
                scale = 1.0;
                blendParam = 50;
            }
            // Frames 480 to 519 grow the scale by 0.05 a frame to 3.0 before it drops back to 1;
            // DrawStage1 shows this as an extra copy whose alpha runs from 40 down to 1.
            if (in(480, 520)) scale += 0.05;
            if (F == 520) scale = 1.0;
            if (F == 3700) {
                scale = 1.0;
                blendParam = 50;
            }
            if (in(3700, 3800)) {
                --blendParam;
                scale += 0.02;
            }
            if (F == 3800) {
                scale = 1.0;
                // With phase at half the period, Pulse climbs from alpha 0 on the following
                // frames.
                phase = period / 2;
                blendParam = 0;
            }
            break;
        case 5:
            // Kind 5 mirrors kind 3 from alpha 0: up 60, down 60, up 40, down 40, ending at 0.
            if (in(2160, 2220) || in(3600, 3640)) ++blendParam;
            if (in(2970, 3030) || in(3990, 4030)) --blendParam;
            break;
        case 6:
            if (F == 0) {
                blendParam = 130;
                blendMode = 3;
            }
            // Every third frame of the first 480 lowers the alpha by one, until frame 480 sets it
            // to 80 in mode 2.
            if (in(0, 480) && F % 3 == 0) --blendParam;
            if (F == 480) {
                blendParam = 80;
                blendMode = 2;
            }
            if (in(2970, 3000)) angle -= 3.0f;
            if (in(3990, 4080)) angle += 1.0f;
            break;
        case 7:
            moving = F % 2 == 0;
            if (in(2970, 3000)) angle += 3.0f;
            if (in(3990, 4080)) angle -= 1.0f;
            break;
        case 9:
            // Kind 9 starts at (600, -1000) moving (-1, 2) at frame 1000 and shows until 2000,
            // then at (-1000, -1000) moving (2, 2) from 4000 to 5000. At speed 1 the first pass
            // ends at about (-400, 1000).
            if (F == 1000) Place(*this, 600, -1000, -1.0f, 2.0f);
            if (F == 4000) Place(*this, -1000, -1000, 2.0f, 2.0f);
            moving = in(1000, 2000) || in(4000, 5000);
            break;
        case 10:
            if (F == 2300) {
                Place(*this, -1000, 0, 2.0f, 0.0f);
                scale = 0.7;
            }
            if (F == 3000) scale = 1.0;
            if (F == 3200) Place(*this, 600, -1000, 0.0f, 4.0f);
            moving = in(2300, 3000) || in(3200, 4000);
            break;
        case 11:
            // Both of kind 11's passes start at (-600, -1000): one moving (2, 3) from 700, the
            // other (0, 4) from 3200.
            if (F == 700 || F == 3200) Place(*this, -600, -1000, F == 700 ? 2.0f : 0.0f, F == 700 ? 3.0f : 4.0f);
            moving = in(700, 1500) || in(3200, 4000);
            break;
        case 12:
            if (F == 2700) Place(*this, -1000, 400, 2.0f, 0.0f);
            moving = in(2700, 3300);
            break;
        case 13:
            // Kind 13 fades from 250 by one every third frame of the first 480, 160 steps in all,
            // down to 90.
            if (in(0, 480) && F % 3 == 0) --blendParam;
            break;
        default: break;
    }
    // Right after a change of mode, an offset lying exactly on a tile boundary is set back to 0
    // (e.g. offsetX 2048 with a 1024 tile); any other offset carries over.
    if (scrollMode != previousMode) {
        if (tileWidth != 0 && offsetX % tileWidth == 0) offsetX = 0;
        if (tileHeight != 0 && offsetY % tileHeight == 0) offsetY = 0;
    }
    if (moving) {
        if (scrollMode != kStill) Move();
        // Wrap comes after the move, keeping a scrolling offset within one tile.
        if (!IsTerrain(kind)) Wrap();
    }
}

void CScrollLayer::DrawStage1() const {
    if (!HasImage(*this)) return;
    const double radians = Radians(angle);
    const int f = frame;
    if (kind == 4) {
        // Kind 4's flashes: an extra centred copy during 480-519 with alpha 520 - f (40 down to
        // 1), and another during 3700-3799 at the layer's own alpha.
        if (f >= 480 && f < 520) {
            SetBlendMode(2, 520 - f);
            DrawCentred(*this, centerX, centerY, scale, radians);
        }
        if (f >= 3700 && f < 3800) {
            SetBlendMode(2, blendParam);
            DrawCentred(*this, centerX, centerY, scale, radians);
        }
    }
    if (moving) {
        const int px = centerX + offsetX, py = centerY + offsetY;
        const int W = tileWidth, H = tileHeight;
        SetBlendMode(blendMode, blendParam);
        // Non-terrain kinds also draw the tile above. After frame 2160 they draw side neighbours
        // for both rows: the left one before 4000 and the right one after 3600, so both between
        // 3601 and 3999.
        if (!IsTerrain(kind)) {
            DrawCentred(*this, px, py - H, scale, radians);
            for (int dy : {0, -H}) {
                if (f <= 2160) break;
                if (f > 3600) DrawCentred(*this, px + W, py + dy, scale, radians);
                if (f < 4000) DrawCentred(*this, px - W, py + dy, scale, radians);
            }
        }
        DrawCentred(*this, px, py, scale, radians);
    }
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CScrollLayer, stage 2

namespace {

// A stage-2 kind's start values.
struct Stage2Start {
    int32_t blend, alpha;
    float vy;
    int32_t mode;
    float spin;
};

// Per-kind stage-2 start values: blend mode, alpha, fall speed, scroll mode and spin.
Stage2Start Stage2StartOf(int32_t kind) {
    switch (kind) {
        case 15: return {5, 255, 0.0f, CScrollLayer::kStill, 2.0f};
        case 16: return {1, 255, 0.0f, CScrollLayer::kStill, -2.0f};
        case 17: return {1, 140, 3.0f, CScrollLayer::kDown, 0.0f};
        case 18: return {2, 255, 0.0f, CScrollLayer::kStill, -2.0f};
        case 19: return {2, 255, 0.0f, CScrollLayer::kDown, 0.0f};
        default: return {1, 255, 0.0f, CScrollLayer::kDown, 0.0f};
    }
}

// A stage-2 layer appearing: alpha, fall speed and offsets set, shown.
void Appear(CScrollLayer& l, int32_t alpha, float vy, int32_t x) {
    l.blendParam = alpha;
    l.scrollVY = vy;
    l.offsetX = x;
    l.offsetY = 0;
    l.moving = true;
}

}  // namespace

void CScrollLayer::PresetStage2() {
    // Keeps the picture and kind across the head reset; frame then restarts from the head's
    // default, and UpdateStage2 advances it from there.
    const int32_t keepImage = image, keepKind = kind;
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    image = keepImage;
    kind = keepKind;
    stage = 2;
    scrollVX = 0.0f;
    speedFactor = 1.0f;
    backgrounds::ImageSize(image, tileWidth, tileHeight);
    scratch = previousMode = 0;
    const Stage2Start s = Stage2StartOf(kind);
    blendMode = s.blend;
    blendParam = s.alpha;
    scrollVY = s.vy;
    scrollMode = s.mode;
    angularSpeed = s.spin;
}

void CScrollLayer::UpdateStage2() {
    const int32_t f = frame;
    const double a = Radians(f);
    switch (kind) {
        case 15:
            // Each kind stays hidden until its start frame, where Appear shows it. moving only
            // decides whether DrawStage2 draws, since the move at the end runs every frame.
            moving = f >= 6000;
            if (f == 6000) {
                Appear(*this, 0, 0.0f, 0);
                angularSpeed = -1.0f;
                scale = 2.0;
            } else if (f > 6000) {
                // Kind 15's alpha follows (sin + 1) * 50, between 0 and 100, and its scale drops
                // from 2.0 to 1.5 after its first frame.
                blendParam = TruncateD((std::sin(a) + 1) * 50);
                scale = 1.5;
            }
            break;
        case 16:
            moving = true;
            if (f == 0) {
                Appear(*this, 0, 0.0f, 0);
                angularSpeed = 0.3f;
                scale = 2.0;
            } else {
                // Kind 16 shows from frame 0 with alpha between 30 and 100. (f - 45) / 2 is
                // integer division, so that term steps every other frame; the scale runs between
                // 1.5 and 2.5.
                blendParam = TruncateD(std::fabs(std::cos(Radians((f - 45) / 2))) * 70 + 30);
                scale = std::fabs(std::cos(a)) + 1.5;
            }
            break;
        case 17:
            moving = f >= 2000;
            if (f == 2000) {
                // Kind 17 appears at alpha -20 and gains one a frame up to 80, swaying offsetX by
                // up to 100 either side.
                Appear(*this, -20, 3.0f, 0);
            } else if (f > 2000) {
                if (blendParam < 80) ++blendParam;
                scrollVY = 3.0f;
                offsetX = TruncateD(std::sin(a) * 100);
            }
            break;
        case 18:
            moving = f >= 7200;
            if (f == 7200) {
                Appear(*this, 0, 0.0f, 0);
            } else if (f > 7200) {
                // Kind 18 fades in by one a frame and reaches 50 at frame 7250; from 7401 its
                // alpha follows |cos| * 50.
                blendParam = std::min(blendParam + 1, 50);
                if (f > 7400) blendParam = TruncateD(std::fabs(std::cos(Radians(f + 20))) * 50);
            }
            break;
        case 19:
            moving = f >= 7300;
            if (f == 7300) {
                Appear(*this, 0, 2.0f, -100);
                angularSpeed = 0.3f;
            } else if (f > 7300) {
                if (blendParam < 90) ++blendParam;
                angularSpeed = 0.3f;
                // Kind 19's alpha climbs by one a frame to 90, and its offsetX runs between -200
                // and 0.
                offsetX = TruncateD((std::sin(a) + 1) * -100);
            }
            break;
        default: break;
    }
    // The fall wraps to 0 once it reaches one tile height; with a tile height of 0, a non-negative
    // offset is reset on every frame.
    if (offsetY >= tileHeight) offsetY = 0;
    // Offsets and angle advance even while the layer is hidden; Appear resets the offsets when it
    // shows, but not the angle.
    Move();
    ++frame;
}

void CScrollLayer::DrawStage2() const {
    if (!moving || !HasImage(*this)) return;
    const double a = Radians(frame);
    const double r = Radians(angle);
    const int px = centerX + offsetX, py = centerY + offsetY;
    const int H = tileHeight;
    SetBlendMode(blendMode, blendParam);
    switch (kind) {
        case 15:
        case 16: DrawCentred(*this, px, py, scale, r); break;
        case 17:
            // Kind 17 draws two stacked tiles that follow the offset, then a fixed pair at x =
            // -150 in blend mode 3, at 30 below the alpha.
            DrawImage(offsetX - 150, offsetY - H, image, 0);
            DrawImage(offsetX - 150, offsetY, image, 0);
            SetBlendMode(3, blendParam - 30);
            DrawImage(-150, offsetY - H, image, 0);
            DrawImage(-150, offsetY, image, 0);
            break;
        case 18:
            // Two copies turning opposite ways, the second at 20 below the alpha.
            DrawCentred(*this, px, py, scale, r);
            SetBlendMode(blendMode, blendParam - 20);
            DrawCentred(*this, px, py, scale, -r);
            break;
        case 19: {
            DrawImage(offsetX, offsetY - H, image, 0);
            DrawImage(offsetX, offsetY, image, 0);
            // Two glows around the centre: one shaken by cos * 20 along both axes at scale + 0.5,
            // and one turning the other way at scale + 0.5 + sin + 1, i.e. between scale + 0.5 and
            // scale + 2.5.
            const float q = float(std::cos(a) * 20);
            SetBlendMode(2, blendParam - 50);
            DrawCentred(*this, Truncate(float(centerX) + q), Truncate(float(centerY) + q), scale + 0.5, r);
            SetBlendMode(2, blendParam - 75);
            DrawCentred(*this, centerX, centerY, scale + 0.5 + std::sin(a) + 1, -r);
            break;
        }
        default: break;
    }
    SetBlendMode(1, 255);
}

// ---------------------------------------------------------------------------
// CTimedLayer

namespace {

// Per-kind tint, pivot, and the two frames at which a falling copy starts.
struct TimedKind {
    int32_t blend, r, g, b, pivotX, pivotY;
    int32_t fallA, fallB;  // the two frames a falling copy starts
};

TimedKind TimedKindOf(int32_t kind) {
    switch (kind) {
        case 1: return {2, 120, 0, 180, 680, 675, 2000, 3300};
        case 2: return {2, 0, 150, 100, 650, 666, 2200, 3600};
        case 3: return {2, 230, 0, 50, 640, 660, 2400, 3900};
        case 4: return {2, 23, 30, 0, 470, 760, 2600, 4200};
        case 5: return {2, 200, 80, 0, 500, 690, 2800, 4500};
        case 6: return {2, 0, 50, 200, 653, 671, 3000, 4800};
        default: return {1, 0, 0, 0, 0, 0, -1, -1};
    }
}

}  // namespace

void CTimedLayer::Init(int32_t kind_, int32_t image_, int32_t schedule_, bool mirrored_) {
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    kind = kind_;
    image = image_;
    // Reset carries mirrored across its head reset; Init then sets mirrored and schedule to the
    // given values.
    Reset();
    mirrored = mirrored_;
    schedule = schedule_;
}

void CTimedLayer::Reset() {
    const bool side = mirrored;
    const int32_t keepKind = kind, keepImage = image;
    static_cast<BgLayerHead&>(*this) = BgLayerHead{};
    kind = keepKind;
    image = keepImage;
    mirrored = side;
    // The measured width gives Draw its mirrored pivot, width - pivotX.
    backgrounds::ImageSize(image, imageWidth, imageHeight);
    fallVX = 0.0f;
    // Falling copies drop 3 pixels a frame; the grow schedule sets this to 0.
    fallVY = 3.0f;
    fallFactor = 1.0f;
    const TimedKind k = TimedKindOf(kind);
    blendMode = k.blend;
    tintRed = k.r;
    tintGreen = k.g;
    tintBlue = k.b;
    pivotX = k.pivotX;
    pivotY = k.pivotY;
}

void CTimedLayer::RunGrowSchedule(int32_t F) {
    // Only kinds 5 and 6 grow; any other kind on schedule 0 keeps its state unchanged.
    if (kind != 5 && kind != 6) return;
    moving = true;
    // moving is set first and each stage below clears it where the layer hides; frame 2050 itself
    // matches no branch and keeps the state it had.
    if (F < 1800) {
        fallVY = 0.0f;
        moving = false;
    } else if (F == 1800) {
        fallVY = 0.0f;
        blendParam = 0;
        // Kind 5 starts at the top or bottom middle, turned 180 or 0; kind 6 starts at the left or
        // right middle, turned 90 or -90. mirrored picks the side.
        if (kind == 5) {
            offsetX = 400;
            offsetY = mirrored ? 600 : 0;
            angle = mirrored ? 0.0f : 180.0f;
        } else {
            offsetX = mirrored ? 800 : 0;
            offsetY = 300;
            angle = mirrored ? -90.0f : 90.0f;
        }
    } else if (F < 1900) {
        // The alpha rises by 5 a frame until 1900, where kind 5 is set to 250. From 1901 it falls
        // by 6 a frame while the layer spins by 3 (kind 5) or 2 (kind 6), and kind 6 is set to 250
        // at 1950.
        blendParam += 5;
    } else if (F == 1900) {
        if (kind == 5) blendParam = 250;
    } else if (F < 2050) {
        blendParam -= 6;
        angularSpeed = kind == 5 ? 3.0f : 2.0f;
        if (kind == 6 && F == 1950) blendParam = 250;
    } else if (F > 2050) {
        moving = false;
    }
}

void CTimedLayer::RunFallSchedule(int32_t F) {
    const TimedKind k = TimedKindOf(kind);
    const int32_t A = k.fallA, B = k.fallB;
    // A copy starts at y -400 with alpha 150, on the side set by mirrored, spinning half a unit a
    // frame.
    if (F == A || F == B) {
        moving = true;
        offsetY = -400;
        blendParam = 150;
        angle = 0.0f;
        offsetX = mirrored ? 0 : 800;
        angularSpeed = mirrored ? 0.5f : -0.5f;
    } else if ((F > A && F <= A + 130) || (F > B && F <= B + 130)) {
        blendParam = blendParam + 2 > 255 ? 255 : blendParam + 2;
    } else if ((F > A + 130 && F <= A + 390) || (F > B + 130 && F <= B + 390)) {
        blendParam = blendParam - 1 < 0 ? 0 : blendParam - 1;
    } else if (F > A + 390 || F > B + 390) {
        // This branch also runs between the end of the first pass and B, so the copy stays hidden
        // until B.
        if (--blendParam < 0) {
            blendParam = 0;
            moving = false;
        }
    } else {
        moving = false;
    }
}

void CTimedLayer::Update(int32_t stageFrame) {
    frame = stageFrame;
    if (schedule == 0) {
        RunGrowSchedule(stageFrame);
    } else {
        RunFallSchedule(stageFrame);
    }
    // The fall and spin run every frame whatever the schedule; the grow schedule zeroes fallVY, so
    // only its spin shows.
    offsetX = Truncate(fallVX * fallFactor + float(offsetX));
    offsetY = Truncate(fallVY * fallFactor + float(offsetY));
    angle += angularSpeed;
}

void CTimedLayer::Draw() const {
    if (!moving || !HasImage(*this)) return;
    const double a = Radians(angle);
    // mx mirrors the pivot across the picture: an image 800 wide with pivotX 680 gives 120.
    const int mx = imageWidth - pivotX;
    SetBlendMode(blendMode, blendParam);
    auto pivotDraw = [this](int x, int y, int px, double radians, int mirror) {
        DrawImageRotatedPivot(x, y, px, pivotY, scale, radians, image, 1, mirror);
    };
    // Schedule 0 draws one copy at the offset. On the mirrored side it uses the table's tint and
    // the mirrored pivot, flipping the picture for kind 6 only; on the other side the channels are
    // rotated to blue, red, green.
    if (schedule == 0) {
        if (mirrored) {
            SetDrawBrightness(tintRed, tintGreen, tintBlue);
            pivotDraw(offsetX, offsetY, mx, a, kind == 5 ? 0 : 1);
        } else {
            SetDrawBrightness(tintBlue, tintRed, tintGreen);
            pivotDraw(offsetX, offsetY, pivotX, a, 0);
        }
    } else if (mirrored) {
        SetDrawBrightness(tintRed, tintGreen, tintBlue);
        pivotDraw(0, offsetY, pivotX, a, 0);
        SetDrawBrightness(tintBlue, tintRed, tintGreen);
        pivotDraw(800, offsetY - 400, mx, -a, 1);
    } else {
        SetDrawBrightness(tintRed, tintGreen, tintBlue);
        pivotDraw(0, offsetY - 400, mx, -a, 1);
        SetDrawBrightness(tintBlue, tintRed, tintGreen);
        pivotDraw(800, offsetY, pivotX, a, 0);
    }
    SetDrawBrightness(255, 255, 255);
    SetBlendMode(1, 255);
}
