/*
 * Sends key events through InputRouter and counts how often the tree emits go_back_requested.
 */
#include <gtest/gtest.h>

#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"

TEST(BackRequest, TheBackKeyReachesTheTreeOncePerPress) {
    SceneTree tree;
    int requests = 0;
    tree.connect("go_back_requested", Callable([&requests](const Array&) { ++requests; }, nullptr));
    InputRouter::dispatch(InputEvent::key(SDLK_AC_BACK, true));
    InputRouter::dispatch(InputEvent::key(SDLK_AC_BACK, true, 0, true));  // auto-repeat
    InputRouter::dispatch(InputEvent::key(SDLK_AC_BACK, false));
    // Escape is not the back key: of these four events only the first press may count.
    InputRouter::dispatch(InputEvent::key(SDLK_ESCAPE, true));
    EXPECT_EQ(requests, 1);
    tree.request_go_back();  // the platform's hook, as tests and other backends use it
    EXPECT_EQ(requests, 2);
}
