// The boss-approach warning and the stage welcome.
//
// The draws are const: they take the caller's timer as an argument instead of
// storing it in the sprites, so drawing changes nothing. A run that skips
// draws, or draws none at all (headless), reaches the same sprite state as one
// that draws every frame.
#include "effects/approach_overlay.h"

#include <cmath>

#include "effects/overlay_draw.h"
#include "platform/graphics.h"

namespace {

using overlay::DrawCentred;
using overlay::EndBlend;
using overlay::Radians314;

// The float step 0.1f as the game adds it to a double scale.
constexpr double kTenth = 0.10000000149011612;
constexpr double kFifth = 0.20000000298023224;

// Scan lines: 75 rows of 8 pixels cover the screen, then the counter wraps.
constexpr int32_t kScanRows = 75;
constexpr int32_t kScanStep = 8;

// Remainder test only, so a frame of 0 counts as a multiple of every n: on frame 0 each branch
// guarded by Multiple fires at once.
bool Multiple(int32_t t, int32_t n) { return t % n == 0; }

// Kinds 34 and 35 flicker harder the further their loop has run.
bool FlickerVisible(int32_t c) {
    // Visible on every frame below 30, then hidden on more and more frames. From 30 to 39
    // multiples of 3 are hidden (30, 33, 36). From 40 to 59 multiples of 2 or 3 are hidden. From
    // 60 on only counts divisible by none of 2, 3 and 5 show, e.g. 61 and 67.
    if (c < 30) return true;
    if (c < 40) return !Multiple(c, 3);
    if (c < 60) return !(Multiple(c, 3) || Multiple(c, 2));
    return !(Multiple(c, 3) || Multiple(c, 2) || Multiple(c, 5));
}

void AdvanceScanLines(CApproachSprite& s) {
    // Same as counter >= 75, so counter stays in 0..74 and the radar's downward line, drawn at 8 ×
    // counter, never passes row 592.
    ++s.counter;
    if (kScanStep * s.counter >= kScanStep * kScanRows) s.counter = 0;
}

// Kind 40's flicker between alpha, subtractive and additive, shared by both runs.
void FlickerLayer40(CApproachSprite& s, int32_t t) {
    // The checks run in this order, so a multiple of 6 ends additive: t = 4 gives subtractive, t =
    // 9 and t = 6 give additive, both mirrored; any other t stays alpha and unmirrored.
    s.blend = BLEND_ALPHA;
    s.mirrored = false;
    if (Multiple(t, 2)) {
        s.blend = BLEND_SUB;
        s.mirrored = true;
    }
    if (Multiple(t, 3)) {
        s.blend = BLEND_ADD;
        s.mirrored = true;
    }
}

void JitterLayer41(CApproachSprite& s, int32_t t) {
    // Nothing here puts cy back: the warning resets it to 300 every frame before calling this. On
    // a multiple of 40 both branches fire and 295 wins.
    if (Multiple(t, 5)) {
        s.cy = 305;
        s.mirrored = true;
    }
    if (Multiple(t, 8)) {
        s.cy = 295;
        s.mirrored = true;
    }
}

void JitterLayer42(CApproachSprite& s, int32_t t) {
    if (Multiple(t, 5)) s.cy = 295;
    if (Multiple(t, 8)) s.cy = 305;
    // Every 60th frame, frame 0 included, turns the layer additive at 220; the warning's next
    // frame sets it back to subtractive at 150.
    if (Multiple(t, 60)) {
        s.blend = BLEND_ADD;
        s.alpha = 220;
    }
}

// The welcome's layers: shown from frame 0 at alpha 0, then from `start` they
// fade in by `step` a frame while shrinking from scale 2.0 to 1.0.
void FadeInLayer(CApproachSprite& s, int32_t now, int32_t start, int32_t startAlpha, int32_t step) {
    // Layer 41 (start 10, startAlpha 30, step 4): alpha 0 until frame 9, 30 at frame 10 with scale
    // 2.0, then +4 a frame to 70 at frame 20 while the scale drops by ten float tenths to about
    // 1.0.
    if (now == 0) s.visible = true;
    if (now < start) s.alpha = 0;
    if (now == start) {
        s.alpha = startAlpha;
        s.scale = 2.0;
    }
    if (now > start && now <= start + 10) {
        s.alpha += step;
        s.scale -= kTenth;
    }
}

void UpdateStreak(CApproachSprite& s, int32_t restartVy, int32_t restartY, int32_t vyStep) {
    // The move comes before the restart check, so on the frame the counter passes the period the
    // moved y is thrown away for restartY.
    s.y += s.vy;
    s.cx = 0;
    s.cy = 224;
    // The counter is read before it is raised, so c runs 0 to 70 for a period of 70, and the
    // restart comes on the frame after c reaches 70.
    if (s.counter > s.period) {
        s.counter = 0;
        s.scale = 1.0;
        s.vy = restartVy;
        s.pulse = 1.0;
        s.y = restartY;
        s.visible = true;
    }
    const int32_t c = s.counter;
    // For kind 34 vy goes 3, 2, 1, 0 at counts 20, 40 and 50; kind 35 goes -3 up to 0 the same
    // way.
    if (c == 20 || c == 40 || c == 50) s.vy += vyStep;
    s.blend = Multiple(c, 5) ? BLEND_MULTIPLY : BLEND_ADD;
    s.visible = FlickerVisible(c);
    s.counter = c + 1;
    // The pulse grows by a third every 10 counts: 1.0 at c = 0, 3.0 at c = 60.
    s.pulse = c / 30.0 + 1.0;
}

// The three images of a resonance streak: a large copy sliding with the
// streak, a sideways copy, and the streak itself.
void DrawStreak(const CApproachSprite& s, int32_t middleX, int32_t middleY) {
    // Draws at the accumulated y plus counter × vy, so the images run ahead of the stored position
    // as the counter grows.
    const int32_t y = s.cy + s.y + s.counter * s.vy;
    // The alpha falls by 10 a count: for a streak at 200 the large copy reaches 0 at count 20, and
    // the two later images, falling by 8, at count 25.
    SetBlendMode(s.blend, s.alpha - 10 * s.counter);
    DrawCentred(s.cx + s.x, y, s.pulse + 2.0, 0.0, s.image);
    SetBlendMode(s.blend, s.alpha - 8 * s.counter);
    // Turned a quarter turn, at a fixed scale of 1.5, at the point the caller works out from the
    // counter.
    DrawCentred(middleX, middleY, 1.5, 1.5707963267948966, s.image);
    DrawCentred(s.cx + s.x, y, s.pulse, 0.0, s.image);
    EndBlend();
}

void DrawPulse(const CApproachSprite& s) {
    // Additive, fading by 15 per count of the sprite's counter.
    SetBlendMode(BLEND_ADD, s.alpha - 15 * s.counter);
    DrawCentred(s.cx + s.x, s.cy + s.y, s.pulse, 0.0, s.image);
    EndBlend();
}

// The only helper besides DrawPlain that hands the sprite's mirrored flag to the draw.
void DrawAt(const CApproachSprite& s, int x, int y, int mode, int alpha, double scale, double angle) {
    SetBlendMode(mode, alpha);
    DrawCentred(x, y, scale, angle, s.image, s.mirrored);
    EndBlend();
}

void DrawWithMode(const CApproachSprite& s, int mode, int alpha, double scale, double angle) {
    DrawAt(s, s.cx + s.x, s.cy + s.y, mode, alpha, scale, angle);
}

// Rings 38 and 39 each show a second copy turning at another rate.
void DrawRingCopy(const CApproachSprite& s) {
    // Ring 39's copy is 150 dimmer, 0.3f larger and turned the opposite way.
    if (s.kind == 38) DrawWithMode(s, s.blend, s.alpha, s.scale, Radians314(s.angle, 160.0));
    if (s.kind == 39)
        DrawWithMode(s, s.blend, s.alpha - 150, s.scale + 0.30000001192092896, -Radians314(s.angle));
}

}  // namespace

