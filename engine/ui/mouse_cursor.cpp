/*
 * Keeps one record of the wanted shape, the custom pictures and the cursor made from them, and
 * turns it into an SDL cursor through apply(). Shapes and pictures are stored even while video is
 * off, when apply() builds nothing. Changing the shape, or the picture of the shape on show, makes
 * a new cursor at once. release_all() must run before video stops if the cursor is to be freed
 * here.
 */
#include "engine/ui/mouse_cursor.h"

#include <SDL2/SDL.h>

#include "engine/core/print.h"

namespace {

struct CursorState {
    CursorShape shape = CURSOR_ARROW;
    Ref<Texture> images[CURSOR_SHAPE_COUNT];
    Vector2 hotspots[CURSOR_SHAPE_COUNT];
    // The cursor on show and the video session it was made in: SDL frees every cursor when
    // video stops, so one from an earlier session is forgotten, never freed twice.
    SDL_Cursor* current = nullptr;
    // SDL's default cursor as it was when current was made; it is only compared by address, to
    // tell one video session from another.
    SDL_Cursor* session = nullptr;
    // Limits the failure message to one per run, since apply() may fail on each change of shape.
    bool warned = false;
};

CursorState& state() {
    static CursorState s;
    return s;
}

SDL_SystemCursor system_cursor(CursorShape shape) {
    switch (shape) {
        case CURSOR_IBEAM:
            return SDL_SYSTEM_CURSOR_IBEAM;
        case CURSOR_POINTING_HAND:
            return SDL_SYSTEM_CURSOR_HAND;
        case CURSOR_CROSS:
            return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case CURSOR_WAIT:
            return SDL_SYSTEM_CURSOR_WAIT;
        case CURSOR_BUSY:
            return SDL_SYSTEM_CURSOR_WAITARROW;
        case CURSOR_DRAG:
        case CURSOR_MOVE:
            return SDL_SYSTEM_CURSOR_SIZEALL;
        case CURSOR_CAN_DROP:
            return SDL_SYSTEM_CURSOR_HAND;
        case CURSOR_FORBIDDEN:
            return SDL_SYSTEM_CURSOR_NO;
        default:
            return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Builds the cursor for the current shape, preferring a picture that has a surface over the system
// cursor.
void apply() {
    CursorState& s = state();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        s.current = nullptr;
        return;
    }
    if (SDL_GetDefaultCursor() != s.session) {
        s.current = nullptr;
        s.session = SDL_GetDefaultCursor();
    }
    const Ref<Texture>& img = s.images[s.shape];
    SDL_Cursor* made =
        img.is_valid() && img->surface()
            ? SDL_CreateColorCursor(img->surface(), int(s.hotspots[s.shape].x), int(s.hotspots[s.shape].y))
            : SDL_CreateSystemCursor(system_cursor(s.shape));
    // On failure the previous cursor stays on show and stays owned by current.
    if (!made) {
        if (!s.warned) print_warning(String("MouseCursor: cannot make cursor: ") + SDL_GetError());
        s.warned = true;
        return;
    }
    // The new cursor goes on show before the old one is freed, so the cursor in use is never the
    // one destroyed.
    SDL_SetCursor(made);
    if (s.current) SDL_FreeCursor(s.current);
    s.current = made;
}

}  // namespace

void MouseCursor::set_custom_image(CursorShape shape, const Ref<Texture>& image, Vector2 hotspot) {
    if (shape < 0 || shape >= CURSOR_SHAPE_COUNT) return;
    CursorState& s = state();
    s.images[shape] = image;
    s.hotspots[shape] = hotspot;
    // Pictures for other shapes are only stored; apply() reads them when set_shape() gets there.
    if (s.shape == shape) apply();
}

bool MouseCursor::has_custom_image(CursorShape shape) {
    return shape >= 0 && shape < CURSOR_SHAPE_COUNT && state().images[shape].is_valid();
}

void MouseCursor::set_shape(CursorShape shape) {
    // An unknown shape falls back to the arrow, which keeps the array indexes in apply() in range.
    if (shape < 0 || shape >= CURSOR_SHAPE_COUNT) shape = CURSOR_ARROW;
    if (state().shape == shape) return;
    state().shape = shape;
    apply();
}

CursorShape MouseCursor::get_shape() { return state().shape; }

void MouseCursor::release_all() {
    CursorState& s = state();
    // Frees only a cursor of the running session; a pointer from an earlier one is just dropped.
    if (SDL_WasInit(SDL_INIT_VIDEO) && s.current && SDL_GetDefaultCursor() == s.session) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(s.current);
    }
    s.current = nullptr;
}
