// A current headless context with the GPU facts gathered, for the rendering tests.
#pragma once

#include <gtest/gtest.h>

#include "harness/HeadlessGL.h"
#include "renderer/Configuration.h"

namespace e2dtest {

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        gl = HeadlessGL::shared();
        ASSERT_NE(gl, nullptr) << HeadlessGL::lastError();
        ASSERT_TRUE(gl->bindTarget(64, 64));
        static bool gathered = false;
        if (!gathered) {
            e2d::Configuration::getInstance()->gatherGPUInfo();
            gathered = true;
        }
    }
    HeadlessGL* gl = nullptr;
};

}  // namespace e2dtest
