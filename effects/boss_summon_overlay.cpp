// The full-screen cut-in of the Diruvirode summon. Three off-screen layers
// (background and rings, the masked message, lines and captions) are combined
// in a fourth, which is drawn to the back buffer with expanding echoes at the
// start and at the end.
#include "effects/boss_overlays.h"
#include "effects/overlay_draw.h"
#include "effects/overlay_image_list.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

using overlay::DrawCentred;
using overlay::EndBlend;
using overlay::Radians314;

// Runs the summon cut-in as a cycle of 121 updates. Update advances the fixed sprites, three
// growing boxes and a list of spinning ring echoes from one counter, and calls Reset once the
// counter reaches kSequenceFrames. Draw renders the first three layers into their own off-screen
// images, combines them in the fourth and draws that to the back buffer. Only the draw changes the
// layers' zoom and fade, and Reset restores them each cycle.
constexpr int32_t kSequenceFrames = 120;
// Echoes are kept in their own list and this kind is not in kSpriteKinds, so Find never returns an
// echo.
constexpr int32_t kEchoKind = 5;

// The fixed sprites in the order they are built and updated.
constexpr int32_t kSpriteKinds[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// Both ends are excluded, so Between(t, 0, 80) holds only for t = 1 to 79.
bool Between(int32_t t, int32_t low, int32_t high) { return t > low && t < high; }

// Kinds 8 and 10: a copy that starts at alpha 255 and fades out by p = 17.
void Pulse(CSummonSprite& s) {
    // A pulse lasts 41 calls: p runs from 0 to 40, and the call that sees 41 starts over. At p = 0
    // alpha is 255 and scale is 1.0, at p = 17 alpha is 0, and at p = 40 scale has grown to 1.8.
    if (s.pulseCounter > s.period) {
        s.scale = 1.0;
        s.pulseCounter = 0;
    }
    const int32_t p = s.pulseCounter;
    s.alpha = 15 * (17 - p);
    s.scale = 1.0 + p / 50.0;
    ++s.pulseCounter;
}

}  // namespace

// Reset chooses the kind's start values from kind, so kind must be set first.
void CSummonSprite::Init(int32_t k, int32_t img) {
    kind = k;
    image = img;
    Reset();
}

// Reset restores everything except the offset x, y. Kinds 6 and 11 to 17 overwrite part of the
// offset below; other kinds keep what they had, which is zero on a newly built sprite.
void CSummonSprite::Reset() {
    angle = spin = 0.0f;
    t = period = pulseCounter = vx = vy = 0;
    blend = BLEND_ALPHA;
    alpha = 255;
    visible = true;
    scale = 1.0;
    mirrored = false;
    cx = 400;
    cy = 300;
    switch (kind) {
        case 0: alpha = 256; break;
        case 1: blend = BLEND_SUB; alpha = 128; break;
        case 2: alpha = 256; break;
        case 3: blend = BLEND_ADD; alpha = 128; spin = 1.0f; break;
        case 4: blend = BLEND_ADD; alpha = 128; spin = -2.0f; scale = 0.699999988079071; break;
        case 6: blend = BLEND_ADD; alpha = 200; y = 90; break;
        case 7: blend = BLEND_ADD; break;
        case 8: blend = BLEND_ADD; period = 40; break;
        case 9: blend = BLEND_ADD; visible = false; break;
        case 10: blend = BLEND_ADD; period = 40; visible = false; break;
        case 11: case 12: case 13: case 14: blend = BLEND_ADD; alpha = 0; y = 0; break;
        case 15: blend = BLEND_ADD; alpha = 150; x = -350; vy = 8; break;
        case 16: blend = BLEND_ADD; alpha = 150; x = 350; vy = -8; mirrored = true; break;
        case 17: alpha = 200; x = -50; vx = 1; break;
        default: break;
    }
}

