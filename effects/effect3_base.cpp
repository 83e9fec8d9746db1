/*
 * Runs the third pool's full-screen sequences, each CEffect3Base choosing its behaviour by kind.
 * The constructor fixes lifetimes and starts overlays or music; Update steps the matching overlay
 * or sequence method and then ages; Draw paints by kind with the frame as its clock. Summon and
 * the transformation hold the world still by setting the freeze flag on their updates, and the
 * transformation hands over to the second-form boss before it ends. The ending runs its own
 * timeline up to the stage clear and closes itself once the clear scene is reached.
 */
#include "effects/effect3_base.h"

#include <algorithm>
#include <cstdio>

#include "bosses/c2_bossplus.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/sound_volume.h"
#include "effects/particles.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "player/player.h"

namespace {

constexpr float kDegree = 3.1415927f / 180.0f;

// Sound effects of the sequences.
constexpr int kSeSummon = 26;      // "music/se/bosssummon.wav"
constexpr int kSeWhiteNoise = 46;  // "music/se/whitenoise.wav"
constexpr int kSeSwitchOff = 47;   // "music/se/switchoff.wav"
constexpr int kSeResonate = 48;    // "music/se/resonate.wav"
constexpr int kSeResonation = 49;  // "music/se/RESONATION.wav"
constexpr int kSePisi = 50;        // "music/se/pisi.wav"
constexpr int kSeGlass = 51;       // "music/se/glass.wav"
constexpr int kSeWarning2 = 53;    // "music/se/warning2.wav"

constexpr int kSecondFormTrack = 10;  // "music/bgm/plateno_remix.ogg"
constexpr int32_t kBulletClearFrame = 5;
constexpr int32_t kTransformHandOver = 100;  // frames before the end
constexpr int32_t kEndingClearFrame = 660;

// Dereferences the global game system without a check.
CGameSystem& Game() { return *g_pGameSystem; }

// Only ORs the flag in; nothing here clears it.
void Freeze() { Game().worldFlags |= world_flags::kFreeze; }

// A glow of the glass shards, skipped when the particle pool is full.
void Shard(int32_t kind, float speed, int32_t lifetime) {
    // Shards start anywhere from 100 pixels in across a 600-pixel band, in any whole-degree
    // direction.
    const float x = static_cast<float>(GetRandom(600) + 100);
    const float y = static_cast<float>(GetRandom(600));
    const float angle = static_cast<float>(GetRandom(360)) * kDegree;
    new CParticle(kind, x, y, speed, angle, lifetime);
}

// The noise's flicker is drawn anew every drawn frame. It draws from a
// stream of its own so that whether a frame is drawn (frame skip, headless
// runs) never moves the game's random numbers.
bool NoiseFlickerForward() {
    // A fixed seed with a linear congruential step. The upper bits taken mod 301 give true for 150
    // of the 301 residues.
    static uint32_t state = 0x2545F491u;
    state = state * 1664525u + 1013904223u;
    return (state >> 16) % 301 > 150;
}

// Covers the whole 800 × 600 screen additively; the caller resets the blend mode.
void WhiteBox(int alpha) {
    SetBlendMode(BLEND_ADD, alpha);
    DrawBox(0, 0, 800, 600, GetColorValue(255, 255, 255), 1);
}

}  // namespace

void SetStageCleared() {
    // Resetting the tally counter makes the clear tally start from zero.
    Game().stageCleared = 1;
    Game().clearTallyCounter = 0;
}

void ClearEnemyBulletsOnce() {
    // Marks every object in the enemy bullet pool as not alive in one pass.
    CIter it(&Game().Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) o->SetAlive(0);
}

void SetSequenceText(int size) {
    CBitmapFont& font = Game().font;
    // Sheet 0 in wide mode at the given size, set before each piece of sequence text.
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(size);
}

CEffect3Base::CEffect3Base(int32_t kind, float x, float y, float angle, int32_t lifetime, int32_t value)
    : CTaskFamily(x, y, angle), lifetime(lifetime), kind(kind), value(value) {
    CGameSystem& game = Game();
    // The listed kinds get fixed lifetimes and ignore the one passed in; other kinds, such as the
    // clear ring, player explosion and rank display, keep it.
    switch (kind) {
        case kGlassShatter: this->lifetime = 60; break;
        case kSummon:
            game.bossSummonOverlay.Reset();
            this->lifetime = 120;
            game.bgm.Pause();
            game.se.Play(kSeSummon);
            break;
        case kTransformation:
            game.bossTransformOverlay.Reset();
            this->lifetime = 360;
            game.bgm.Stop();
            break;
        case kFalseWarning:
            this->lifetime = 200;
            game.falseWarningOverlay.Reset();
            break;
        case kEnding: this->lifetime = 9999; break;
        default: break;
    }
}

CEffect3Base::~CEffect3Base() {
    // Only an ending with recipe_ set stops the white noise, and only while the game system exists
    // and the noise is still sounding.
    if (!recipe_ || kind != kEnding || !g_pGameSystem) return;
    const int noise = Game().se.Handle(kSeWhiteNoise);
    if (IsSoundPlaying(noise) == 1) StopSound(noise);
}

