/*
 * Scrolls a line of text by advancing the horizontal scroll position each frame and starting over
 * at the end. List changes rebuild the label from list_, while set_marquee_content replaces only
 * the label, so the next list change overwrites its text. Every text change runs measure again,
 * which sets the limit that _process scrolls to.
 */
#include "game/interface/hud/marquee_scroll_container.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_bar.h"
#include "game/interface/menu_manager.h"

MarqueeScrollContainer::MarqueeScrollContainer() {
    set_horizontal_scroll_mode(SCROLL_MODE_SHOW_NEVER);
    set_vertical_scroll_mode(SCROLL_MODE_DISABLED);
    set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void MarqueeScrollContainer::_ready() {
    if (MenuManager* menu = MenuManager::get()) menu->marquee_scroll_container = this;
    set_process(true);
    start_task(this, measure());
}

// The one-frame wait lets the layout take in the new text first. A bar maximum of 1500 in a view
// 600 wide gives a limit of 900; text that fits gives 0 or less, and _process then stands still.
Task MarqueeScrollContainer::measure() {
    co_await next_frame();
    limit_ = get_h_scroll_bar()->get_max() - get_size().x;
}

void MarqueeScrollContainer::_process(double delta) {
    if (limit_ <= 0) return;
    // offset_ keeps the fraction and only the value passed on is floored, so small steps add up
    // across frames.
    offset_ += scroll_speed * delta;
    if (offset_ >= limit_) offset_ = 0.0;
    set_h_scroll(std::floor(offset_));
}

String MarqueeScrollContainer::joined_content() const {
    String out;
    for (size_t i = 0; i < list_.size(); ++i) {
        if (i) out += SEPARATOR;
        out += tr(list_[i].to_string());
    }
    return out;
}

void MarqueeScrollContainer::show_list() {
    if (auto* label = dynamic_cast<Label*>(find_child("MarqueeLabel"))) label->set_text(joined_content());
    start_task(this, measure());
}

void MarqueeScrollContainer::add_content_to_list(const String& text) {
    list_.push_back(text);
    show_list();
}

void MarqueeScrollContainer::remove_content_to_list(const String& text) {
    list_.erase(text);
    show_list();
}

void MarqueeScrollContainer::set_marquee_content(const String& text) {
    if (auto* label = dynamic_cast<Label*>(find_child("MarqueeLabel"))) label->set_text(text);
    start_task(this, measure());
}

void MarqueeScrollContainer::bind_members(ClassBinder& b) {
    b.property("scroll_speed", &MarqueeScrollContainer::scroll_speed);
    b.method("add_content_to_list", &MarqueeScrollContainer::add_content_to_list);
    b.method("remove_content_to_list", &MarqueeScrollContainer::remove_content_to_list);
    b.method("set_marquee_content", &MarqueeScrollContainer::set_marquee_content);
}

REGISTER_CLASS(MarqueeScrollContainer);
