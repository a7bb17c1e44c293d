/*
 * Pushes application events into SDL's own queue and checks that one SdlInput::poll turns each
 * into exactly one application_paused signal.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/sdl_input.h"
#include "engine/scene/scene_tree.h"

// Going to the background, or quitting, reaches the tree at once, before the frame goes on.
TEST(SdlLifecycle, BackgroundAndQuitEventsAnnounceThePause) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SceneTree tree;
    int paused = 0;
    tree.connect("application_paused", Callable([&](const Array&) { ++paused; }, &tree));
    const struct {
        Uint32 type;
        bool keeps_running;
    } cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, true},
        {SDL_APP_DIDENTERBACKGROUND, true},
        {SDL_APP_TERMINATING, true},
        {SDL_QUIT, false},
    };
    for (const auto& c : cases) {
        SDL_Event ev{};
        ev.type = c.type;
        paused = 0;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        // The result tells whether to keep running: only SDL_QUIT gives false, while the
        // background and terminating events announce the pause and return true.
        EXPECT_EQ(SdlInput::poll(), c.keeps_running) << c.type;
        EXPECT_EQ(paused, 1) << c.type;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
