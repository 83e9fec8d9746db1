// A started game with a ship of the test's own, input scripts written as one
// string per frame, and targets that stand still.
//
//     Keys("c", "cd", "cr", "cs")   one frame each: command, +down, +right, +shot
//     Keys("cd*3")                  three frames of command and down
//
// Letters: c command, s shot, u d l r the directions, w slow, h shield,
// p pause; "." is a frame with nothing held.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects/effect_base.h"
#include "player/player_fixture.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace methods_test {

using Script = std::vector<std::string>;

// An entered enemy that stands still and counts the shots that hit it.
class TestEnemy : public CEnemyBase {
public:
    TestEnemy(float x, float y, int32_t hp = 1000, int32_t size = 10, int32_t kind = 1)
        : CEnemyBase(kind, hp, x, y, 0, 0, size, 0.0f, 0, 0) {
        entered = 1;
    }
    bool Update() override { return true; }
    void Draw(float) override {}
    void OnHit(CShotBase* shot) override {
        if (hits < kKept) powers[hits] = shot->power;
        ++hits;
        hitX = shot->GetX();
        hitY = shot->GetY();
        CEnemyBase::OnHit(shot);
    }

    // Kept in the node itself: the pool frees its nodes without destroying
    // what is left in them.
    static constexpr int kKept = 40;
    int hits = 0;
    int32_t powers[kKept] = {};
    float hitX = 0.0f;
    float hitY = 0.0f;
};

class MethodsTest : public player_test::PlayerTest {
protected:
    uint32_t Bits(const std::string& keys) {
        uint32_t bits = 0;
        for (char k : keys) {
            switch (k) {
                case 'c': bits |= h->ButtonBit(BUTTON_COMMAND); break;
                case 's': bits |= h->ButtonBit(BUTTON_SHOT); break;
                case 'u': bits |= h->ButtonBit(BUTTON_UP); break;
                case 'd': bits |= h->ButtonBit(BUTTON_DOWN); break;
                case 'l': bits |= h->ButtonBit(BUTTON_LEFT); break;
                case 'r': bits |= h->ButtonBit(BUTTON_RIGHT); break;
                case 'w': bits |= h->ButtonBit(BUTTON_SLOW); break;
                case 'h': bits |= h->ButtonBit(BUTTON_SHIELD); break;
                case 'p': bits |= h->ButtonBit(BUTTON_PAUSE); break;
                default: break;
            }
        }
        return bits;
    }

    // The script with its repeats spelled out, one pad state a frame.
    std::vector<uint32_t> Expand(const Script& script) {
        std::vector<uint32_t> frames;
        for (const std::string& step : script) {
            const size_t star = step.find('*');
            const int times = star == std::string::npos ? 1 : std::atoi(step.c_str() + star + 1);
            const uint32_t bits = Bits(step.substr(0, star));
            for (int i = 0; i < times; ++i) frames.push_back(bits);
        }
        return frames;
    }

    void Keys(const Script& script) { h->RunScript(Expand(script)); }

    // A ship with control, a full gauge and no cooldown, at (400, 400).
    CPlayer* ReadyShip(float x = 400.0f, float y = 400.0f) {
        CPlayer* ship = Ship(x, y);
        Game().fps.frameCount = 1;
        return ship;
    }

    template <class T>
    std::vector<T*> ObjectsOf(TaskPoolId id) {
        std::vector<T*> list;
        CIter it(&Game().Pool(id));
        while (CObject* object = it.Next()) {
            if (T* t = dynamic_cast<T*>(object)) list.push_back(t);
        }
        return list;
    }
    // The plain effects of a kind.
    std::vector<CEffectBase*> EffectsOfKind(int32_t kind) {
        std::vector<CEffectBase*> list;
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) {
            if (e->kind == kind) list.push_back(e);
        }
        return list;
    }
    void ClearPool(TaskPoolId id) { Game().Pool(id).DeleteAll(); }
};

}  // namespace methods_test
