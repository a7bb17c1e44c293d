/*
 * Turns a loose options dictionary into a tooltip record and exposes the record's fields and
 * checks by name.
 */
#include "game/simulation/services/touch_tooltip_data.h"

REGISTER_CLASS(TouchTooltipData);

// A key is read only when present, so a missing one keeps the class default: a dictionary with
// just a title and mode 1 leaves auto_hide_delay at -1.0 and close_on_outside_tap true.
Ref<TouchTooltipData> TouchTooltipData::create(const Dictionary& options) {
    Ref<TouchTooltipData> d = Ref<TouchTooltipData>::make();
    if (options.has("title")) d->title = options.get("title").to_string();
    if (options.has("body")) d->body = options.get("body").to_string();
    if (options.has("mode")) d->mode = options.get("mode").to_int();
    // Held weakly, so the record does not keep its target alive; has_valid_target turns false once
    // the control is gone.
    if (options.has("target_node")) d->target_node = WeakRef<Control>(variant_as<Control>(options.get("target_node")));
    if (options.has("preferred_width")) d->preferred_width = options.get("preferred_width").to_float();
    if (options.has("close_on_outside_tap")) d->close_on_outside_tap = options.get("close_on_outside_tap").to_bool();
    // An explicit 0 turns timed closing off, while a missing key keeps the negative value that
    // selects the default delay.
    if (options.has("auto_hide_delay")) d->auto_hide_delay = options.get("auto_hide_delay").to_float();
    return d;
}

void TouchTooltipData::bind_members(ClassBinder& b) {
    b.property("title", &TouchTooltipData::title, PROPERTY_NONE);
    b.property("body", &TouchTooltipData::body, PROPERTY_NONE);
    b.property("mode", &TouchTooltipData::mode, PROPERTY_NONE);
    b.property("target_node", &TouchTooltipData::target_node, PROPERTY_NONE);
    b.property("preferred_width", &TouchTooltipData::preferred_width, PROPERTY_NONE);
    b.property("close_on_outside_tap", &TouchTooltipData::close_on_outside_tap, PROPERTY_NONE);
    b.property("auto_hide_delay", &TouchTooltipData::auto_hide_delay, PROPERTY_NONE);
    b.method("has_content", &TouchTooltipData::has_content);
    b.method("has_valid_target", &TouchTooltipData::has_valid_target);
}