bool CEffect3Base::Age() {
    ++frame;
    if (frame < lifetime) return true;
    // When its 120 frames run out, the summon resumes the music it paused, again only with recipe_
    // set.
    if (recipe_ && kind == kSummon) Game().bgm.Resume(0);
    return false;
}

bool CEffect3Base::Update() {
    switch (kind) {
        case kGlassShatter: UpdateGlassShatter(); break;
        case kSummon:
            Game().bossSummonOverlay.Update();
            // Freezing on each update keeps the world still for all 120 frames of the summon.
            Freeze();
            break;
        case kTransformation: UpdateTransformation(); break;
        case kFalseWarning:
            Game().falseWarningOverlay.Update();
            // Plays on frames 0, 50, 100 and 150 of the 200.
            if (frame % 50 == 0) Game().se.Play(kSeWarning2);
            break;
        case kEnding:
            // The ending closes itself without aging; its 9999-frame lifetime is only a ceiling.
            if (!UpdateEnding()) return false;
            break;
        default: break;
    }
    // The check runs before Age counts the frame, so the bullets clear on the sixth update.
    if ((kind == kClearRing || kind == kTransformation) && frame == kBulletClearFrame) ClearEnemyBulletsOnce();
    return Age();
}

void CEffect3Base::UpdateGlassShatter() {
    if (frame == 0) {
        // Frame 0 throws 30 shards; frame 55, while the screen is white, resets the stage phase.
        for (int i = 0; i < 30; ++i) Shard(3000 + GetRandom(3), static_cast<float>(GetRandom(2) + 1), 90);
        Game().se.Play(kSePisi);
    } else if (frame == 55) {
        Game().stagePhase = 0;
        Game().se.Play(kSeGlass);
        // 400 shards: half of mixed kinds, and half of kind 3000 at speed 1 lasting 150 frames.
        for (int i = 0; i < 200; ++i) {
            Shard(3000 + GetRandom(3), static_cast<float>(GetRandom(2) + 1), 90);
            Shard(3000, 1.0f, 150);
        }
    }
}

void CEffect3Base::UpdateTransformation() {
    CGameSystem& game = Game();
    // With a 360-frame life, this plays on frames 250, 290 and 330.
    if (frame >= 250 && frame % 40 == 10) {
        game.se.Play(kSeResonate);
        game.se.Play(kSeResonation);
    }
    game.bossTransformOverlay.Update();
    // 360 − 100 puts the hand-over at frame 260, and the world stays frozen through frame 259.
    const int32_t handOver = lifetime - kTransformHandOver;
    if (frame < handOver) Freeze();
    if (frame == handOver) {
        // Play stops whatever track is current first.
        game.bgm.Play(kSecondFormTrack, 1);
        // The second form's beat layers start from their first cue.
        game.stage2BossPlusBackground.Reset();
        game.stagePhase = 2;
        // The phase start is taken from the frame counter so the second form's timing counts from
        // here.
        game.phaseStartFrame = game.fps.frameCount;
        // The second form; with no boss node free nothing else would ever
        // end the stage, so it counts as cleared at once.
        if (!new C2Bossplus) SetStageCleared();
    }
}

bool CEffect3Base::UpdateEnding() {
    CGameSystem& game = Game();
    // Set back to 3 on every update, so the ship stays invulnerable throughout the ending.
    if (game.player) game.player->invulnerableFrames = 3;
    if (frame == 0) game.bgm.Stop();
    // Eleven plays on frames 0 to 250, while the volume climbs to 30 percent by frame 300 (15 at
    // frame 150).
    if (frame % 25 == 0 && frame < 260) game.se.Play(kSeWhiteNoise);
    if (frame <= 300) SetSoundVolumePercent(game.se.Handle(kSeWhiteNoise), frame * 30 / 300);
    // The switch-off sound comes as DrawEnding starts blacking out the screen.
    if (frame == 300) game.se.Play(kSeSwitchOff);
    if (frame == kEndingClearFrame) SetStageCleared();
    // The tally has nothing to show after the ending: it is sent straight into
    // its leaving fade, already at its end, and the sequence gives way.
    if (frame >= kEndingClearFrame && game.sceneNo == SCENE_STAGE_CLEAR) {
        game.sceneFlags = 1;
        game.sceneCounter = 256;
        return false;
    }
    return true;
}