// Reset runs last and sets blend, alpha, scale and visible again for every kind, so the values
// given here for those four do not survive Init.
void CApproachSprite::Init(int32_t k, int32_t img) {
    x = y = 0;
    cx = 400;
    cy = 300;
    kind = k;
    image = img;
    blend = BLEND_ALPHA;
    alpha = 255;
    t = period = counter = vx = vy = 0;
    angle = spin = 0.0f;
    visible = true;
    scale = 1.0;
    mirrored = false;
    Reset();
}

// Leaves counter, angle, t, cx, cy and mirrored as they are. vx, vy and period change only for the
// kinds that name them here, so anything else keeps what Init or earlier frames left.
void CApproachSprite::Reset() {
    scale = 1.0;
    pulse = 1.0;
    blend = BLEND_ADD;
    alpha = 255;
    visible = true;
    switch (kind) {
        case 30: period = 30; x = 0; y = 280; break;
        case 31: x = 0; y = 50; vx = 4; break;
        case 32: x = 0; y = 250; vx = -4; break;
        case 33: period = 30; x = 0; y = 0; break;
        case 34: period = 70; alpha = 200; vy = 3; x = 210; y = 0; break;
        case 35: period = 70; alpha = 200; vy = -3; x = 590; y = 140; break;
        case 36: x = 0; y = 0; scale = 1.2000000476837158; spin = 1.0f; break;
        case 37: period = 20; x = 0; y = 0; spin = 0.0f; break;
        case 38: x = 0; y = 0; spin = -4.0f; break;
        case 39: x = 0; y = 0; spin = -2.5f; scale = 1.2999999523162842; break;
        case 40: blend = BLEND_ADD; alpha = 150; x = 0; y = 0; break;
        case 41: blend = BLEND_ADD; alpha = 200; x = 0; y = 0; break;
        case 42: blend = BLEND_SUB; alpha = 150; x = 0; y = 0; break;
        case 43: blend = BLEND_MULTIPLY; alpha = 130; x = 0; y = 0; break;
        case 48: period = 60; alpha = 100; x = 0; y = 0; break;
        default: break;
    }
}

