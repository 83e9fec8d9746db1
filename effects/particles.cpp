/*
 * Defines the particle kinds. Each Update moves the particle by its velocity and ages it, and most
 * end early once the particle option is switched off. Each Draw sets its own blend mode and ends
 * on BlendOff, and tinted ones also reset the brightness to white. The kind field selects the
 * picture within a class. CShotFadeout turns a removed bullet into a shrinking fade.
 * CPBulletAbsorb eases toward a wing of the player, and CParticle_St4 falls and later homes on the
 * player.
 */
#include "effects/particles.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/bullet_base.h"

namespace {

constexpr double kQuarterTurn = 1.570796251296997;
constexpr float kDegree = 3.1415927f / 180.0f;

// The animated glows of kinds 3000 to 3003: where their cells start among the
// particle sheet's cuts and how many there are.
struct GlowCells {
    int32_t kind;
    int first;
    int count;
};
// The cells of different kinds overlap nothing: kind 3000 uses cells 0–15, 3002 uses 16–20, 3001
// uses 21–25 and 3003 uses 26–30.
constexpr GlowCells kGlowCells[] = {{3000, 0, 16}, {3001, 21, 5}, {3002, 16, 5}, {3003, 26, 5}};

const GlowCells* FindGlow(int32_t kind) {
    for (const GlowCells& g : kGlowCells) {
        if (g.kind == kind) return &g;
    }
    return nullptr;
}

ImageHandles& Images() { return g_pGameSystem->images; }

// Ends a blend the way the particles do.
void BlendOff(int param = 0) { SetBlendMode(BLEND_NONE, param); }

CPlayer* CurrentPlayer() { return g_pGameSystem ? g_pGameSystem->player : nullptr; }

}  // namespace

// --- CParticle ---------------------------------------------------------------------

CParticle::CParticle(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime)
    : CParticleBase(kind, x, y, angle), vx(CosF(angle) * speed), vy(SinF(angle) * speed) {
    this->lifetime = lifetime;
    // The random phase makes particles spawned together show different cells. Kind 3000 picks from
    // 16 phases, kinds 3001 to 3003 from 5, and others have none.
    phase = kind == 3000 ? GetRandom(16) : (kind >= 3001 && kind <= 3003 ? GetRandom(5) : 0);
    flip = GetRandom(10) % 2 == 0;
}

bool CParticle::Update() {
    ++frame;
    x += vx;
    y += vy;
    // Switching particles off ends live ones too, not only their drawing.
    return frame < lifetime && !ParticlesOff();
}

void CParticle::Draw(float viewOffset) {
    // A lifetime of zero or less is skipped because the fade and scale divide by it.
    if (ParticlesOff() || lifetime <= 0) return;
    SetBlendMode(BLEND_ALPHA, ParticleFade(frame, lifetime));
    const float left = x + viewOffset;
    const float life = static_cast<float>(lifetime);
    if (kind == 3005 || kind == 3006 || kind == 3007) {
        // Wreckage of the stage-3 core: a broken arm (the left one mirrored)
        // or the cap, with the scenery's own pictures.
        const CStage3Scenery& scenery = g_pGameSystem->stage3Scenery;
        const int image = kind == 3007 ? scenery.coreCapImage[0] : scenery.coreArmImage[0];
        DrawImageRotated(TruncToInt32(left), TruncToInt32(y), 1.0, 0.0, image, 1, kind == 3006 ? 1 : 0);
    } else if (const GlowCells* glow = FindGlow(kind)) {
        // The cell advances every two frames from the random phase. Kind 3001 with phase 3 at
        // frame 6 gives (3 + 3) % 5 = 1, which is particle[22].
        const int c = (frame / 2 + phase) % glow->count;
        // Flipped particles run the cells forward and shrink from 1.5 to 0.5. The others run them
        // backward and shrink from 1.0 to 0.
        if (flip) {
            DrawImageRotatedF(left, y, 1.5 - frame / life, 0.0, Images().particle[glow->first + c], 1);
        } else {
            DrawImageRotatedF(left, y, 1.0 - frame / life, 0.0, Images().particle[glow->first + glow->count - 1 - c],
                              1);
        }
    }
    BlendOff();
}

// --- CParticleA --------------------------------------------------------------------

CParticleA::CParticleA(int32_t kind, int32_t lifetime, float x, float y, float speed, float angle, float change)
    : CParticle(kind, x, y, speed, angle, lifetime),
      ax(CosF(angle) * change),
      ay(SinF(angle) * change),
      speed(speed),
      change(change) {}

