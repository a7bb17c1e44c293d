// The game's frame loop with a screen: a window (resizable, 1280x720 logical) that runs the tree
// until it is closed, or an offscreen frame buffer whose last frame is written as a PNG.
#pragma once

#include <cstdint>

#include "engine/core/variant.h"

class SceneTree;

struct WindowOptions {
    String screenshot;               // offscreen; PNG written after the last frame
    int64_t quit_after_frames = -1;  // -1: until the window closes or the game quits
    String title = "lifesim";
};

// Runs the tree; the exit code (non-zero when the window, renderer, font or PNG fails).
int run_windowed(SceneTree& tree, const WindowOptions& opt);
