/*
 * Shows one tooltip at a time through a manager node made on demand under the current scene. The
 * static calls find or make that node; show stores the record, fills the panel and defers lay_out,
 * which picks bubble or drawer. Closing by timer, outside tap, departing target or unusable record
 * ends in hide, which clears the record and the watch on the target. While _current_data is empty,
 * lay_out and the input handler do nothing.
 */
#include "game/simulation/services/touch_tooltip_manager.h"

#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(TouchTooltipManager);

namespace {

// Falls back to the root when no scene is current; null without a tree, which callers must handle.
Node* runtime_parent() {
    SceneTree* tree = SceneTree::get_or_null();
    if (!tree) return nullptr;
    return tree->get_current_scene() ? tree->get_current_scene() : tree->get_root();
}

}  // namespace

// Looked up by name on each call, so no pointer is kept to a manager that was freed along with its
// scene.
TouchTooltipManager* TouchTooltipManager::find_runtime() {
    Node* parent = runtime_parent();
    return parent ? dynamic_cast<TouchTooltipManager*>(parent->get_node_or_null(NodePath(RUNTIME_NAME))) : nullptr;
}

TouchTooltipManager* TouchTooltipManager::make_runtime() {
    if (TouchTooltipManager* r = find_runtime()) return r;
    Node* parent = runtime_parent();
    if (!parent) return nullptr;
    auto* r = new TouchTooltipManager();
    r->set_name(RUNTIME_NAME);
    r->set_process_mode(PROCESS_MODE_ALWAYS);
    // The overlay is complete before the node enters the tree.
    r->build_overlay();
    parent->add_child(r);
    return r;
}

void TouchTooltipManager::build_overlay() {
    _tooltip_layer = new CanvasLayer();
    _tooltip_layer->set_name(TOOLTIP_LAYER_NAME);
    _tooltip_layer->set_layer(LAYER);
    add_child(_tooltip_layer);
    auto* root = new Control();
    root->set_name("TooltipRoot");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    root->hide();
    _tooltip_layer->add_child(root);
    Node* panel = SceneRegistry::instantiate(PANEL_SCENE);
    // The manager node exists even without its panel, which is why users of get_panel test for
    // null.
    if (!panel) {
        Logger::error("[TouchTooltipManager] no tooltip panel scene " + String(PANEL_SCENE));
        return;
    }
    panel->set_name("TooltipPanel");
    root->add_child(panel);
}

Control* TouchTooltipManager::get_root_control() const {
    return get_node_as<Control>(String(TOOLTIP_LAYER_NAME) + "/TooltipRoot");
}
Control* TouchTooltipManager::get_panel() const {
    return get_node_as<Control>(String(TOOLTIP_LAYER_NAME) + "/TooltipRoot/TooltipPanel");
}

void TouchTooltipManager::show_tooltip(const Ref<TouchTooltipData>& data) {
    if (TouchTooltipManager* r = make_runtime()) r->show(data);
}

// Compares targets, not records, so a fresh record for the same control closes the open tooltip,
// and one for another control replaces it.
void TouchTooltipManager::toggle_tooltip(const Ref<TouchTooltipData>& data) {
    TouchTooltipManager* r = make_runtime();
    if (!r) return;
    const Ref<TouchTooltipData>& current = r->_current_data;
    if (current.is_valid() && data.is_valid() && current->target_node.get() == data->target_node.get()) {
        r->hide();
        return;
    }
    r->show(data);
}

// Uses find_runtime, so hiding never creates a manager.
void TouchTooltipManager::hide_tooltip() {
    if (TouchTooltipManager* r = find_runtime()) r->hide();
}

