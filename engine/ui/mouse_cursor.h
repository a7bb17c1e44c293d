// The mouse pointer's look: a shape per situation (arrow, I-beam over text, pointing hand over
// links, drop or forbidden while dragging), each shown with the system's cursor or with a
// picture the game sets. The interface picks the shape of the control under the pointer.
#pragma once

#include "engine/render/texture.h"

enum CursorShape {
    CURSOR_ARROW,
    CURSOR_IBEAM,
    CURSOR_POINTING_HAND,
    CURSOR_CROSS,
    CURSOR_WAIT,
    CURSOR_BUSY,
    CURSOR_DRAG,
    CURSOR_CAN_DROP,
    CURSOR_FORBIDDEN,
    CURSOR_MOVE,
    CURSOR_SHAPE_COUNT,
};

class MouseCursor {
public:
    // A picture for a shape (hotspot: the pixel that points); a null picture restores the
    // system cursor. Applied at once when that shape is showing.
    static void set_custom_image(CursorShape shape, const Ref<Texture>& image, Vector2 hotspot = Vector2());
    static bool has_custom_image(CursorShape shape);
    // Shows a shape (a no-op for the screen without a video device, but remembered).
    static void set_shape(CursorShape shape);
    static CursorShape get_shape();
    // Frees the cursor made for the screen (optional before SDL shuts down).
    static void release_all();
};