bool CParticleA::Update() {
    ++frame;
    // The scalar speed only tracks when to stop; the velocity changes along the starting angle.
    // With a speed of 20 and a change of −0.1, the first update leaves the particle moving at
    // 19.9. Once the speed is no longer positive, the velocity stays as it is.
    if (speed > 0.0f) {
        speed += change;
        vx += ax;
        vy += ay;
    }
    x += vx;
    y += vy;
    return frame < lifetime && !ParticlesOff();
}

// --- CParticleAdd ------------------------------------------------------------------

void CParticleAdd::Draw(float viewOffset) {
    if (ParticlesOff()) return;
    SetBlendMode(BLEND_ADD, ParticleFade(frame, lifetime));
    // Kind 3008 draws at full size; every other kind draws at double size.
    DrawImageRotatedF(x + viewOffset, y, kind == 3008 ? 1.0 : 2.0, 0.0, Images().elimShotParticle, 1);
    BlendOff();
}

// --- CParticle2 --------------------------------------------------------------------

CParticle2::CParticle2(int32_t kind, float x, float y, float speed, float angle, int32_t lifetime, uint8_t red,
                       uint8_t green)
    : CParticleBase(kind, x, y, angle), vx(CosF(angle) * speed), vy(SinF(angle) * speed), red(red), green(green) {
    this->lifetime = lifetime;
}

bool CParticle2::Update() {
    ++frame;
    x += vx;
    y += vy;
    return frame < lifetime && !ParticlesOff();
}

void CParticle2::Draw(float viewOffset) {
    if (ParticlesOff() || lifetime <= 0) return;
    SetBlendMode(BLEND_ALPHA, ParticleFade(frame, lifetime));
    // Only kinds 4 and 33 have a picture. Other kinds still set and reset the blend and brightness
    // but draw nothing.
    SetDrawBrightness(red, green, blue);
    const double turn = angle - kQuarterTurn;
    if (kind == 4) {
        DrawImageRotatedPivotF(x + viewOffset, y, 8.0f, 8.0f, 1.0, turn, Images().particleMore[8], 1);
    } else if (kind == 33) {
        DrawImageRotatedF(x + viewOffset, y, 1.0, turn, Images().absorbParticle[1], 1);
    }
    BlendOff();
    // The brightness is restored to white so that later draws are not tinted.
    SetDrawBrightness(255, 255, 255);
}

// --- CStick ------------------------------------------------------------------------

CStick::CStick(float x, float y, float speed, float angle, float spin, uint8_t forward)
    : CParticleBase(kKind, x, y, angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      spin(spin),
      forward(forward) {
    lifetime = kLifetime;
}

bool CStick::Update() {
    ++frame;
    x += vx;
    y += vy;
    // A forward value of 1 spins one way, and any other value spins the other way.
    angle += forward == 1 ? spin : -spin;
    return frame < lifetime && !ParticlesOff();
}

void CStick::Draw(float viewOffset) {
    if (ParticlesOff()) return;
    // The alpha starts at 160 rather than 255 and falls linearly to 0.
    SetBlendMode(BLEND_ALPHA, static_cast<int>((1.0f - static_cast<float>(frame) / lifetime) * 160.0f));
    DrawImageRotatedPivotF(x + viewOffset, y, 16.0f, 16.0f, 1.0, angle - kQuarterTurn, Images().particleMore[0], 1);
    BlendOff();
}

// --- CSmoke ------------------------------------------------------------------------

CSmoke::CSmoke(float worldX, float worldY, float speed, float angle)
    : CParticleBase(0, worldX, worldY, angle),
      worldX(worldX),
      worldY(worldY),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed) {
    lifetime = kLifetime;
    float cx, cy;
    GetStage3Camera(&cx, &cy);
    // The smoke keeps world coordinates and turns them into screen coordinates through the stage-3
    // camera. With the camera at (500, 300), world point (520, 310) lands at screen (420, 310).
    x = static_cast<float>(TruncToInt32(worldX)) - (cx - 400.0f);
    y = static_cast<float>(TruncToInt32(worldY)) - (cy - 300.0f);
}

bool CSmoke::Update() {
    ++frame;
    worldX += vx;
    worldY += vy;
    float cx, cy;
    GetStage3Camera(&cx, &cy);
    x = static_cast<float>(TruncToInt32(worldX)) - (cx - 400.0f);
    y = static_cast<float>(TruncToInt32(worldY)) - (cy - 300.0f);
    return frame < lifetime && !ParticlesOff();
}

