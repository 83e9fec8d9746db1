// A window that has lost focus pauses the game (unless it runs while
// inactive), but SIGTERM and SIGINT still end the loop: tools and test runs
// that stop the game while its window is in the background must not wait for
// it to come back to the front.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gl_video.h"
#include "platform/system.h"

namespace {

using namespace std::chrono_literals;

class InactiveWindow : public GlVideo, public ::testing::WithParamInterface<int> {};

TEST_P(InactiveWindow, AStopSignalEndsThePausedLoop) {
    ASSERT_EQ(SetRunWhenInactive(0), 0);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    ASSERT_EQ(SDL_PushEvent(&lost), 1);

    // The signal comes while the loop waits; a close long after it only
    // keeps a broken build from hanging the suite.
    std::atomic<bool> done{false};
    std::thread sender([&done] {
        std::this_thread::sleep_for(300ms);
        kill(getpid(), GetParam());
        for (auto end = std::chrono::steady_clock::now() + 20s; !done && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(20ms);
        if (done) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const auto start = std::chrono::steady_clock::now();
    const int result = ProcessWindowMessages();
    const auto waited = std::chrono::steady_clock::now() - start;
    done = true;
    sender.join();

    EXPECT_EQ(result, -1);
    EXPECT_TRUE(platform::StopSignalReceived());
    EXPECT_LT(waited, 10s) << "the paused loop did not see the signal";
    EXPECT_FALSE(IsWindowActive()) << "the window never lost focus; the wait was not tested";
}

INSTANTIATE_TEST_SUITE_P(Signals, InactiveWindow, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Int"; });

}  // namespace
