// Draws the tree each frame: every visible canvas item, layer by layer (the world is layer 0,
// seen through the current camera), in z order and then tree order, with inherited transforms,
// modulation, clipping and the canvas tint of each layer.
#pragma once

#include "engine/render/renderer.h"

class Node;
class SceneTree;

class CanvasRenderer {
public:
    // Draws one frame of the tree under root with the renderer (begin and end included).
    static void draw_frame(Node* root, Renderer& renderer);
    // Draws after every frame of the tree (frame end) with the renderer; detach undoes it.
    static void attach(SceneTree* tree, Renderer* renderer);
    static void detach();

    static void set_clear_color(const Color& c);
    static Color get_clear_color();
    // Items drawn by the last frame.
    static size_t get_items_drawn();
};
