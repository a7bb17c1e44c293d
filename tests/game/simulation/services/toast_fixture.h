// A scene tree with the real toast service (autoload "ToastManager") over the shipped content,
// stepped a frame at a time, for the toast tests.
#pragma once

#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/services/toast_manager.h"

class ToastFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        saved_root_ = Paths::content_root();
        Paths::set_content_root(LIFESIM_CONTENT_DIR);
        toasts_ = new ToastManager();
        tree_.add_autoload("ToastManager", toasts_);
    }
    void TearDown() override { Paths::set_content_root(saved_root_); }

    void advance(double seconds) {
        for (int i = 0, n = int(std::lround(seconds / FRAME)); i < n; ++i) tree_.step(FRAME);
    }

    SceneTree tree_;
    ToastManager* toasts_ = nullptr;
    String saved_root_;
};
