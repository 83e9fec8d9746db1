// The area weapons' details a player sees: where the decoy's blast strikes a
// boss, the rhythm of the form's aura clearing bullets, and the warp strip's
// glow fading over its last 20 frames.
#include <utility>

#include "platform/null/recorder.h"
#include "player/damage_fields.h"
#include "player/warp_shot.h"
#include "weapons_fixture.h"

namespace weapons_test {
namespace {

using platform::null::Recorder;
using Fields = WeaponsTest;

// The blast strikes an enemy where the enemy stands and a boss-pool object
// 5 pixels below its centre; then it stands where it was again.
TEST_F(Fields, TheDecoysBlastStrikesABoss5PixelsBelowItsCentre) {
    struct StrikeCase {
        const char* name;
        bool boss;
        float x, y;
        float hitX, hitY;
    };
    // Its first frame reaches 10 pixels (plus the target's size or radius).
    const StrikeCase cases[] = {{"an enemy", false, 415.0f, 300.0f, 415.0f, 300.0f},
                                {"a boss", true, 400.0f, 320.0f, 400.0f, 325.0f},
                                {"a boss beside it", true, 385.0f, 295.0f, 385.0f, 300.0f}};
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::Bosses);
        ReadyShip(400.0f, 500.0f);
        float hitX = 0.0f, hitY = 0.0f;
        int hits = 0;
        if (c.boss) {
            TestBoss* boss = new TestBoss(c.x, c.y, 20);
            CDecoyBomb* bomb = new CDecoyBomb(400.0f, 300.0f, 120, 4, 2);
            bomb->Update();
            hits = boss->hits, hitX = boss->hitX, hitY = boss->hitY;
            EXPECT_EQ(bomb->GetY(), 300.0f);
            delete bomb;
        } else {
            TestEnemy* enemy = new TestEnemy(c.x, c.y);
            CDecoyBomb* bomb = new CDecoyBomb(400.0f, 300.0f, 120, 4, 2);
            bomb->Update();
            hits = enemy->hits, hitX = enemy->hitX, hitY = enemy->hitY;
            delete bomb;
        }
        EXPECT_EQ(hits, 1);
        EXPECT_EQ(hitX, c.hitX);
        EXPECT_EQ(hitY, c.hitY);
    }
}

// While the form lasts its aura removes the bullets within its 180 pixels
// on its even frames only.
TEST_F(Fields, TheFormsAuraClearsBulletsOnItsEvenFrames) {
    CPlayer* form = ReadyShip(400.0f, 400.0f);
    form->objectKind = PLAYER_KIND_FORM;
    CDamageField2* aura = new CDamageField2(14.0f);
    std::vector<std::pair<int, uint8_t>> alive;
    for (int f = 0; f < 6; ++f) {
        CBulletC* near = Bullet(aura->GetX() + 100.0f, aura->GetY());
        aura->Update();
        alive.push_back({f, near->alive});
    }
    const std::vector<std::pair<int, uint8_t>> expected = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}};
    EXPECT_EQ(alive, expected);
    form->objectKind = PLAYER_KIND_SHIP;
    delete aura;
}

// Additive 224, fading as (lifetime - frame) / 20 × 224 over the last 20 of
// its 30 frames; both strips alike.
TEST_F(Fields, TheWarpStripGlowsAt224AndFadesOverItsLast20Frames) {
    Game().images.thunder01 = 9301;
    CWarpShot* strip = new CWarpShot(400.0f, 500.0f, 400.0f, 3.0f * 3.1415927f / 2.0f, 12.0f);
    struct BlendCase {
        int32_t frame;
        int param;
    };
    for (const BlendCase& c : {BlendCase{0, 224}, BlendCase{9, 224}, BlendCase{10, 224}, BlendCase{11, 212},
                               BlendCase{20, 112}, BlendCase{29, 11}}) {
        SCOPED_TRACE(c.frame);
        strip->frame = c.frame;
        Recorder::Start();
        strip->Draw(0.0f);
        Recorder::Stop();
        int strips = 0;
        for (const auto& call : Recorder::Calls()) {
            if (call.image != 9301) continue;
            ++strips;
            EXPECT_EQ(call.state.blendMode, BLEND_ADD);
            EXPECT_EQ(call.state.blendParam, c.param);
        }
        EXPECT_EQ(strips, 2);
    }
    delete strip;
}

}  // namespace
}  // namespace weapons_test