void CApproachSprite::DrawPlain(bool allowMirror) const {
    // Hidden sprites draw nothing here. The welcome passes false, so there the plain image is
    // never mirrored.
    if (!visible) return;
    SetBlendMode(blend, alpha);
    DrawCentred(cx + x, cy + y, scale, Radians314(angle), image, allowMirror && mirrored);
    EndBlend();
}

// Circles and ellipses breathing with the timer, and two sets of coloured scan
// lines, one running down the screen and one up.
void CApproachSprite::DrawRadar(int32_t now) const {
    constexpr double kDegree = 0.017453292519943295;
    // The radii breathe with |sin| and |cos| of the frame in degrees, repeating every 180 frames.
    const double s = std::fabs(std::sin(now * kDegree));
    const double c = std::fabs(std::cos(now * kDegree));
    SetBlendMode(blend, alpha - 100);
    const unsigned int cyan = GetColorValue(60, 236, 233);
    DrawCircle(400, 300, static_cast<int>(150 * s), cyan, 0);
    DrawCircle(400, 300, static_cast<int>(100 * c), cyan, 0);
    DrawEllipse(400, 300, static_cast<int>(120 * s), static_cast<int>(120 * c), cyan, 0);
    DrawEllipse(400, 300, static_cast<int>(80 * c), static_cast<int>(80 * s), cyan, 0);
    SetBlendMode(BLEND_ADD, alpha - 120);
    // Ten lines, one pixel apart, trailing behind the line that runs down at 8 × counter and ahead
    // of the one that runs up from row 600.
    for (int i = 0; i < 10; ++i) {
        const unsigned int colour = GetColorValue(60 - 30 * i, 236 - 2 * i, 233 - 40 * i);
        const int down = kScanStep * counter - i;
        const int up = kScanStep * (kScanRows - counter) + i;
        DrawLine(0, down, 800, down, colour);
        DrawLine(0, up, 800, up, colour);
    }
    EndBlend();
}

void CApproachSprite::UpdateWarning(int32_t now) {
    // These are reset every frame, so the jitter and mirroring set below last one frame only.
    pulse = 1.0;
    t = now;
    cx = 400;
    cy = 300;
    mirrored = false;
    if (now == 0) Reset();
    switch (kind) {
        case 40:
            FlickerLayer40(*this, now);
            AdvanceScanLines(*this);
            break;
        case 41:
            JitterLayer41(*this, now);
            break;
        case 42:
            blend = BLEND_SUB;
            alpha = 150;
            JitterLayer42(*this, now);
            break;
        case 43:
            blend = BLEND_ALPHA;
            alpha = 130;
            if (Multiple(now, 20)) {
                mirrored = true;
                blend = BLEND_ADD;
                alpha = 200;
            }
            if (Multiple(now, 3)) blend = BLEND_MULTIPLY;
            break;
        case 34: UpdateStreak(*this, 3, 0, -1); break;
        case 35: UpdateStreak(*this, -3, 140, 1); break;
        case 30:
        case 33:
            // As in the streaks, the counter runs 0 to 31 for a period of 30, so the pulse grows
            // from 1.0 to 1.62.
            if (counter > period) {
                counter = 0;
                scale = 1.0;
                pulse = 1.0;
            }
            pulse = counter / 50.0 + 1.0;
            ++counter;
            break;
        case 31:
            // Kind 31 moves 4 a frame and wraps on reaching 400, giving a 100-frame cycle; kind 32
            // moves -4 and wraps at -400.
            x += vx;
            cx = 400;
            cy = 0;
            if (x >= 400) x = 0;
            break;
        case 32:
            x += vx;
            if (x <= -400) x = 0;
            break;
        // The welcome's pulse stays hidden during the warning.
        case 48: visible = false; break;
        case 36:
        case 37:
        case 38:
        // The rings turn by their spin every frame, so the angle keeps growing for as long as the
        // warning runs.
        case 39: angle += spin; break;
        default: break;
    }
}

