// Fixtures for the overlay tests: the null backend with the generated game
// folder as working directory (so the overlays load the sample pictures), and
// helpers to pick calls out of the recorder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "support/null_video.h"

class OverlayNullTest : public NullVideo {
protected:
    void SetUp() override {
        NullVideo::SetUp();
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(ORBALUNE_GAME_DIR);
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        NullVideo::TearDown();
    }
    using Calls = std::vector<platform::null::RecordedCall>;
    static Calls Record(const std::function<void()>& draw) {
        platform::null::Recorder::Start();
        draw();
        platform::null::Recorder::Stop();
        return platform::null::Recorder::Calls();
    }
    static Calls OfKind(const Calls& calls, platform::null::CallKind kind) {
        Calls out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    static int ImageDraws(const Calls& calls) {
        int n = 0;
        for (const auto& c : calls) n += c.image >= 0 ? 1 : 0;
        return n;
    }

private:
    std::filesystem::path oldDir_;
};
