#include "backgrounds/stage4_overlays.h"

#include <algorithm>
#include <cmath>

#include "effects/overlay_draw.h"
#include "effects/overlay_image_list.h"
#include "platform/graphics.h"

namespace {

constexpr const char* kShardPicture = "data\\stage_background\\stage4bg\\4boss_particle_2.png";

// Where the headline, the caption and the level panel are centred at the start.
constexpr float kHeadlineStart[3] = {400.0f, 170.0f, 0.0f};
constexpr float kCaptionStart[3] = {400.0f, 240.0f, 0.0f};
constexpr float kPanelStart[3] = {400.0f, 370.0f, 0.0f};

int32_t Cut(const ImageCut& cut, int32_t sheet) {
    return sheet < 0 ? -1 : CreateSubImage(cut.x, cut.y, cut.w, cut.h, sheet);
}

}  // namespace

// --- the level-up banner's pictures and start ----------------------------------------

void CEnemyLevelUpDisplay::Load() {
    // A second load lets go of what the first one holds.
    FreeImages();
    const auto& cuts = overlay::kLevelUpCuts;
    sheet = LoadImage(overlay::kLevelUpSheet, 0);
    headline = Cut(cuts[0], sheet);
    caption = Cut(cuts[1], sheet);
    for (int i = 0; i < kPanels; ++i) levelPanels[i] = Cut(cuts[2 + i], sheet);
    bar = Cut(cuts[6], sheet);
    shardImage = LoadImage(kShardPicture, 0);
}

void CEnemyLevelUpDisplay::FreeImages() {
    // The pieces go before the sheet they were cut from.
    overlay::Forget(headline);
    overlay::Forget(caption);
    for (int32_t& panel : levelPanels) overlay::Forget(panel);
    overlay::Forget(bar);
    overlay::Forget(sheet);
    overlay::Forget(shardImage);
    // Shards still in the list hold a copy of the freed handle.
    for (ShardRecord& shard : shards) shard.image = -1;
}

void CEnemyLevelUpDisplay::Reset(int32_t newLevel) {
    shards.clear();
    shards.reserve(kShardCapacity);
    std::copy(std::begin(kHeadlineStart), std::end(kHeadlineStart), headlinePos);
    std::copy(std::begin(kCaptionStart), std::end(kCaptionStart), captionPos);
    std::copy(std::begin(kPanelStart), std::end(kPanelStart), panelPos);
    growScale = echoScale = 0.0f;
    alpha = echoAlpha = pulseAlpha = 255;
    pulseScale = 1.0f;
    frame = 0;
    active = finished = false;
    level = newLevel;
    panelIndex = std::clamp(newLevel - 2, 0, kPanels - 1);
}

// --- the emergency warning --------------------------------------------------------------

void CEmergencyOverlay::Load() {
    FreeImages();
    sheet = LoadImage(overlay::kEmergencySheet, 0);
    stripe = Cut(overlay::kEmergencyCuts[0], sheet);
    band = Cut(overlay::kEmergencyCuts[1], sheet);
}

void CEmergencyOverlay::FreeImages() {
    overlay::Forget(stripe);
    overlay::Forget(band);
    overlay::Forget(sheet);
}

void CEmergencyOverlay::StepPulse(int32_t newPeriod) {
    period = newPeriod;
    // A period of 0 or less has no wave to run: the pulse rests at its middle.
    const double phase = newPeriod > 0 ? static_cast<double>(counter % (newPeriod + 1)) / newPeriod : 0.0;
    pulse = static_cast<int32_t>((std::sin(2.0 * 3.141592653589793 * phase) + 1.0) * 0.5 * 100.0);
    ++counter;
}

void CEmergencyOverlay::Draw() const {
    // The red tint of strength `pulse`, and the caption band growing and
    // fading with it over the band at rest.
    SetBlendMode(BLEND_ALPHA, pulse);
    DrawBox(0, 0, overlay::kScreenW, overlay::kScreenH, GetColorValue(255, 0, 0), 1);
    overlay::DrawCentred(400, 550, pulse / 80.0, 0.0, band);
    SetBlendMode(BLEND_ALPHA, 255);
    overlay::DrawCentred(400, 550, 1.0, 0.0, band);
    // The bottom row runs right and the top row left, 2 pixels a step.
    const int m = counter % 200;
    for (int i = 0; i <= 600; i += 100) {
        overlay::DrawCentred(2 * (m + i) - 400, 580, 1.0, 0.0, stripe);
        overlay::DrawCentred(2 * (i - m), 20, 1.0, 0.0, stripe);
    }
}