void CSummonSprite::Update() {
    switch (kind) {
        case 0:
            blend = BLEND_ALPHA;
            mirrored = false;
            // The later test wins: t = 6 gives additive, t = 4 gives subtractive, and t = 1 gives
            // plain alpha with no mirror.
            if (t % 2 == 0) { blend = BLEND_SUB; mirrored = true; }
            if (t % 3 == 0) { blend = BLEND_ADD; mirrored = true; }
            break;
        case 1:
            cx = 400;
            cy = 300;
            mirrored = false;
            // This shakes the picture 5 pixels down or up. When both tests hold, as at t = 40, the
            // second wins and cy is 295.
            if (t % 5 == 0) { cy = 305; mirrored = true; }
            if (t % 8 == 0) { cy = 295; mirrored = true; }
            break;
        case 2:
            blend = BLEND_ALPHA;
            mirrored = false;
            alpha = 130;
            if (t % 20 == 0) { mirrored = true; blend = BLEND_ADD; alpha = 200; }
            // This runs after the every-20th case, so at t = 60 the sprite is mirrored at alpha
            // 200 but multiplied rather than added.
            if (t % 3 == 0) blend = BLEND_MULTIPLY;
            break;
        case 6: vy = t % 5 == 0 ? -18 : 0; break;
        case 7: visible = Between(t, 0, 80); break;
        case 8: visible = Between(t, 0, 80); Pulse(*this); break;
        case 9: visible = Between(t, 80, 120); break;
        case 10: visible = Between(t, 80, 120); Pulse(*this); break;
        case 11: case 12: case 13: case 14: {
            // Each strip lights up 20 updates after the one before it.
            const int32_t from = 20 * (kind - 11);
            // Kind 11 climbs by 10 for t = 1 to 19 and reaches 190, holds at t = 20, then falls
            // back to 0 over t = 21 to 39. Kinds 12 to 14 do the same 20, 40 and 60 updates later.
            if (Between(t, from, from + 20)) alpha += 10;
            if (Between(t, from + 20, from + 40)) alpha -= 10;
            y += GetRandom(6) - 3;
            break;
        }
        case 15: case 16:
            if (t % 64 == 0) y = 0;
            // The lines fade from 150 by 5 per update and reach 0 at t = 110.
            if (t > 80) alpha -= 5;
            break;
        case 17:
            // Starting from 200 and losing 6 per update, alpha goes below 0 on the 34th update,
            // which clamps it and hides the character.
            alpha -= 6;
            if (alpha <= 0) { alpha = 0; visible = false; }
            break;
        // An echo starts at alpha 10. It rises by 4 for t = 1 to 24 to reach 106, then falls back
        // to 10 over t = 26 to 49. Its spin shrinks by about 1.3 times per update for t = 21 to
        // 29. Hiding it at t = 51 is what makes UpdateEchoes drop it.
        case kEchoKind:
            if (t == 0) visible = true;
            if (Between(t, 20, 30)) spin = static_cast<float>(spin / 1.2999999523162842);
            if (Between(t, 0, 25)) alpha += 4;
            if (Between(t, 25, 50)) alpha -= 4;
            if (t > 50) visible = false;
            break;
        default: break;
    }
    angle += spin;
    x += vx;
    y += vy;
    ++t;
}

void CSummonSprite::Draw() const {
    if (!visible) return;
    SetBlendMode(blend, alpha);
    DrawCentred(cx + x, cy + y, scale, Radians314(angle), image, mirrored);
    EndBlend();
}

void SummonBox::Draw() const {
    SetBlendMode(BLEND_ADD, 80);
    const unsigned int colour = GetColorValue(153, 51, 102);
    const int x1 = x - width / 2, y1 = y - height / 2, x2 = x + width / 2, y2 = y + height / 2;
    DrawBox(x1, y1, x2, y2, colour, 1);
    DrawBox(x1, y1, x2, y2, colour, 0);
    EndBlend();
}

void SummonLayer::Draw(double drawScale) {
    scale = drawScale;
    SetBlendMode(blend, alpha);
    DrawCentred(400, 300, drawScale, 0.0, image);
    EndBlend();
}

CBossSummonOverlay::CBossSummonOverlay() {
    LoadImages();
    echoes.reserve(kEchoRoom);
    for (SummonLayer& layer : layers) layer.image = MakeDrawableImage(800, 600, 1);
    // Reset must come after LoadImages, because it copies the picture handles into the sprites.
    Reset();
}