void CEffect3Base::Draw(float viewOffset) {
    ImageHandles& images = Game().images;
    switch (kind) {
        case kClearRing:
            SetBlendMode(BLEND_ADD, 255);
            // The ring grows by a sixth of scale a frame, reaching 5.0 at frame 30.
            DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), frame / 6.0, 0.0, images.bakuhatsuRing, 1);
            SetBlendMode(BLEND_NONE, 255);
            break;
        case kPlayerExplosion:
            // Sixteen cels in a loop, growing by 0.02 scale a frame.
            DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0 + 0.02 * frame, 0.0,
                             images.plExplode[frame % 16], 1);
            break;
        case kGlassShatter: DrawGlassShatter(viewOffset); break;
        case kSummon: Game().bossSummonOverlay.Draw(); break;
        case kTransformation: Game().bossTransformOverlay.Draw(); break;
        case kFalseWarning: Game().falseWarningOverlay.Draw(); break;
        case kRankDisplay: {
            SetSequenceText(0);
            // Fades in over the first ten frames; between the fades, the blend mode is left as it
            // was.
            if (frame < 10) {
                SetBlendMode(BLEND_ALPHA, frame * 255 / 10);
            } else if (frame > lifetime - 10 && lifetime > 0) {
                // The fade-out divides by the whole lifetime: it starts low.
                SetBlendMode(BLEND_ALPHA, (lifetime - frame) * 255 / lifetime);
            }
            Game().font.DrawBitmapText(300, 250, "Rank");
            Game().font.DrawBitmapInt(330, 350, value);
            SetBlendMode(BLEND_NONE, 255);
            break;
        }
        case kEnding: DrawEnding(); break;
        default: break;
    }
}

void CEffect3Base::DrawGlassShatter(float viewOffset) {
    // The crack stays for 40 frames, centred at x 400 plus the view offset.
    if (frame < 40) {
        DrawImageRotated(TruncToInt32(400.0f + viewOffset), 300, 1.0, 0.0, Game().images.hibi, 1);
    }
    // The flash fades out over 20 frames (127 at frame 10). From frame 40 white returns and is
    // full by frame 45 (102 at frame 42).
    if (frame < 20) WhiteBox(static_cast<int>((1.0f - frame / 20.0f) * 255.0f));
    if (frame >= 40) WhiteBox(static_cast<int>(std::min((frame - 40) / 5.0f, 1.0f) * 255.0f));
    SetBlendMode(BLEND_NONE, 255);
}

void CEffect3Base::DrawEnding() {
    ImageHandles& images = Game().images;
    CBitmapFont& font = Game().font;
    // From frame 300, everything under the noise is blacked out.
    if (frame >= 300) DrawBox(0, 0, 800, 600, GetColorValue(0, 0, 0), 1);
    if (frame < 330) {
        // Offsets the texture by frame / 20 in texture coordinates, with a sign that flickers on
        // each drawn frame: ±5 at frame 100.
        const float s = NoiseFlickerForward() ? 1.0f : -1.0f;
        const float d = frame / 20.0f * s;
        // On every other pair of frames the strip's rows swap, flipping the noise vertically.
        const bool flip = (frame / 2) % 2 == 1;
        Vertex2D v[4];
        for (int i = 0; i < 4; ++i) {
            const int c = i % 2;
            const int r = flip ? 1 - i / 2 : i / 2;
            v[i].x = static_cast<float>(c * 800);
            v[i].y = static_cast<float>(r * 600);
            v[i].z = 0.0f;
            v[i].rhw = 1.0f;
            v[i].color = ColorBytes{255, 255, 255, 255};
            // The texture repeats 1.5625 times across the screen and 1.171875 times down, plus the
            // offset.
            v[i].u = c * 1.5625f + d;
            v[i].v = (i / 2) * 1.171875f + d;
        }
        // The noise fades in over 180 frames, reaching about 127 at frame 90.
        SetBlendMode(BLEND_ALPHA, static_cast<int>(std::min(frame / 180.0f, 1.0f) * 255.0f));
        DrawPrimitive2D(v, 4, PRIM_TRIANGLE_STRIP, images.continueNoise, 1);
    }
    if (frame >= 300 && frame < 330) {
        // Frames 300 to 329 fade in the light at 15 times scale, reaching 127 at frame 315.
        SetBlendMode(BLEND_ALPHA, (frame - 300) * 255 / 30);
        DrawImageRotated(400, 300, 15.0, 0.0, images.luce, 1);
    }
    if (frame >= 320 && frame <= 340) {
        // c runs from 0 to 7680 over 20 frames, so the light widens while its height closes to
        // zero at frame 340. At frame 330, c is 3840 and the band is still 7680 tall.
        const int c = (frame - 320) * 7680 / 20;
        DrawImageStretched(400 - 7680 - c, 300 - 7680 + c, 400 + 7680 + c, 300 + 7680 - c, images.luce, 1);
    }
    auto words = [&](float fade) {
        SetBlendMode(BLEND_ALPHA, static_cast<int>(fade * 255.0f));
        SetSequenceText(0);
        font.DrawBitmapText(250, 200, "To Be");
        font.DrawBitmapText(180, 300, "Continued");
    };
    // The words fade in over frames 340 to 420, hold until 630 and fade out by 660, the frame that
    // clears the stage.
    if (frame >= 340 && frame <= 630) words(frame < 420 ? (frame - 340) / 80.0f : 1.0f);
    if (frame >= 630 && frame <= 660) words(1.0f - (frame - 630) / 30.0f);
    SetBlendMode(BLEND_NONE, 255);
}
