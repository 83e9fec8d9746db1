// The sound effects of the player side, by their index in the sound-effect
// table.
#pragma once

namespace se_ids {
constexpr int kShipExplosion = 1;    // "music/se/jikiexplod1.wav"
constexpr int kShieldHit = 2;        // "music/se/shieldhit.wav"
constexpr int kShieldRelease = 3;    // "music/se/shieldrel.wav"
constexpr int kShieldOff = 4;        // "music/se/shieldoff.wav"
constexpr int kShieldOn = 5;         // "music/se/shieldon.wav"
constexpr int kDecoy = 6;            // "music/se/decoy.wav"
constexpr int kHyperShot = 7;        // "music/se/hypershot.wav"
constexpr int kWarp3 = 8;            // "music/se/warp3.wav": the scissor blades
constexpr int kGauge = 9;            // "music/se/gauge.wav"
constexpr int kHoming = 10;          // "music/se/homing2.wav"
constexpr int kCannotUse = 13;       // "music/se/cannotuse.wav"
constexpr int kShieldRecovered = 14; // "music/se/shield_recovered.wav"
constexpr int kSlash = 15;           // "music/se/slash.wav"
constexpr int kBombFlash = 16;       // "music/se/bomb_flash.wav"
constexpr int kBomb = 17;            // "music/se/bomb01.wav"
constexpr int kBit = 19;             // "music/se/bit_01.wav": the a.seed bits go out
constexpr int kBitLaser = 20;        // "music/se/beam_02.wav"
constexpr int kBitSlash = 21;        // "music/se/blade_02.wav"
constexpr int kRejector = 22;        // "music/se/hyper.wav"
constexpr int kMissile = 23;         // "music/se/p_missile.wav"
constexpr int kPrognosis = 24;       // "music/se/predictfield.wav"
constexpr int kDecoyBomb = 27;       // "music/se/decoy_bomb.wav"
constexpr int kGunShot = 29;         // "music/se/gunshot.wav"
constexpr int kSuperBeam = 54;       // "music/se/superbeam.wav": the cannon fires
}  // namespace se_ids
