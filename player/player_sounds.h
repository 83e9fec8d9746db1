// The sound effects of the player side, by their index in the sound-effect
// table.
#pragma once

namespace se_ids {
constexpr int kShipExplosion = 1;    // "music/se/jikiexplod1.wav"
constexpr int kShieldHit = 2;        // "music/se/shieldhit.wav"
constexpr int kShieldRelease = 3;    // "music/se/shieldrel.wav"
constexpr int kShieldOff = 4;        // "music/se/shieldoff.wav"
constexpr int kShieldOn = 5;         // "music/se/shieldon.wav"
constexpr int kHyperShot = 7;        // "music/se/hypershot.wav"
constexpr int kGauge = 9;            // "music/se/gauge.wav"
constexpr int kShieldRecovered = 14; // "music/se/shield_recovered.wav"
constexpr int kGunShot = 29;         // "music/se/gunshot.wav"
}  // namespace se_ids
