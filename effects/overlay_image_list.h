// Every picture the full-screen overlays load (approach warning and welcome,
// boss explosion, transformation, summon, false warning), with the cells the
// overlays cut from their sheets. Plain data with no platform calls, so the
// sample-data generator can draw a placeholder for each of them.
#pragma once

#include <span>

#include "core/image_table_data.h"

namespace overlay {

constexpr ImageSlot kNoSlot{nullptr, 0};

constexpr ImageEntry PlainOverlay(const char* path) {
    return {ImageLoadKind::Plain, path, 0, 0, 0, 0, nullptr, 0, kNoSlot};
}

// The transformation sheet: three emblems, three bars and six glyphs.
constexpr ImageCut kTransformSheetCuts[] = {
    {0, 0, 512, 171},   {0, 172, 256, 171}, {256, 172, 256, 171},  // emblems
    {0, 340, 512, 30},  {0, 370, 512, 28},  {0, 398, 512, 28},     // bars A, B1, B2
    {0, 427, 48, 64},   {48, 427, 48, 64},  {96, 427, 48, 64},     // glyphs
    {144, 427, 48, 64}, {192, 427, 48, 64}, {240, 427, 48, 64},
};
constexpr const char* kTransformSheet = "data\\boss_effect\\vavoro_effect.png";

// The summon's line sheet: four strips one above the other.
constexpr ImageCut kSummonLineCuts[] = {
    {0, 0, 1024, 256}, {0, 256, 1024, 256}, {0, 512, 1024, 256}, {0, 768, 1024, 256}};
constexpr const char* kSummonLineSheet = "data\\bosssummon\\summon_line.png";

// The stage-4 level-up banner's sheet: headline, caption, the panels of
// levels 2 to 5 and the bar.
constexpr ImageCut kLevelUpCuts[] = {{0, 0, 512, 51},      {0, 52, 512, 103},  {0, 155, 256, 153},
                                     {256, 155, 256, 153}, {0, 308, 256, 153}, {256, 308, 256, 153},
                                     {0, 461, 512, 51}};
constexpr const char* kLevelUpSheet = "data\\stage_background\\stage4bg\\enemylevelup.png";
// The stage-4 emergency sheet: a stripe and the caption band.
constexpr ImageCut kEmergencyCuts[] = {{0, 0, 256, 32}, {0, 32, 512, 32}};
constexpr const char* kEmergencySheet = "data\\stage_background\\stage4bg\\emergency_gr.png";

constexpr ImageEntry kOverlayImages[] = {
    PlainOverlay("data\\graphic\\bg_boss_access.png"),
    PlainOverlay("data\\graphic\\bg_boss_becare.png"),
    PlainOverlay("data\\graphic\\bg_boss_moji01.png"),
    PlainOverlay("data\\graphic\\bg_boss_resonate01.png"),
    PlainOverlay("data\\graphic\\bg_boss_resonate02.png"),
    PlainOverlay("data\\graphic\\bg_boss_ring01.png"),
    PlainOverlay("data\\graphic\\bg_boss_ring02.png"),
    PlainOverlay("data\\graphic\\bg_boss_ring03.png"),
    PlainOverlay("data\\graphic\\bg_boss_ring04.png"),
    PlainOverlay("data\\graphic\\bg_boss01.png"),
    PlainOverlay("data\\graphic\\bg_boss02.png"),
    PlainOverlay("data\\graphic\\bg_boss03.png"),
    PlainOverlay("data\\graphic\\bg_boss04.png"),
    PlainOverlay("data\\graphic\\bg_welcome_before.png"),
    PlainOverlay("data\\boss_effect\\boss_explosion01.png"),
    PlainOverlay("data\\boss_effect\\boss_explosion02.png"),
    PlainOverlay("data\\boss_effect\\boss_explosion03.png"),
    PlainOverlay("data\\boss_effect\\boss_explosion04.png"),
    PlainOverlay("data\\boss_effect\\boss_explosion05.png"),
    PlainOverlay(kTransformSheet),
    {ImageLoadKind::Cuts, kTransformSheet, 0, 0, 0, 0, kTransformSheetCuts,
     int(std::size(kTransformSheetCuts)), kNoSlot},
    PlainOverlay("data\\continue_effect\\continue_noise.png"),
    PlainOverlay("data\\graphic\\bloom.png"),
    PlainOverlay("data\\graphic\\killerinstinct.png"),
    PlainOverlay("data\\bosssummon\\summon_bg01.png"),
    PlainOverlay("data\\bosssummon\\summon_bg02.png"),
    PlainOverlay("data\\bosssummon\\summon_bg03.png"),
    PlainOverlay("data\\bosssummon\\summon_ring01.png"),
    PlainOverlay("data\\bosssummon\\summon_ring02.png"),
    PlainOverlay(kSummonLineSheet),
    {ImageLoadKind::Cuts, kSummonLineSheet, 0, 0, 0, 0, kSummonLineCuts,
     int(std::size(kSummonLineCuts)), kNoSlot},
    PlainOverlay("data\\bosssummon\\summon_message.png"),
    PlainOverlay("data\\bosssummon\\summon_ms_go.png"),
    PlainOverlay("data\\bosssummon\\summon_ms_ready.png"),
    PlainOverlay("data\\bosssummon\\summon_line_vertical.png"),
    PlainOverlay("data\\bosssummon\\summon_charactor.png"),
    PlainOverlay("data\\falsewarning\\electronpattern.png"),
    PlainOverlay("data\\falsewarning\\wave.png"),
    PlainOverlay("data\\falsewarning\\f_warining.png"),
    PlainOverlay(kLevelUpSheet),
    {ImageLoadKind::Cuts, kLevelUpSheet, 0, 0, 0, 0, kLevelUpCuts, int(std::size(kLevelUpCuts)), kNoSlot},
    PlainOverlay("data\\stage_background\\stage4bg\\4boss_particle_2.png"),
    PlainOverlay(kEmergencySheet),
    {ImageLoadKind::Cuts, kEmergencySheet, 0, 0, 0, 0, kEmergencyCuts, int(std::size(kEmergencyCuts)), kNoSlot},
};

inline std::span<const ImageEntry> OverlayImages() { return kOverlayImages; }

}  // namespace overlay
