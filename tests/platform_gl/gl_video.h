// A library opened on the gl backend (an off-screen context) for each test,
// with helpers to read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/video.h"
#include "support/pin_libraries.h"
#include "support/png_fixture.h"

class GlVideo : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ChooseVideoBackend(platform::VideoChoice::Gl);
        ASSERT_EQ(InitLibrary(), 0) << "no OpenGL 3.3 context (SDL_VIDEODRIVER=offscreen needs Mesa)";
        testsupport::PinLoadedLibraries();
        ClearDrawTarget(0);
    }
    void TearDown() override {
        EndLibrary();
        platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
    }

    static testpng::Rgba Pixel(int x, int y, int target = DRAW_TARGET_BACK) {
        std::vector<uint8_t> rgba;
        if (!platform::ReadDrawTargetPixels(target, x, y, 1, 1, rgba)) return {0, 0, 0, 0};
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // The colour only (the back buffer's alpha means nothing).
    static testpng::Rgba Rgb(int x, int y) {
        testpng::Rgba c = Pixel(x, y);
        c.a = 255;
        return c;
    }
    static testpng::Rgba Black() { return {0, 0, 0, 255}; }
};
