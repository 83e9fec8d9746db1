// The option block: sixteen int32 fields kept in the game object, read from
// and written to "acconfig.cfg" in the working directory.
#pragma once

#include <cstdint>

// Field numbers of the option block.
namespace cfg {
enum Field : int {
    kBgmVolume = 0,       // music volume percent ("BGM_Volume")
    kSeVolume = 1,        // effect volume percent ("SE_Volume")
    kFrameSkip = 2,       // draw only frames whose counter is a multiple of this; at least 1
    kFullScreen = 3,      // 1 full screen, any other value a window
    kBackgroundLevel = 4, // 0 everything .. 3 no background
    kParticles = 5,       // particle switch
    kShieldButton = 6,    // "ShieldButton": 0 Switch, 1 Push_on, 2 push_off
    kNoMiss = 7,          // 1: a hit that would be a miss counts none
    kDebugDisplay = 8,    // 1: the HUD shows the frame counter and pool counts
    kItemAlpha = 9,       // opacity of the score items, 0..255
    kShieldStart = 10,    // "Shield_Start": 1 the shield starts open
    kGaugeCheat = 11,     // 1: 77 gauge points a frame, tally score divided by 100
    kAutoSlow = 12,       // 1: shot held 60 frames counts as slow
    kBossOnly = 13,       // 1: the stage loader reads the "_boss" stage files
    kAutoContinue = 14,   // "Autocontinue": 0 ask, 1 continue, 2 restart
    kScorePosting = 15,   // 1: the score-posting prompt follows name entry
    kFieldCount = 16,
};
}  // namespace cfg

struct CGameConfig {
    // The built-in defaults.
    CGameConfig();
    int32_t field[cfg::kFieldCount];
};
static_assert(sizeof(CGameConfig) == 64);

inline constexpr const char* kConfigFileName = "acconfig.cfg";
inline constexpr int kConfigFileSize = 17;

// -1 when "acconfig.cfg" cannot be opened (the block unchanged); otherwise
// the block takes the file's values, missing bytes counting as 0 (the frame
// skip as 1), and 0 is returned.
int ReadConfigFile(CGameConfig* block);
// -1 when the file cannot be written (the old file then stays whole), else 0.
int WriteConfigFile(const CGameConfig* block);
