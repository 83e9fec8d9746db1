/*
 * Drives the elastic laser and the course laser. The elastic laser moves in a caterpillar pattern.
 * It thins and lengthens while stretching until it reaches maxLength, then widens and shortens
 * until it is square again. At that point OnShrunk re-aims or turns it according to mode and
 * pauses it. Mode 6 is a small square that grows and lunges during music windows instead of
 * stretching. The course laser rides its owner enemy at a fixed offset, turns with it, and ends
 * when the enemy is gone.
 */
#include "stage/elastic_lasers.h"

#include <algorithm>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "effects/effect_base.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/course_steps.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_base.h"
#include "stage/steered_bullets.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr int32_t kRingPeriod = 50;
constexpr float kRingAccel = 0.01f;
constexpr int32_t kLunge = 14;
constexpr int32_t kSparkKind = 37;  // lives 16 frames
constexpr int32_t kSparkSpacing = 50;
constexpr int32_t kAimBlur = 100;
constexpr float kAimBlurCentre = 50.0f;

struct Window {
    int32_t from, to;
};
constexpr Window kLungeWindows[] = {{1113856, 1136128}, {1188096, 1209088}};

}  // namespace

// --- the elastic laser ----------------------------------------------------------------------

CElasticLaser::CElasticLaser(float x, float y, float speed, float angle, int32_t maxLength, int32_t aimsLeft,
                             float turnStep, int32_t mode, int32_t damage)
    : CBulletR(x, y, speed, angle, damage, kType, 0),
      maxLength(maxLength),
      aimsLeft(aimsLeft),
      mode(mode),
      turnStep(turnStep) {
    // Every elastic laser starts as a square. Mode 6 uses a side of 12, all other modes use
    // kFullWidth.
    const int32_t side = mode == 6 ? 12 : kFullWidth;
    width = side;
    height = side;
}

// Window bounds are included.
bool CElasticLaser::InLungeWindow(int32_t position) {
    return std::any_of(std::begin(kLungeWindows), std::end(kLungeWindows),
                       [position](const Window& w) { return position >= w.from && position <= w.to; });
}

void CElasticLaser::ScatterRing() {
    for (int k = 0; k < 6; ++k) {
        new CCourseBulletR(x, y, 0.0f, kRingAccel, angle + DegToRad(60.0f * static_cast<float>(k)), 0.0f, 0, 10, 1003,
                           0);
    }
}

void CElasticLaser::OnShrunk() {
    // The laser starts stretching again after every shrink.
    stretching = 1;
    auto setCourse = [this] {
        vx = CosF(angle) * speed;
        vy = SinF(angle) * speed;
    };
    switch (mode) {
        case 0:
            if (aimsLeft > 0) {
                CPlayer* player = g_pGameSystem->player;
                // Mode 0 aims from its own point shifted by GetRandom(100) − 50 on each axis, and
                // it aims only while aimsLeft is above zero. After that it keeps its course.
                const float blurY = static_cast<float>(GetRandom(kAimBlur)) - kAimBlurCentre;
                const float blurX = static_cast<float>(GetRandom(kAimBlur)) - kAimBlurCentre;
                if (player) angle = Atan2F(player->GetAimY() - (y + blurY), player->GetAimX() - (x + blurX));
                setCourse();
                --aimsLeft;
            }
            break;
        case 1:
        case 4:
            // Modes 1 and 4 flip the sign of the turn each time, so the laser zigzags. Modes 3 and
            // 5 below keep turning the same way.
            angle += turnStep;
            turnStep = -turnStep;
            setCourse();
            break;
        case 3:
        case 5:
            angle += turnStep;
            setCourse();
            break;
        default: break;
    }
    if ((mode == 4 || mode == 5) && age % kRingPeriod == 0) ScatterRing();
    // The laser waits kPauseFrames frames in place before it moves again.
    pause = kPauseFrames;
}

