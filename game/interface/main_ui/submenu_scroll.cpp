/*
 * Sizes a submenu's scroll area to its content up to a limit, and returns it to the top through
 * its parent's visibility signal.
 */
#include "game/interface/main_ui/submenu_scroll.h"

#include "engine/ui/style_box.h"

REGISTER_CLASS(SubmenuScroll);

SubmenuScroll::SubmenuScroll() { set_horizontal_scroll_mode(SCROLL_MODE_DISABLED); }

void SubmenuScroll::_ready() {
    // The signal is the parent's, so this node must already be inside its panel when it becomes
    // ready.
    if (Node* panel = get_parent())
        panel->connect("visibility_changed", Callable([this](const Array&) { set_v_scroll(0); }, this));
}

// Only the first child is measured. With a limit of 500 and margins of 20 the room is 480: content
// 300 tall stays at 300, content 600 tall gives 480 plus the bar's width.
Vector2 SubmenuScroll::_get_minimum_size() const {
    const std::vector<Control*> kids = get_sortable_children();
    if (kids.empty()) return ScrollContainer::_get_minimum_size();
    const Vector2 content = kids.front()->get_combined_minimum_size();
    if (max_panel_height <= 0) return content;
    double margins = 0;
    if (auto* panel = dynamic_cast<Control*>(get_parent()))
        if (Ref<StyleBox> style = panel->get_theme_stylebox("panel"); style.is_valid())
            margins = style->get_minimum_size().y;
    const double room = std::max(0.0, max_panel_height - margins);
    if (content.y <= room) return content;
    // The bar takes its width beside the buttons.
    return {content.x + get_theme_constant("thickness", "ScrollBar"), room};
}

void SubmenuScroll::bind_members(ClassBinder& b) { b.property("max_panel_height", &SubmenuScroll::max_panel_height); }