void CSmoke::Draw(float viewOffset) {
    SetBlendMode(BLEND_ALPHA, ParticleFade(frame, lifetime));
    // The smoke grows from nothing toward full size while it fades out.
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), static_cast<double>(frame) / lifetime, 0.0,
                     Images().smoke, 1);
    BlendOff();
}

// --- CShotFadeout ------------------------------------------------------------------

namespace {

// Where a removed bullet's sprite lies: cell a of colour group g is
// bullet[g × 28 + first + a] on the bullet sheet.
struct FadeSprite {
    int32_t kind;
    int first;       // first cell of the type within a colour row
    int animFrames;  // cells cycled every 3 frames; 1 for a still cell
    int fixedCell;   // the still cell's offset
    float pivotX, pivotY;
};
constexpr int kSheetCellsPerColour = 28;
constexpr int kSheetColours = 2;
// The picture index is colour × 28 + first + cell. Kind 2 in colour 1 at frame 7 uses cell 7 / 3 %
// 4 = 2, which is bullet[38].
constexpr FadeSprite kFadeSprites[] = {
    {1, 24, 3, 0, 12.0f, 12.0f},   {2, 8, 4, 0, 24.0f, 24.0f},   {3, 15, 1, 0, 12.0f, 12.0f},
    {4, 12, 1, 0, 12.0f, 12.0f},   {1001, 0, 3, 0, 12.0f, 24.0f}, {1002, 4, 4, 0, 6.0f, 24.0f},
    {1003, 18, 1, 0, 6.0f, 12.0f}, {1004, 18, 1, 1, 6.0f, 12.0f},
};
constexpr float kOrbPivot = 80.0f;
constexpr int kOrbCells = 3;

}  // namespace

CShotFadeout::CShotFadeout(int32_t kind, int32_t image, float x, float y, float angle, float speed)
    : CParticleBase(kind, x, y, angle), vx(CosF(angle) * speed), vy(SinF(angle) * speed), image(image) {
    lifetime = kLifetime;
}

CShotFadeout* CShotFadeout::FromBullet(CBulletBase* bullet) {
    // The bullet's type becomes the kind and its colour becomes the image, so both index the
    // sprite tables in Draw.
    auto* fade = new CShotFadeout(bullet->type, bullet->color, bullet->GetX(), bullet->GetY(), bullet->GetAngle(),
                                  bullet->speed);
    if (fade) fade->lifetime = kFromBulletLifetime;
    return fade;
}

bool CShotFadeout::Update() {
    ++frame;
    x += vx;
    y += vy;
    // A negative kind ends after its first update.
    return frame < lifetime && kind >= 0;
}

void CShotFadeout::Draw(float viewOffset) {
    if (lifetime <= 0) return;
    const float t = static_cast<float>(frame) / static_cast<float>(lifetime);
    // Over the lifetime, the strength falls from 255 to 0 and the scale from 1.0 to 0.3. Halfway
    // through, the strength is 128 and the scale 0.65.
    const int param = 255 - static_cast<int>(t * 255.0f);
    const double scale = 1.0 - 0.7 * t;
    const double turn = angle - kQuarterTurn;
    const float left = x + viewOffset;
    int picture = -1;
    float pivotX = 0.0f, pivotY = 0.0f;
    bool centred = false;
    if (kind == 0) {
        picture = Images().particleMore[6];
        pivotX = pivotY = 32.0f;
    } else if (kind == 5 || kind == 6) {
        // Kinds 5 and 6 each take three cycling cells of bullet2, kind 6 starting at cell 3.
        picture = Images().bullet2[(kind - 5) * kOrbCells + frame / 3 % kOrbCells];
        pivotX = pivotY = kOrbPivot;
    } else if (kind == 1005) {
        // Only images 0 and 1 have a beam picture, drawn about its centre instead of a pivot.
        if (image >= 0 && image < 2) picture = Images().bulletBeam[image];
        centred = true;
    } else {
        for (const FadeSprite& s : kFadeSprites) {
            if (s.kind != kind) continue;
            // A colour outside the sheet's rows has no sprite.
            if (image < 0 || image >= kSheetColours) break;
            const int a = s.animFrames > 1 ? frame / 3 % s.animFrames : s.fixedCell;
            picture = Images().bullet[image * kSheetCellsPerColour + s.first + a];
            pivotX = s.pivotX;
            pivotY = s.pivotY;
        }
    }
    if (picture == -1) return;  // a kind outside the table draws nothing
    // Each picture is drawn twice at the same strength, once blended and once added on top.
    for (int mode : {BLEND_ALPHA, BLEND_ADD}) {
        SetBlendMode(mode, param);
        if (centred) {
            DrawImageRotatedF(left, y, scale, turn, picture, 1);
        } else {
            DrawImageRotatedPivotF(left, y, pivotX, pivotY, scale, turn, picture, 1);
        }
    }
    BlendOff(255);
}

