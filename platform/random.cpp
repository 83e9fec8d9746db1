#include <chrono>
#include <random>

#include "platform/system.h"

namespace {

std::mt19937& Generator() {
    // Seeded from the millisecond clock like the original library; tests reseed.
    static std::mt19937 generator(static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch())
            .count()));
    return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

int GetRandom(int max) {
    if (max <= 0) return 0;
    // Multiply-shift keeps the result uniform enough and identical everywhere.
    uint64_t r = Generator()();
    return static_cast<int>((r * (static_cast<uint64_t>(max) + 1)) >> 32);
}