void CBossSummonOverlay::LoadImages() {
    bg01 = LoadImage("data\\bosssummon\\summon_bg01.png");
    bg02 = LoadImage("data\\bosssummon\\summon_bg02.png");
    bg03 = LoadImage("data\\bosssummon\\summon_bg03.png");
    ring01 = LoadImage("data\\bosssummon\\summon_ring01.png");
    ring02 = LoadImage("data\\bosssummon\\summon_ring02.png");
    lineSheet = LoadImage(overlay::kSummonLineSheet);
    for (int i = 0; i < 4; ++i) {
        const ImageCut& cut = overlay::kSummonLineCuts[i];
        lines[i] = lineSheet < 0 ? -1 : CreateSubImage(cut.x, cut.y, cut.w, cut.h, lineSheet);
    }
    message = LoadImage("data\\bosssummon\\summon_message.png");
    go = LoadImage("data\\bosssummon\\summon_ms_go.png");
    ready = LoadImage("data\\bosssummon\\summon_ms_ready.png");
    lineVertical = LoadImage("data\\bosssummon\\summon_line_vertical.png");
    character = LoadImage("data\\bosssummon\\summon_charactor.png");
}

void CBossSummonOverlay::Reset() {
    // Entry i is the picture for kSpriteKinds[i], so both lists must keep the same order and
    // length. Kinds 3 and 4 share ring01.
    const int32_t images[] = {bg01,     bg02,  bg03,     ring01,   ring01,       message,
                              ready,    ready, go,       go,       lines[0],     lines[1],
                              lines[2], lines[3], lineVertical, lineVertical, character};
    // The sprites are built only once. Later resets keep each sprite's picture and restore only
    // its start values, so a later LoadImages never reaches the sprites.
    if (sprites.size() != std::size(kSpriteKinds)) {
        sprites.clear();
        for (size_t i = 0; i < std::size(kSpriteKinds); ++i) {
            CSummonSprite s;
            s.Init(kSpriteKinds[i], images[i]);
            sprites.push_back(s);
        }
    } else {
        for (CSummonSprite& s : sprites) s.Reset();
    }
    echoes.clear();
    const int32_t centres[3][2] = {{100, 150}, {600, 440}, {700, 80}};
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = {centres[i][0], centres[i][1], 2, 2, 0, false};
    const int32_t blends[4] = {BLEND_ALPHA, BLEND_ADD, BLEND_ADD, BLEND_ALPHA};
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i].scale = 1.0;
        layers[i].blend = blends[i];
        layers[i].alpha = 255;
    }
    counter = 0;
}

const CSummonSprite* CBossSummonOverlay::Find(int32_t kind) const {
    for (const CSummonSprite& s : sprites)
        if (s.kind == kind) return &s;
    return nullptr;
}

