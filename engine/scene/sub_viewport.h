// A world of its own inside another: what lies under it is drawn in its frame (its container
// places and scales it) and its bodies and areas meet only one another, never those outside.
// size is the area its content is laid out for. With share_main_world on it draws the main view's
// 2D world again (as the main camera sees it, in a frame of size), under its own children.
#pragma once

#include "engine/scene/node_2d.h"

class SubViewport : public Node2D {
    OBJ_CLASS(SubViewport, Node2D)

public:
    Vector2 size{1280, 720};
    // Draws the main view's 2D world (everything outside canvas layers) in its frame too.
    bool share_main_world = false;

    // The nearest viewport above node, or null for the main world.
    static SubViewport* of(const Node* node);

    static void bind_members(ClassBinder& b);
};
