/*
 * Runs the stage-3 fortress core. Each frame Update pins it to the camera, refills the gauges not
 * in use and carries out the work that Damage only flags. Hits reach Damage through OnShotHit and
 * from the batteries, with the shot's kind weighting the power. Emptying the current gauge calls
 * Break, which advances methodsLeft, pays the bonus and sets clearField for the next Update. Once
 * all three gauges are empty, defeated is set, and the next Update blows up the core and its
 * batteries and ends it.
 */
#include "bosses/st3_fort_core.h"

#include <cmath>

#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "effects/effect_base.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace {

constexpr int32_t kHudTimeLeft = 5999;
constexpr int32_t kBlast = 4010;
// Each kind of shot weighs differently on the core; there is no armour.
constexpr float kBladeWeight = 0.7f, kFieldWeight = 2.5f, kMissileWeight = 3.0f;
// The fire-control cells cycle every 4 frames; the field ring turns 5° a frame.
constexpr int32_t kCellFrames = 4;
constexpr float kFieldTurnDegrees = 5.0f;

}  // namespace

// The core is made before its batteries, which keep a weak reference back to it; PlaceOnScreen
// runs here so the first frame already stands at its world point.
CSt3FortCore::CSt3FortCore() : CBossBase(0.0f, 0.0f, 0, kGaugeHp, 0, kRadius) {
    angle = kPi / 2.0f;
    PlaceOnScreen();
    for (int32_t i = 0; i < kBatteries; ++i) batteries[i] = new CSt3FortCore_Battery(i, this);
    CBossHud& hud = g_pGameSystem->bossHud;
    hud.bossId = kHudBossId;
    hud.methodsLeft = 1;
    hud.maxHp = kGaugeHp;
}

void CSt3FortCore::PlaceOnScreen() {
    const CVector2 at = Stage3ScreenPoint(worldX, worldY);
    x = at.x;
    y = at.y;
}

bool CSt3FortCore::Update() {
    PlaceOnScreen();
    ++frame;
    if (invulnerable > 0) --invulnerable;
    for (int32_t i = 0; i < kGauges; ++i) {
        // Every gauge but the current one gains 50 a frame, capped at maxHp, so a gauge broken to
        // 0 is full again after 156 frames (7777 / 50 rounded up).
        if (i != CurrentGauge() && gauges[i] < maxHp) gauges[i] = std::min(gauges[i] + kRefill, maxHp);
    }
    // Break only sets the flag; the field is turned into items here, in the core's own update,
    // rather than in the middle of a shot hit.
    if (clearField) {
        ClearTheField();
        clearField = 0;
    }
    if (defeated) {
        BlowUp();
        return false;
    }
    CBossHud& hud = g_pGameSystem->bossHud;
    hud.hp = gauges[CurrentGauge()];
    hud.timeLeft = kHudTimeLeft;
    return InStage3Bounds(x, y);
}

void CSt3FortCore::ClearTheField() {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CObject* o = it.Next()) {
        // Each enemy ends in its own next update.
        static_cast<CEnemyBase*>(o)->hp = 0;
        DropScoreItem(o->GetX(), o->GetY(), 0.0f);
    }
    EnemyBulletsToStillItems(BulletEnd::SetAlive);
}

void CSt3FortCore::BlowUp() {
    new CEffect(kBlast, x, y, 0.0f);
    for (CTaskRef<CSt3FortCore_Battery>& ref : batteries) {
        CSt3FortCore_Battery* battery = ref.Get();
        if (!battery) continue;
        new CEffect(kBlast, battery->x, battery->y, 0.0f);
        delete battery;
        ref = {};
    }
}

int32_t CSt3FortCore::Damage(int32_t delta, float factor) {
    int32_t& gauge = gauges[CurrentGauge()];
    if (gauge < 0 || defeated || invulnerable != 0) return 0;
    gauge = AddHitPoints(gauge, delta);
    // Damage arrives as a negative delta (Stage3ShotHit passes −damage), so a gauge still above 0
    // ends the blow here.
    if (gauge > 0) return delta;
    // A break moves on to the next gauge; one already empty breaks too, so
    // a blow breaks at most two (the third is then beaten or still full).
    for (int32_t broken = 0; broken < kGauges; ++broken) {
        Break(factor);
        if (gauges[0] <= 0 && gauges[1] <= 0 && gauges[2] <= 0) {
            defeated = 1;
            return delta;
        }
        if (gauges[CurrentGauge()] > 0) return delta;
    }
    return delta;
}

void CSt3FortCore::Break(float factor) {
    methodsLeft = (methodsLeft + 1) % kGauges;
    clearField = 1;
    new CEffectBase(CBoss::kBreakFlashKind, x, y, 0.0f);
    PayBreakAt(x, y, score, factor, "Score\n%d");
}

void CSt3FortCore::OnShotHit(CShotBase* shot) {
    // For power 5 this counts 15 for a missile, 12.5 → 13 for the field and 3.5 → 4 for the blade;
    // other kinds count as they are.
    float d = static_cast<float>(shot->power);
    if (shot->kind == SHOT_SCISSOR) d *= kBladeWeight;
    if (shot->kind == SHOT_DAMAGE_FIELD) d *= kFieldWeight;
    if (shot->kind == SHOT_MISSILE) d *= kMissileWeight;
    Stage3ShotHit(*this, shot, static_cast<int32_t>(std::ceil(d)), invulnerable);
}

void CSt3FortCore::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const float sx = x + v;
    DrawImageRotatedF(sx, y, 1.0, 0.0, img.mbossBase, 1);
    DrawImageRotatedF(sx, y, 1.0, 0.0, img.stage3Mboss[frame / kCellFrames % 3], 1);
    DrawImageRotatedF(sx, y, 1.0, DegToRad(kFieldTurnDegrees * static_cast<float>(frame)), img.gnField, 1);
    SetBlendMode(BLEND_NONE, 128);
}
