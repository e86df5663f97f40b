// Base for tests that open windows: skipped when there is no X display.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "DISPLAY is not set; windowed test skipped";
    }
};
