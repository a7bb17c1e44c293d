/*
 * Resolves its target control once in _ready, listens to that control's gui_input signal and turns
 * a touch press into a toggle of the tooltip. The tooltip's dictionary is built anew at each
 * press, so later changes to the texts or the mode show at the next press without reconnecting.
 */
#include "game/interface/touch_tooltip_trigger_component.h"

#include "engine/input/input_router.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_input_event.h"
#include "game/simulation/services/touch_tooltip_manager.h"

void TouchTooltipTriggerComponent::_ready() {
    Control* t = target_path.is_empty() ? nullptr : dynamic_cast<Control*>(get_node_or_null(target_path));
    // An empty path, a missing node and a node that is not a Control all fall back to the parent.
    // If the parent is not a Control either, t stays null and nothing is connected.
    if (!t) t = dynamic_cast<Control*>(get_parent());
    target_ = WeakRef<Control>(t);
    // The handler is found by its bound name, so this string must match the one in bind_members.
    Callable handler(this, "_on_target_gui_input");
    if (t && !t->is_connected("gui_input", handler)) t->connect("gui_input", handler);
}

Dictionary TouchTooltipTriggerComponent::tooltip_data() const {
    Control* t = target_.get();
    String body = body_text;
    // The fallback fills a local copy, so body_text stays empty and the control's current text is
    // read each time.
    if (body.empty() && t) body = t->get("text").to_string();
    return Dictionary{{"title", title_text},
                      {"body", body},
                      {"mode", mode},
                      {"target_node", Variant(static_cast<Object*>(t))},
                      {"close_on_outside_tap", close_on_outside_tap != 0.0}};
}

void TouchTooltipTriggerComponent::on_target_gui_input(const Variant& event) {
    const InputEvent* e = GuiInputEvent::from(event);
    // Other events return here unhandled, so they go on to whatever else listens for them.
    if (!e || !e->is_touch_press()) return;
    TouchTooltipManager::toggle_tooltip(TouchTooltipData::create(tooltip_data()));
    InputRouter::set_input_as_handled();
}

void TouchTooltipTriggerComponent::bind_members(ClassBinder& b) {
    b.property("target_path", &TouchTooltipTriggerComponent::target_path);
    b.property("title_text", &TouchTooltipTriggerComponent::title_text);
    b.property("body_text", &TouchTooltipTriggerComponent::body_text);
    b.property("close_on_outside_tap", &TouchTooltipTriggerComponent::close_on_outside_tap);
    b.property("mode", &TouchTooltipTriggerComponent::mode);
    b.method("_on_target_gui_input", &TouchTooltipTriggerComponent::on_target_gui_input);
}

REGISTER_CLASS(TouchTooltipTriggerComponent);
