// A library opened on the null video backend for each test.
#pragma once

#include <gtest/gtest.h>

#include "core/win_main.h"
#include "platform/platform.h"
#include "platform/video.h"

class NullVideo : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ChooseVideoBackend(platform::VideoChoice::Null);
        ASSERT_EQ(InitLibrary(), 0);
        UseGameArchives();
    }
    void TearDown() override {
        EndLibrary();
        platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
    }
};
