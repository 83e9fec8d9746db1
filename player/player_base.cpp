/*
 * Stamps each player-pool object with a nonzero serial from a wrapping counter, and checks a
 * remembered node by walking the pool's live list and comparing that serial, so a node that now
 * holds a newer object reads as dead.
 */
#include "player/player.h"

namespace {

uint32_t g_lastSerial = 0;

uint32_t NextSerial() {
    if (++g_lastSerial == 0) ++g_lastSerial;  // 0 stays "no object"
    return g_lastSerial;
}

}  // namespace

CPlayerBase::CPlayerBase(float x, float y, float angle) : CTaskFamily(x, y, angle), serial(NextSerial()) {}

bool PlayerObjectLives(const CTaskLink* link, uint32_t serial) {
    CTaskPool* pool = GetTaskPool(TaskPoolId::Player);
    if (!pool || !link) return false;
    const CTaskLink* sentinel = pool->LiveSentinel();
    for (const CTaskLink* node = sentinel->next; node != sentinel; node = node->next) {
        if (node == link) return static_cast<const CPlayerBase*>(static_cast<const CTask*>(node))->serial == serial;
    }
    return false;
}
