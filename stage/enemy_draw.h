// The drawing the stage-script enemies of both script formats share: the
// aphids and the fort snail, the middle and big panels, the health bar.
#pragma once

#include <cstdint>

class CEnemyBase;

enum class EnemyPanel { Middle, Big };

// The bar under an enemy: "[      ]n%" and a line in a hue from red to green,
// `offset` pixels right of its centre and 70 below the given y.
void DrawEnemyHealthBar(float drawX, float y, int32_t hp, int32_t maxHp, float offset);
// The middle ("data/enemy/middle.png") or big ("data/enemy/big.png") enemy:
// upright cells one over the other, the glows additive, then the bar.
void DrawEnemyPanel(const CEnemyBase& enemy, float drawX, EnemyPanel panel);
// Kinds 1 to 3 (the aphids, turned by their heading) and 4 (the fort snail
// with its gun); other kinds draw nothing. Leaves additive blending set.
void DrawAphidOrSnail(const CEnemyBase& enemy, float drawX);
