// The boss display: the hit-point bar with its percentage, the seconds left
// of the method, the methods left and the attack's name, drawn at the top of
// the field while a boss-pool object lives. Every boss writes its own values
// into the one record; it shows whatever was written last.
#pragma once

#include <cstdint>

class CBossHud {
public:
    static constexpr int kNameSize = 256;

    // Draws nothing in a frame whose skip byte is set (and clears it).
    void Draw();
    // Copies the attack's name, cut to fit.
    void SetName(const char* text);

    char name[kNameSize] = "----";
    int32_t hp = 0;
    int32_t maxHp = 0;
    int32_t timeLeft = 0;     // frames; drawn negative when the method overran
    int32_t methodsLeft = 0;
    int32_t bossId = 0;       // 7 shows the rank line
    uint8_t skipOnce = 0;
    int32_t rank = 0;
};