bool CElasticLaser::Update() {
    // The hit test runs every frame, even during a pause.
    HitCheck();
    if ((mode == 4 || mode == 5) && age % kRingPeriod == 0) ScatterRing();
    if (pause > 0) {
        --pause;
    } else {
        const float d = course_steps::Divisor(*this);
        // While it lunges, mode 6 does not follow its velocity. Instead it lengthens by 14 and
        // shifts its centre 14 forward.
        const bool lunging = mode == 6 && InLungeWindow(EditMusicPosition());
        if (!lunging) {
            x += vx / d;
            y += vy / d;
        }
        if (mode == 6) {
            if (lunging) {
                height += kLunge;
                x += static_cast<float>(kLunge) * CosF(angle);
                y += static_cast<float>(kLunge) * SinF(angle);
            }
        } else if (stretching == 1) {
            width = std::max(width - 1, kThinnest);
            // The length grows by half the speed, truncated. From 20 at speed 3, it goes to 21.5
            // and is stored as 21.
            height = TruncToInt32(static_cast<float>(height) + speed * 0.5f);
            if (height >= maxLength) stretching = 0;
        } else {
            width = std::min(width + 1, kFullWidth);
            height = TruncToInt32(static_cast<float>(height) - speed * 0.5f);
            // Shrinking ends once the length is at or below kFullWidth. At that point the laser is
            // re-aimed.
            if (height <= kFullWidth) OnShrunk();
        }
    }
    slowDivisor = 1;
    ++age;
    // A long beam may stand half its length beyond the usual bounds.
    const float h = static_cast<float>(height / 2);
    return x >= kMinX - h && x <= kMaxX + h && y >= kMinY - h && y <= kMaxY + h && alive == 1;
}

void CElasticLaser::Draw(float viewOffset) {
    CQuad quad;
    const float across = static_cast<float>(width + 2);
    const float along = static_cast<float>(height + 2);
    // The half-extents are width + 2 and height + 2. Rotating by the angle minus a quarter turn
    // lays the height along the direction of travel.
    SetQuadRect(&quad, -across, -along, across, along);
    RotateQuad(&quad, angle - kQuarterTurn);
    CImageTable& images = g_pGameSystem->images;
    if (mode == 6) {
        // Mode 6 is drawn as one of 4 bullet cells, changing every 3 frames.
        DrawQuadImage(&quad, x + viewOffset, y, images.bullet[24 + age / 3 % 4]);
        return;
    }
    SetBlendMode(BLEND_ADD, 255);
    DrawQuadImage(&quad, x + viewOffset, y, images.laserNotice);
    SetBlendMode(BLEND_NONE, 255);
}

// --- the course laser -----------------------------------------------------------------------

CCourseEnemyLaser::CCourseEnemyLaser(CEnemyBase* owner, float dx, float dy, float angle, float angularVelocity,
                                     float growth, float duration, uint8_t relative, int32_t damage,
                                     uint8_t keepOnClear)
    : CEnemyLaser(owner->GetX(), owner->GetY(), angle, growth, 0, duration, 0, damage, laser_types::kSegmented),
      distance(SqrtF(dx * dx + dy * dy)),
      offsetAngle(Atan2F(dy, dx)),
      relative(relative),
      baseAngle(angle),
      angularVelocity(angularVelocity),
      owner(owner),
      keepOnClear(keepOnClear) {}

bool CCourseEnemyLaser::Update() {
    // An enemy destroyed (its node perhaps already reused) counts as ended.
    CEnemyBase* enemy = owner.Get();
    if (!enemy || enemy->alive == 0) {
        // Shot down: the beam breaks into sparks; an enemy that left takes
        // its beam quietly.
        if (enemy && enemy->hp <= 0) {
            // One spark is placed every 50 units along the current length, starting at the base. A
            // length of 120 gives sparks at 0, 50 and 100.
            for (int32_t at = 0; at < height; at += kSparkSpacing) {
                const float d = static_cast<float>(at);
                new CEffectBase(kSparkKind, x + CosF(angle) * d, y + SinF(angle) * d, angle);
            }
        }
        return false;
    }
    // Hits are tested only on even ages, and only up to the duration, not during the fade.
    if (age <= duration && age % 2 == 0) HitCheck();
    baseAngle += angularVelocity;
    angle = relative == 1 ? enemy->GetAngle() - kQuarterTurn + baseAngle : baseAngle;
    // The stored offset is rotated with the enemy. With dx 0 and dy 10, the distance is 10 and
    // offsetAngle is a quarter turn, so the laser sits 10 units out along the enemy's own angle.
    const float turn = enemy->GetAngle() + offsetAngle - kQuarterTurn;
    x = enemy->GetX() + distance * CosF(turn);
    y = enemy->GetY() + distance * SinF(turn);
    KeepAngleInTurn();
    Grow(false);
    if (age % kSoundPeriod == 0) PlayBeamSound(kBeamSound);
    ++age;
    // A laser that is cleared jumps straight to its fade, unless keepOnClear is set.
    if (alive == 0 && age < duration && keepOnClear == 0) age = duration;
    width = WidthAt(age, duration, maxWidth);
    // The width follows the age through the duration and the fade. The laser is removed after
    // kFadeFrames frames of fading.
    return age < duration + kFadeFrames;
}
