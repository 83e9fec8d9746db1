/*
 * Implements the shared hit pieces: a payment without a spark or a kill, the reduction of a box
 * target to a centre line in world space, and a segment crossing test that also yields the
 * crossing point.
 */
#include "player/shot_hits.h"

#include "player/player.h"

void PayShotHit() {
    CGameSystem& game = *g_pGameSystem;
    game.score.AddPendingPoints(static_cast<int32_t>(game.score.rate));
    if (game.player) game.player->AddGaugePoints(CShotBase::kHitGaugePoints);
}

namespace {
// The quarter turn the blades were tuned with, kept for every box line.
constexpr float kBoxQuarterTurn = 1.570796251296997f;
}  // namespace

Segment BoxCentreLine(CBossBase* target, bool alongLonger) {
    const int32_t width = target->radius;
    const int32_t height = target->boxHeight;
    Segment line;
    if (!alongLonger || width < height) {
        const float cx = static_cast<float>(target->boxOffsetX + width / 2);
        line = {MakeVector2(cx, static_cast<float>(target->boxOffsetY)),
                MakeVector2(cx, static_cast<float>(target->boxOffsetY + height))};
    } else {
        const float cy = static_cast<float>(target->boxOffsetY + height / 2);
        line = {MakeVector2(static_cast<float>(target->boxOffsetX), cy),
                MakeVector2(static_cast<float>(target->boxOffsetX + width), cy)};
    }
    for (CVector2* end : {&line.a, &line.b}) {
        // Turned by the box's angle minus a quarter turn, the inverse of CShotBase::HitTest's
        // turn, then moved onto the target.
        RotateVector(end, target->GetAngle() - kBoxQuarterTurn);
        end->x += target->GetX();
        end->y += target->GetY();
    }
    return line;
}

bool SegmentCrossing(Segment stick, Segment line, CVector2* at) {
    const float t =
        SegmentIntersect(stick.a.x, stick.a.y, stick.b.x, stick.b.y, line.a.x, line.a.y, line.b.x, line.b.y);
    // A parameter of zero or below counts as no crossing and leaves *at unchanged.
    if (t <= 0.0f) return false;
    *at = LerpPoint(t, stick.a.x, stick.a.y, stick.b.x, stick.b.y);
    return true;
}
