#include "engine/ui/text_input.h"

#include <SDL2/SDL.h>

namespace text_input {

void begin() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void end() {
    // Desktops keep text input on for everything else; only an on-screen keyboard goes away.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
}

}  // namespace text_input
