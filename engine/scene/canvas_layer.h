// A drawing layer: canvas items below it draw above (higher layer) or below the world, with
// their own transform, unaffected by the camera. The interface lives on such layers.
#pragma once

#include "engine/render/transform_2d.h"
#include "engine/scene/node.h"

class CanvasLayer : public Node {
    OBJ_CLASS(CanvasLayer, Node)

public:
    // Layers draw in increasing layer order; the world (items under no layer) is layer 0.
    int get_layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    bool is_visible() const { return visible_; }
    // Emits "visibility_changed".
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 o) { offset_ = o; }
    double get_rotation() const { return rotation_; }
    void set_rotation(double r) { rotation_ = r; }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 s) { scale_ = s; }
    // When set, the layer moves with the camera like the world.
    bool is_following_viewport() const { return follow_viewport_; }
    void set_follow_viewport(bool on) { follow_viewport_ = on; }

    // The layer's own transform (offset, rotation, scale).
    Transform2D get_transform() const { return Transform2D::make(offset_, rotation_, scale_); }
    // Canvas to screen: the camera's transform for a following layer, then the layer's own.
    Transform2D get_final_transform() const;

    static void bind_members(ClassBinder& b);

private:
    int layer_ = 1;
    bool visible_ = true;
    Vector2 offset_;
    double rotation_ = 0.0;
    Vector2 scale_{1, 1};
    bool follow_viewport_ = false;
};