void TouchTooltipManager::show(const Ref<TouchTooltipData>& d) {
    if (!d.is_valid() || !d->has_content() || !d->has_valid_target()) {
        hide();
        return;
    }
    watch(d->target_node.get());
    _current_data = d;
    if (Control* root = get_root_control()) root->show();
    if (Control* panel = get_panel()) panel->call("apply_data", Array{Variant(d)});
    // Layout waits until after this call, and the target may go or the tooltip close in the
    // meantime, so lay_out checks the record again.
    call_deferred("lay_out");

    // A delay of -1 selects the default; exactly 0 starts no timer.
    const double delay = d->auto_hide_delay >= 0.0 ? d->auto_hide_delay : DEFAULT_AUTO_HIDE_DELAY;
    if (delay == 0.0) return;
    const int64_t version = ++_show_version;
    SceneTree* tree = get_tree();
    if (!tree) return;
    Ref<SceneTreeTimer> timer = tree->create_timer(delay, true);
    // The callback holds the record, so its address cannot be reused by another record before the
    // comparison.
    Ref<TouchTooltipData> shown = d;
    timer->connect("timeout", Callable(
                                  [this, version, shown](const Array&) {
                                      // Both tests are needed. The version rejects a timer from an
                                      // earlier show of the same record; the record rejects an
                                      // older timer after a show with delay 0, which returns
                                      // before raising the version.
                                      if (_show_version == version && _current_data == shown) hide();
                                  },
                                  this));
}

void TouchTooltipManager::lay_out() {
    const Ref<TouchTooltipData> d = _current_data;
    if (!d.is_valid()) return;
    if (!d->has_content() || !d->has_valid_target()) {
        hide();
        return;
    }
    Control* panel = get_panel();
    if (!panel) return;
    const Vector2 viewport = panel->get_viewport_rect().size;
    if (d->mode == TOP_DRAWER) {
        panel->call("show_top_drawer", Array{viewport, d->preferred_width});
    } else {
        panel->call("show_bubble", Array{d->target_node.get()->get_screen_rect(), viewport});
    }
}

void TouchTooltipManager::hide() {
    // Makes every timer still running out of date.
    ++_show_version;
    watch(nullptr);
    _current_data = Ref<TouchTooltipData>();
    if (Control* panel = get_panel()) panel->call("hide_all");
    if (Control* root = get_root_control()) root->hide();
}

// Moves the single watch to a new target, or drops it for null. The old connection must go first,
// or a former target leaving the tree would close the tooltip of the present one.
void TouchTooltipManager::watch(Control* target) {
    if (Control* old = _bound_target.get()) old->disconnect("tree_exiting", Callable(this, "on_target_exiting"));
    _bound_target = WeakRef<Control>(target);
    if (target) target->connect("tree_exiting", Callable(this, "on_target_exiting"), CONNECT_ONE_SHOT);
}

void TouchTooltipManager::on_target_exiting() {
    // Cleared before hide, so that its watch(nullptr) finds no old target and does not disconnect
    // the one-shot connection that is firing now.
    _bound_target = WeakRef<Control>();
    hide();
}

void TouchTooltipManager::_unhandled_input(const InputEvent& event) {
    if (!_current_data.is_valid() || !_current_data->close_on_outside_tap || !event.is_touch_press()) return;
    Control* panel = get_panel();
    Variant active = panel ? panel->call("get_active_panel") : Variant();
    auto* part = variant_as<Control>(active);
    // With no active part there is no inside or outside to test, so the tap is ignored.
    if (!part) return;
    if (!part->get_screen_rect().has_point(event.position)) hide();
}

void TouchTooltipManager::bind_members(ClassBinder& b) {
    // call_deferred and the tree_exiting connection reach these two methods by name, so the names
    // must match the strings used there.
    b.method("lay_out", &TouchTooltipManager::lay_out);
    b.method("on_target_exiting", &TouchTooltipManager::on_target_exiting);
    b.method_v("show_tooltip", [](Object*, const Array& args) { show_tooltip(Ref<TouchTooltipData>(args.get(0))); });
    b.method_v("toggle_tooltip",
               [](Object*, const Array& args) { toggle_tooltip(Ref<TouchTooltipData>(args.get(0))); });
    b.method_v("hide_tooltip", [](Object*, const Array&) { hide_tooltip(); });
}