void CBossSummonOverlay::UpdateEchoes(int32_t c) {
    // Each echo updates before the visibility check, so one that hides during this update is
    // erased at once. The index advances only when nothing was erased.
    for (size_t i = 0; i < echoes.size();) {
        echoes[i].Update();
        if (!echoes[i].visible) {
            echoes.erase(echoes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The new echo is added after the loop, so its first update comes on the next call. c = 0 also
    // spawns one.
    if (c % 5 == 0) {
        CSummonSprite echo;
        echo.Init(kEchoKind, ring02);
        echo.x = echo.y = 0;
        echo.blend = BLEND_ADD;
        echo.alpha = 10;
        echo.spin = GetRandom(1) == 0 ? 4.0f : -4.0f;
        echo.scale = GetRandom(100) / 100.0;
        echoes.push_back(echo);
    }
}

void CBossSummonOverlay::Update() {
    const int32_t c = counter;
    for (CSummonSprite& s : sprites)
        if (s.kind < 15) s.Update();
    for (SummonBox& b : boxes) {
        if (!b.active) continue;
        // A box starts at k = 0 without growing. It widens by 20 for k = 1 to 9, reaching 182,
        // then grows taller by 20 for k = 11 to 14, reaching 82.
        if (Between(b.k, 0, 10)) b.width += 20;
        if (Between(b.k, 10, 15)) b.height += 20;
        ++b.k;
    }
    for (CSummonSprite& s : sprites)
        if (s.kind >= 15) s.Update();
    UpdateEchoes(c);
    // Activation is checked after the box loop. Box 0 is switched on at c = 21 and first grows at
    // c = 22.
    if (c > 20) boxes[0].active = true;
    if (c > 30) boxes[1].active = true;
    if (c > 40) boxes[2].active = true;
    // At c = 120, Reset runs instead of the increment, so the next update sees c = 0.
    if (c >= kSequenceFrames) {
        Reset();
    } else {
        ++counter;
    }
}

void CBossSummonOverlay::DrawSprite(int32_t kind) const {
    if (const CSummonSprite* s = Find(kind)) s->Draw();
}

bool CBossSummonOverlay::LayersReady() const {
    for (const SummonLayer& layer : layers)
        if (layer.image < 0) return false;
    return true;
}

void CBossSummonOverlay::Draw() {
    const int32_t c = counter;
    if (!LayersReady()) {
        SetDrawTarget(DRAW_TARGET_BACK);
        return;
    }
    // Layer 1: backgrounds, line strips, rings, echoes, boxes, the character.
    SetDrawTarget(layers[0].image);
    ClearDrawTarget();
    for (int32_t kind : {0, 1, 2, 11, 12, 13, 14, 3, 4}) DrawSprite(kind);
    SetDrawBrightness(255, 100, 150);
    for (const CSummonSprite& e : echoes) e.Draw();
    SetDrawBrightness(255, 255, 255);
    for (const SummonBox& b : boxes) b.Draw();
    DrawSprite(17);
    // Layer 2: the message, masked by a black band across the middle.
    SetDrawTarget(layers[1].image);
    ClearDrawTarget();
    DrawSprite(6);
    SetBlendMode(BLEND_ALPHA, 255);
    DrawBox(0, 150, 800, 452, GetColorValue(0, 0, 0), 1);
    // Layer 3: the vertical lines, tinted, and the captions.
    SetDrawTarget(layers[2].image);
    ClearDrawTarget();
    for (int32_t kind : {15, 16}) {
        SetDrawBrightness(200, 30, 120);
        DrawSprite(kind);
        SetDrawBrightness(255, 255, 255);
    }
    for (int32_t kind : {7, 8, 9, 10}) DrawSprite(kind);
    // Layer 4: the three together; the first two zoom and fade at the end
    // (per drawn frame, so less under frame skip; nothing else reads it).
    SetDrawTarget(layers[3].image);
    ClearDrawTarget();
    // For c = 81 to 119, each drawn frame adds 0.1 to the scale of layers 0 and 1 and takes 4 from
    // their alpha. After 39 drawn frames that gives scale 4.9 and alpha 99.
    if (Between(c, 80, 120)) {
        for (SummonLayer* layer : {&layers[0], &layers[1]}) {
            layer->scale += 0.10000000149011612;
            layer->alpha -= 4;
        }
    }
    layers[0].Draw(layers[0].scale);
    layers[1].Draw(layers[1].scale);
    layers[2].Draw(1.0);
    SetDrawTarget(DRAW_TARGET_BACK);
    SummonLayer& composite = layers[3];
    // Alpha stays full until c = 90, then drops by 5 per update: 250 at c = 91 and 105 at c = 120.
    composite.alpha = c > 90 ? 5 * (141 - c) : 255;
    composite.Draw(1.0);
    // Expanding echoes of the whole picture at the start and at the end.
    if (Between(c, 0, 20)) {
        for (int k = 0; k < 3; ++k) {
            SetBlendMode(composite.blend, 6 * (25 - c) - 20 * k);
            DrawCentred(400, 300, 1.0 + c / 10.0 + k / 2.0, 0.0, composite.image);
        }
    }
    // For c = 81 to 119, five copies are drawn 0.2 apart in scale. At c = 90 the third has scale
    // 2.15 and alpha 50, and copy 0 reaches alpha 0 at c = 105.
    if (Between(c, 80, 120)) {
        for (int k = 0; k < 5; ++k) {
            SetBlendMode(composite.blend, 6 * (105 - c) - 20 * k);
            DrawCentred(400, 300, 1.0 + c / 120.0 + k / 5.0, 0.0, composite.image);
        }
    }
    EndBlend();
}
