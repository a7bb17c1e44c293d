/*
 * Exposes the layer's fields to the class binder, signals changes of visibility, and builds the
 * transform that the renderer uses to bring the layer's items to the screen.
 */
#include "engine/scene/canvas_layer.h"

#include "engine/scene/camera_2d.h"

REGISTER_CLASS(CanvasLayer);

void CanvasLayer::bind_members(ClassBinder& b) {
    b.property("layer", &CanvasLayer::layer_);
    b.property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible, PROPERTY_NONE);
    b.property("offset", &CanvasLayer::offset_);
    b.property("rotation", &CanvasLayer::rotation_);
    b.property("scale", &CanvasLayer::scale_);
    b.property("follow_viewport_enabled", &CanvasLayer::follow_viewport_);
    b.method("show", &CanvasLayer::show);
    b.method("hide", &CanvasLayer::hide);
    b.signal("visibility_changed");
}

void CanvasLayer::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    emit_signal("visibility_changed");
}

Transform2D CanvasLayer::get_final_transform() const {
    // The right-hand factor applies first: a point goes through the layer's own transform, then
    // the camera's.
    if (follow_viewport_) return Camera2D::get_canvas_transform_for_world() * get_transform();
    return get_transform();
}