// --- CPBulletAbsorb ----------------------------------------------------------------

CPBulletAbsorb::CPBulletAbsorb(float x, float y, uint8_t side)
    : CParticleBase(kKind, x, y, 0.0f),
      side(side),
      offsetX(static_cast<float>(GetRandom(50) - 25)),
      offsetY(static_cast<float>(GetRandom(50) - 25)) {
    lifetime = kLifetime;
    if (CPlayer* player = CurrentPlayer()) {
        // The first step is sized to cover the whole distance to the wing in kLifetime frames. A
        // side of 1 picks one wing, and any other value picks the other.
        vx = (player->GetWingX(side == 1) + offsetX - x) / kLifetime;
        vy = (player->GetWingY(side == 1) + offsetY - y) / kLifetime;
    }
}

bool CPBulletAbsorb::Update() {
    if (CPlayer* player = CurrentPlayer()) {
        // From then on, each frame covers an eighth of the remaining distance, so the particle
        // slows as it closes in. 80 pixels away gives a step of 10, and 70 gives 8.75.
        vx = (player->GetWingX(side == 1) + offsetX - x) * 0.125f;
        vy = (player->GetWingY(side == 1) + offsetY - y) * 0.125f;
    }
    ++frame;
    x += vx;
    y += vy;
    return frame < lifetime;
}

void CPBulletAbsorb::Draw(float viewOffset) {
    // The alpha falls from 160 to 0 and the scale from 1 to 0 over the lifetime.
    SetBlendMode(BLEND_ALPHA, (lifetime - frame) * 160 / lifetime);
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), static_cast<double>(lifetime - frame) / lifetime,
                     0.0, Images().absorbParticle[0], 1);
    BlendOff(255);
}

// --- CParticle_St4 -----------------------------------------------------------------

CParticle_St4::CParticle_St4(float x, float y, int32_t lifetime, float speed, float angle, int32_t homingFrame)
    : CParticleBase(kKind, x, y, angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      speed(speed),
      homingFrame(homingFrame) {
    this->lifetime = lifetime;
}

bool CParticle_St4::Update() {
    CPlayer* player = CurrentPlayer();
    // Before homingFrame, or when homingFrame is 0 or there is no player, the particle falls by
    // fall each frame.
    if (homingFrame > 0 && frame >= homingFrame && player) {
        const float px = player->GetX();
        const float py = player->GetY();
        // On the first homing frame, the particle aims straight at the player.
        if (frame == homingFrame) angle = Atan2F(py - y, px - x);
        // Below 14, the speed doubles each frame before the small increase: 3 goes to 6.02, then
        // 12.06, then 24.14. After that it only rises by 0.02 a frame.
        if (speed < 14.0f) speed *= 2.0f;
        speed += 0.02f;
        const float dx = px - x;
        const float dy = py - y;
        // The turn step grows with age, from 10 degrees plus one degree per 30 frames; at frame 60
        // it is 12 degrees.
        const float turn = (static_cast<float>(frame / 30) + 10.0f) * kDegree;
        // The sign of this cross product tells which side of the heading the player lies on. The
        // particle always turns a full step toward that side, never a smaller one.
        angle += dx * SinF(angle) - dy * CosF(angle) > 0.0f ? -turn : turn;
        vx = CosF(angle) * speed;
        vy = SinF(angle) * speed;
        x += vx;
        y += vy;
        // Within 20 pixels of the player (400 is 20 squared), the particle ends at once without
        // advancing its frame.
        if ((py - y) * (py - y) + (px - x) * (px - x) < 400.0f) return false;
    } else {
        x += vx;
        y += vy;
        vy += fall;
    }
    ++frame;
    return frame < lifetime && !ParticlesOff();
}

void CParticle_St4::Draw(float viewOffset) {
    if (lifetime <= 0) return;
    // Added light fades from 255 to 0, tinted green, and the particle spins 2 degrees per frame.
    SetBlendMode(BLEND_ADD, (lifetime - frame) * 255 / lifetime);
    SetDrawBrightness(160, 255, 160);
    DrawImageRotated(TruncToInt32(x + viewOffset), TruncToInt32(y), 1.0, 2.0 * frame * kDegree,
                     Images().absorbParticle[1], 1);
    BlendOff(255);
    SetDrawBrightness(255, 255, 255);
}
