#include "game/interface/screen_overlay.h"

#include "engine/scene/canvas_layer.h"

namespace screen_overlay {

Control* find_or_make_root(Node* scene, const String& layer_name, int layer_index, const String& root_name) {
    if (!scene) return nullptr;
    auto* layer = dynamic_cast<CanvasLayer*>(scene->get_node_or_null(NodePath(layer_name)));
    if (!layer) {
        layer = scene->create_child<CanvasLayer>(layer_name);
        layer->set_layer(layer_index);
    }
    auto* root = layer->get_node_as<Control>(NodePath(root_name));
    if (!root) {
        root = layer->create_child<Control>(root_name);
        root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    }
    return root;
}

void centre_on(Control* container, const Control* anchor) {
    if (!container || !anchor || !anchor->is_inside_tree()) return;
    const Vector2 centre = anchor->get_global_transform_with_canvas().xform(anchor->get_size() / 2);
    Vector2 at = centre;
    if (CanvasLayer* layer = container->get_canvas_layer_node()) at = layer->get_final_transform().affine_inverse().xform(centre);
    container->set_scale({1, 1});
    container->set_global_position(at - container->get_size() / 2);
}

}  // namespace screen_overlay
