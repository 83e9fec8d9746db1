/*
 * Tests the library's lifecycle: the window message pump on the null backend, settings made before
 * InitLibrary, and the error when the GL backend finds no display. Tests that run without the
 * NullVideo fixture choose a backend themselves and set it back to FromEnvironment at the end.
 * ScopedEnv does the same for environment variables, so later tests are unaffected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/null_video.h"
#include "platform/internal.h"
#include "platform/null/recorder.h"

namespace {

class Lifecycle : public NullVideo {};

TEST_F(Lifecycle, ClosingTheWindowEndsTheMessagePumpForGood) {
    EXPECT_EQ(ProcessWindowMessages(), 0);
    EXPECT_EQ(IsWindowActive(), 1);
    platform::null::RequestWindowClose();
    // Once a close has been requested, every later pump reports nonzero, not just the first one.
    EXPECT_NE(ProcessWindowMessages(), 0);
    EXPECT_NE(ProcessWindowMessages(), 0);
}

TEST(LifecycleClosed, SettingsBeforeInitLibraryAreKept) {
    // Before InitLibrary no window is active and the pump returns -1.
    EXPECT_EQ(IsWindowActive(), 0);
    EXPECT_EQ(ProcessWindowMessages(), -1);
    EXPECT_EQ(SetWindowStyleMode(0xCD0000), -1);  // only the presets 0..10
    EXPECT_EQ(SetWindowStyleMode(11), -1);
    EXPECT_EQ(SetWindowStyleMode(10), 0);
    EXPECT_EQ(SetScreenMode(640, 480, 32, 60), 0);
    EXPECT_EQ(SetTextureFilter(1), 0);
    EXPECT_EQ(SetWindowTitle("test"), 0);
    EXPECT_EQ(ChangeWindowMode(0), 0);
    // InitLibrary on the null backend turns the virtual clock back on, as the check below shows.
    platform::UseVirtualClock(false);

    platform::ChooseVideoBackend(platform::VideoChoice::Null);
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_TRUE(platform::IsNullVideo());
    EXPECT_TRUE(platform::IsVirtualClock());  // headless runs take seconds, not minutes
    EXPECT_EQ(SetScreenMode(800, 600, 32, 60), -1);  // fixed once open
    platform::null::Recorder::Start();
    DrawBox(0, 0, 1, 1, 0, 1);
    const auto state = platform::null::Recorder::Calls().back().state;
    platform::null::Recorder::Stop();
    // The 640x480 mode and filter 1 set while the library was closed are in force for the first
    // draw.
    EXPECT_EQ(state.areaX2, 640);
    EXPECT_EQ(state.areaY2, 480);
    EXPECT_EQ(state.filter, 1);
    EndLibrary();
    platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
}

// Puts an environment variable back as it was when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is saved only if the variable is set, so the destructor knows whether to
        // restore it or remove it.
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(LifecycleNoDisplay, GlWithoutADisplaySaysWhatToDo) {
    // With all three variables cleared, the GL backend has no display to open.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    platform::ChooseVideoBackend(platform::VideoChoice::Gl);
    ::testing::internal::CaptureStderr();
    const int result = InitLibrary();
    const std::string message = ::testing::internal::GetCapturedStderr();
    platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
    // The library is closed only if init unexpectedly succeeded, so a failed expectation does not
    // leave it open for later tests.
    if (result == 0) EndLibrary();
    EXPECT_EQ(result, -1);
    // The message must name both ways out: running under xvfb-run or choosing the null backend.
    EXPECT_NE(message.find("xvfb-run"), std::string::npos) << message;
    EXPECT_NE(message.find("ORBALUNE_VIDEO=null"), std::string::npos) << message;
    EXPECT_FALSE(platform::IsLibraryInitialised());
}

}  // namespace
