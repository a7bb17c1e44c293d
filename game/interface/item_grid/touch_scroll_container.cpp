/*
 * Sets the container up as the hidden scroller behind a separate visible bar. Linking shares the
 * range and hides that bar; each later items_loaded starts a task that decides again whether it
 * shows.
 */
#include "game/interface/item_grid/touch_scroll_container.h"

void TouchScrollContainer::_ready() {
    ScrollContainer::_ready();
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_vertical_scroll_mode(SCROLL_MODE_SHOW_NEVER);
    set_horizontal_scroll_mode(SCROLL_MODE_DISABLED);
}

void TouchScrollContainer::link_visible_bar(ScrollBar* bar, Object* source) {
    if (!bar || !source) return;
    bar->share(get_v_scroll_bar());
    bar->hide();
    const ObjectID id = bar->get_instance_id();
    // The task gets the bar's id, not its pointer, because the bar may be freed during the frame
    // it waits.
    source->connect("items_loaded", Callable([this, id](const Array&) { start_task(this, judge_bar(id)); }, this));
}

bool TouchScrollContainer::content_overflows() const {
    // Only the first visible Control child is measured: 900 high in a container of 600 overflows,
    // exactly 600 does not.
    for (Node* child : get_children())
        if (auto* c = dynamic_cast<Control*>(child); c && c->is_visible())
            return c->get_combined_minimum_size().y > get_size().y;
    return false;
}

Task TouchScrollContainer::judge_bar(ObjectID bar_id) {
    co_await next_frame();
    if (auto* bar = dynamic_cast<ScrollBar*>(ObjectDB::get_instance(bar_id))) bar->set_visible(content_overflows());
}

void TouchScrollContainer::bind_members(ClassBinder&) {}

REGISTER_CLASS(TouchScrollContainer);