void CApproachSprite::DrawWarning(int32_t now) const {
    // Each kind's extra images go first and the plain image, mirrored when the update asked for
    // it, is always drawn last, on top.
    switch (kind) {
        case 40: DrawRadar(now); break;
        case 42: DrawWithMode(*this, BLEND_SUB, alpha, scale, Radians314(angle)); break;
        // The sideways copy starts 180 right of x and moves 2 left per count; kind 35's moves the
        // other way.
        case 34: DrawStreak(*this, x + 2 * (90 - counter), cy - 70); break;
        case 35: DrawStreak(*this, x + 2 * counter - 180, cy + 220); break;
        case 30:
        case 33: DrawPulse(*this); break;
        // The banners: with the plain copy at cx + x these make one strip.
        case 31: DrawAt(*this, x - 393, cy + y, blend, alpha, scale, 0.0); break;
        // Kind 32 scrolls the other way from kind 31, so its extra copy sits on the opposite side
        // of the plain one.
        case 32: DrawAt(*this, x + 1190, cy + y, blend, alpha, scale, 0.0); break;
        case 38:
        case 39: DrawRingCopy(*this); break;
        default: break;
    }
    DrawPlain(true);
}

void CApproachSprite::UpdateWelcome(int32_t now) {
    // Frame 0 and every frame past 100 reset the sprite and hide it; the cases below decide
    // whether it shows again.
    if (now == 0 || now > 100) {
        Reset();
        visible = false;
    }
    switch (kind) {
        case 40:
            // The reset just above gave alpha 150. At 200 the black box dims the play field behind
            // the radar.
            if (now == 0) {
                visible = true;
                alpha = 200;
            }
            FlickerLayer40(*this, now);
            AdvanceScanLines(*this);
            break;
        case 41:
            cx = 400;
            cy = 300;
            mirrored = false;
            FadeInLayer(*this, now, 10, 30, 4);
            JitterLayer41(*this, now);
            break;
        case 42:
            blend = BLEND_SUB;
            mirrored = false;
            FadeInLayer(*this, now, 20, 30, 10);
            JitterLayer42(*this, now);
            break;
        case 43:
            blend = BLEND_ALPHA;
            mirrored = false;
            FadeInLayer(*this, now, 30, 0, 10);
            if (Multiple(now, 10)) {
                mirrored = true;
                blend = BLEND_ADD;
                alpha = 130;
            }
            if (Multiple(now, 3)) blend = BLEND_MULTIPLY;
            break;
        case 48:
            // Between frames 41 and 120 the pulse's counter runs 0 to 60, growing the pulse from
            // 1.0 to 2.2 before it restarts.
            if (now >= 41 && now <= 120) {
                const int32_t c = counter;
                blend = BLEND_ADD;
                visible = true;
                counter = c + 1;
                pulse = c / 50.0 + 1.0;
                if (counter > period) {
                    scale = 1.0;
                    counter = 0;
                    pulse = 1.0;
                }
            }
            // Together with the common +0.1f below, kind 48 shrinks by about a tenth a frame from
            // 51 to 80 while the others grow.
            if (now >= 51 && now <= 80) scale -= kFifth;
            break;
        case 36:
            if (now < 10) {
                visible = false;
                scale = 2.0;
            }
            if (now == 10) visible = true;
            if (now >= 11 && now <= 20) {
                scale -= kTenth;
                angle += spin;
            }
            break;
        case 37:
            // Shown from frame 30, while frames 31 to 40 shrink it from 2.0 back to about 1.0.
            if (now <= 30) {
                visible = false;
                scale = 2.0;
                if (now == 30) visible = true;
            }
            if (now >= 31 && now <= 40) {
                scale -= kTenth;
                angle += spin;
            }
            break;
        case 38:
            if (now < 20) {
                visible = false;
                scale = 2.0;
            }
            if (now == 20) visible = true;
            if (now >= 21 && now <= 30) scale -= kTenth;
            // Unlike the other rings, ring 38 turns on every frame of the welcome, hidden or not.
            angle += spin;
            break;
        case 39:
            if (now == 0) {
                visible = true;
                scale = 2.0;
            }
            if (now >= 1 && now <= 10) {
                scale -= kTenth;
                angle += spin;
            }
            break;
        default: break;  // 30 to 35 stay hidden
    }
    // The common fade-out for every kind: 30 frames of -7 take 210 off the alpha and add about 3.0
    // to the scale.
    if (now >= 51 && now <= 80) {
        alpha -= 7;
        scale += kTenth;
    }
    if (now > 80) {
        visible = false;
        alpha = 0;
    }
    t = now + 1;
}

