// Anything drawn on the screen: the base of 2D nodes and interface controls. Holds visibility,
// colour modulation and draw order; the canvas renderer calls _draw every frame in layer and
// z order, with the renderer's transform set to the item's global transform.
#pragma once

#include "engine/input/input_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

class CanvasLayer;

class CanvasItem : public Node, public InputListener {
    OBJ_CLASS(CanvasItem, Node)

public:
    static constexpr int Z_MIN = -4096;
    static constexpr int Z_MAX = 4096;

    CanvasItem() = default;

    // Drawing in local coordinates. The renderer's transform is the item's screen transform and
    // its modulate already holds modulate (inherited), self_modulate and the canvas tint.
    virtual void _draw(Renderer& renderer) { (void)renderer; }
    // Marks the item for redrawing and emits "draw" before its next _draw. Items are drawn
    // every frame, so this only matters to listeners of "draw".
    void queue_redraw() { redraw_queued_ = true; }
    bool is_redraw_queued() const { return redraw_queued_; }

    bool is_visible() const { return visible_; }
    // Emits "visibility_changed" (and _visibility_changed) when the value changes.
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and every canvas-item ancestor up to its canvas layer; false outside the tree.
    bool is_visible_in_tree() const;

    // Modulate tints the item and its children; self_modulate only the item.
    const Color& get_modulate() const { return modulate_; }
    void set_modulate(const Color& c) { modulate_ = c; }
    const Color& get_self_modulate() const { return self_modulate_; }
    void set_self_modulate(const Color& c) { self_modulate_ = c; }
    // modulate of this item and of its canvas-item ancestors multiplied.
    Color get_global_modulate() const;

    // The light layers the item takes light from (bit values); lights keep their own masks.
    int64_t light_mask = 1;

    // Draw order inside a layer: higher z draws later; equal z keeps tree order.
    int get_z_index() const { return z_index_; }
    void set_z_index(int z);
    bool is_z_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool relative) { z_as_relative_ = relative; }
    // z_index plus the parents' when relative.
    int get_effective_z_index() const;

    // The local transform relative to the parent canvas item (Node2D and Control give theirs).
    virtual Transform2D get_transform() const { return Transform2D(); }
    // Local to canvas coordinates (the world for layer 0, the screen for a canvas layer).
    Transform2D get_global_transform() const;
    // Local to screen coordinates: the global transform under its layer's or camera's transform.
    Transform2D get_global_transform_with_canvas() const;
    // A top-level item is drawn apart from its parent's layout: its transform is its own (in
    // canvas coordinates), containers do not place it, and its ancestors do not clip it.
    // Modulate, visibility and draw order still come from the parents.
    void set_as_top_level(bool enabled) { top_level_ = enabled; }
    bool is_set_as_top_level() const { return top_level_; }
    // The nearest canvas-item ancestor (a plain Node in between breaks the chain), or null.
    CanvasItem* get_parent_item() const;
    // The canvas layer the item draws on, or null for the base layer.
    CanvasLayer* get_canvas_layer_node() const;
    // The transform from this item's canvas to the screen (camera or layer transform).
    Transform2D get_canvas_transform() const;
    // The pointer position in canvas (world) coordinates and in local coordinates.
    Vector2 get_global_mouse_position() const;
    Vector2 get_local_mouse_position() const;
    // The visible screen rectangle in logical pixels (0, 0, 1280, 720).
    Rect2 get_viewport_rect() const;

    // A cached layer: the item and the items under it, where they follow each other in the draw
    // order, may be kept by the renderer as one layer of pixels, drawn again only when what they
    // draw changes (a piece moved, recoloured, hidden or added, a lamp, the tint, the camera).
    // For what rarely changes, as a house's rooms, walls and furniture.
    void set_cached_layer(bool on) { cached_layer_ = on; }
    bool is_cached_layer() const { return cached_layer_; }

    // Children are clipped to out_rect (local coordinates) when this returns true.
    virtual bool _clips_children(Rect2& out_rect) const {
        (void)out_rect;
        return false;
    }
    // Called when visibility changes, before the signal.
    virtual void _visibility_changed() {}

    // Canvas renderer use: consumes the redraw flag.
    void take_redraw_request() { redraw_queued_ = false; }

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;

private:
    bool visible_ = true;
    Color modulate_{1, 1, 1, 1};
    Color self_modulate_{1, 1, 1, 1};
    int z_index_ = 0;
    bool z_as_relative_ = true;
    bool redraw_queued_ = true;
    bool top_level_ = false;
    bool cached_layer_ = false;
};
