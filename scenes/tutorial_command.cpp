// The tutorial's demonstration commands. A command is a string of words; each
// part below looks for its keyword anywhere in it (case-sensitive), so word
// order does not matter and one command may hold several parts. The tutorial
// frame clears every held counter just before, so the presses written here
// replace the player's own keys.
#include <cstdio>
#include <string>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "player/player.h"
#include "scenes/tutorial_base.h"
#include "stage/enemy.h"
#include "stage/standard_bullets.h"

namespace {

// Every demo bullet: damage 10, type 1 (hit radius 4), colour 1.
constexpr int32_t kBulletDamage = 10;
constexpr int32_t kBulletType = 1;
constexpr int32_t kBulletColor = 1;
constexpr float kAimSpeed = 8.0f;
constexpr float kAroundSpeed = 3.0f;
constexpr int kAroundDefaultCount = 10;

struct MethodWord {
    const char* word;
    int32_t id;
};
// In the order they are run when several are named.
constexpr MethodWord kMethodWords[] = {
    {"Diruvirode", 9}, {"DangerPrognosis", 13}, {"JauntedDriver", 4}, {"AttractantOther", 6},
    {"MenaceRejector", 2}, {"Seed", 11}, {"Stinger", 10}, {"Chaser", 3},
    {"BanishBlast", 8}, {"DreadScissors", 7},
};

struct KeyWord {
    const char* word;
    int button;
};
constexpr KeyWord kKeyWords[] = {
    {"UP", BUTTON_UP}, {"DOWN", BUTTON_DOWN}, {"RIGHT", BUTTON_RIGHT}, {"LEFT", BUTTON_LEFT}, {"SHIELD", BUTTON_SHIELD},
};

bool Has(const std::string& command, const char* word) { return command.find(word) != std::string::npos; }

void Press(CInput& input, int button) { input.SetHold(button, input.Hold(button) + 1); }

void MoveButtons(CGameSystem& game, const std::string& command) {
    CInput& input = game.input;
    if (!Has(command, "Player_Move")) {
        game.demoShotCount = 0;
        game.demoVerySlowCount = 0;
        return;
    }
    for (const KeyWord& key : kKeyWords)
        if (Has(command, key.word)) Press(input, key.button);
    if (Has(command, "SHOT")) {
        input.SetHold(BUTTON_SHOT, ++game.demoShotCount);
    } else {
        game.demoShotCount = 0;
    }
    // "VSLOW" holds the command button longer and longer (the ship crawls,
    // then the delay field opens); it contains "SLOW" but presses no slow.
    if (Has(command, "VSLOW")) {
        input.SetHold(BUTTON_COMMAND, ++game.demoVerySlowCount);
    } else {
        game.demoVerySlowCount = 0;
        if (Has(command, "SLOW")) Press(input, BUTTON_SLOW);
    }
}

// The count of an "Around" command: the third comma-separated field, 10 when
// there is none. The two texts before it are read with their widths.
int AroundCount(const std::string& command) {
    char first[100];
    char second[100];
    int count = kAroundDefaultCount;
    if (std::sscanf(command.c_str(), "%99[^,],%99[^,],%d", first, second, &count) < 3) count = kAroundDefaultCount;
    return count;
}

void EnemiesFire(CGameSystem& game, const std::string& command) {
    const bool aim = Has(command, "Aim");
    const bool around = Has(command, "Around");
    const int count = around ? AroundCount(command) : 0;
    CIter it(&game.Pool(TaskPoolId::Enemies));
    while (CObject* enemy = it.Next()) {
        const float x = enemy->GetX(), y = enemy->GetY();
        if (aim) {
            const float angle = Atan2F(EnemyAimY() - y, EnemyAimX() - x);
            new CBulletC(x, y, kAimSpeed, angle, kBulletDamage, kBulletType, kBulletColor);
        }
        // A count of 0 or below fires nothing.
        for (int k = 0; k < count; ++k) {
            const float degrees = static_cast<float>(360 * k / count);
            new CBulletC(x, y, kAroundSpeed, degrees / 180.0f * 3.1415927f, kBulletDamage, kBulletType, kBulletColor);
        }
    }
}

}  // namespace

void RunTutorialCommand(CGameSystem& game) {
    if (!game.tutorial) return;
    const std::string command = game.tutorial->GetCommand();
    CPlayer* player = game.player;
    if (Has(command, "ShieldRecover") && player) {
        player->Restore();
        player->shieldOpen = 1;
    }
    if (Has(command, "ShieldBreak") && player) player->BreakShield();
    MoveButtons(game, command);
    if (Has(command, "Player_Method")) {
        for (const MethodWord& method : kMethodWords)
            if (Has(command, method.word) && game.player) game.player->ExecuteMethod(method.id);
    }
    if (Has(command, "Enemy")) EnemiesFire(game, command);
}