void CApproachSprite::DrawWelcome(int32_t now) const {
    // DrawPlain below checks visible again, so a hidden sprite draws nothing at all.
    if (visible) {
        switch (kind) {
            case 40:
                SetBlendMode(BLEND_ALPHA, alpha);
                DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 0), 1);
                EndBlend();
                DrawRadar(now);
                break;
            case 42: DrawWithMode(*this, BLEND_SUB, alpha, scale, Radians314(angle)); break;
            case 48: DrawPulse(*this); break;
            case 38:
            case 39: DrawRingCopy(*this); break;
            default: break;
        }
    }
    DrawPlain(false);
}

namespace {

// Indexed by kind minus kFirstKind. A null entry loads no picture, and ImageOf then returns what
// the slot holds after Forget.
constexpr const char* kApproachPaths[] = {
    "data\\graphic\\bg_boss_access.png",       // 30
    "data\\graphic\\bg_boss_becare.png",       // 31
    nullptr,                                   // 32 uses 31's picture
    "data\\graphic\\bg_boss_moji01.png",       // 33
    "data\\graphic\\bg_boss_resonate01.png",   // 34
    "data\\graphic\\bg_boss_resonate02.png",   // 35
    "data\\graphic\\bg_boss_ring01.png",       // 36
    "data\\graphic\\bg_boss_ring02.png",       // 37
    "data\\graphic\\bg_boss_ring03.png",       // 38
    "data\\graphic\\bg_boss_ring04.png",       // 39
    "data\\graphic\\bg_boss01.png",            // 40
    "data\\graphic\\bg_boss02.png",            // 41
    "data\\graphic\\bg_boss03.png",            // 42
    "data\\graphic\\bg_boss04.png",            // 43
    nullptr, nullptr, nullptr, nullptr,        // 44..47
    "data\\graphic\\bg_welcome_before.png",    // 48
};

}  // namespace

const char* ApproachImagePath(int32_t kind) {
    // Kinds outside the table give null, so LoadImages loads nothing for them.
    if (kind < CApproachOverlay::kFirstKind || kind > CApproachOverlay::kLastKind) return nullptr;
    return kApproachPaths[kind - CApproachOverlay::kFirstKind];
}

void CApproachOverlay::LoadImages() {
    for (int32_t kind = kFirstKind; kind <= kLastKind; ++kind) {
        int32_t& slot = images[size_t(kind - kFirstKind)];
        overlay::Forget(slot);  // a second load replaces the pictures, never leaks them
        if (const char* path = ApproachImagePath(kind)) slot = LoadImage(path);
    }
}

void CApproachOverlay::Init() {
    // Built once at boot; a second call rebuilds rather than appending a
    // second set that would draw everything twice.
    sprites.clear();
    sprites.reserve(kSpriteCount);
    for (int32_t kind : kBuildOrder) {
        CApproachSprite sprite;
        // Each sprite copies its image handle when it is built. LoadImages must therefore come
        // before Init: images loaded later never reach the built sprites.
        sprite.Init(kind, ImageOf(kind == 32 ? 31 : kind));
        sprites.push_back(sprite);
    }
}

int32_t CApproachOverlay::ImageOf(int32_t kind) const {
    if (kind < kFirstKind || kind > kLastKind) return -1;
    return images[size_t(kind - kFirstKind)];
}

const CApproachSprite* CApproachOverlay::Find(int32_t kind) const {
    // Returns the first sprite of that kind; the pointer is lost when Init clears the vector.
    for (const CApproachSprite& s : sprites)
        if (s.kind == kind) return &s;
    return nullptr;
}

void CApproachOverlay::UpdateWarning(int32_t counter) {
    for (CApproachSprite& s : sprites) s.UpdateWarning(counter);
}

void CApproachOverlay::DrawWarning(int32_t counter) const {
    for (const CApproachSprite& s : sprites) s.DrawWarning(counter);
}

void CApproachOverlay::UpdateWelcome(int32_t frame) {
    for (CApproachSprite& s : sprites) {
        // UpdateWelcome ends by setting t to frame + 1, so that is the value each sprite keeps.
        s.t = frame;
        s.UpdateWelcome(frame);
    }
}

void CApproachOverlay::DrawWelcome(int32_t frame) const {
    for (const CApproachSprite& s : sprites) s.DrawWelcome(frame);
}
