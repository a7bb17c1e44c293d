/*
 * Shows one control child at a time under a tab row that mirrors the children. A press in the row
 * goes from _gui_input() to the bar, whose signal calls set_current_tab(), which swaps visibility
 * and queues a new layout. Changes to the child list rebuild the row through refresh_tabs(). While
 * the container itself writes to the bar, updating_ is set so that the bar's signal does not come
 * back as a selection.
 */
#include "engine/ui/tab_container.h"

#include <algorithm>

REGISTER_CLASS(TabContainer);

TabContainer::TabContainer() : bar_(new TabBar()) {
    set_mouse_filter(MOUSE_FILTER_STOP);
    bar_->connect("tab_changed", Callable(
                                     [this](const Array& a) {
                                         if (!updating_) set_current_tab(int(a.get(0).to_int()));
                                     },
                                     this));
    connect("child_entered_tree", Callable([this](const Array&) { refresh_tabs(); }, this));
    // A leaving child just marks the row as stale; _sort_children() rebuilds it later.
    connect("child_exiting_tree", Callable(
                                      [this](const Array&) {
                                          refresh_pending_ = true;
                                          queue_sort();
                                      },
                                      this));
    connect("child_order_changed", Callable([this](const Array&) { refresh_tabs(); }, this));
}

// The bar is not added as a child, so the container has to delete it.
TabContainer::~TabContainer() { delete bar_; }

// Page indexes count this filtered list, not the children: after a control, a plain node and
// another control, the second control is page 1.
std::vector<Control*> TabContainer::pages() const {
    std::vector<Control*> out;
    for (Node* n : get_children())
        if (auto* c = dynamic_cast<Control*>(n); c && !c->is_queued_for_deletion()) out.push_back(c);
    return out;
}

int TabContainer::get_tab_count() const { return int(pages().size()); }

Control* TabContainer::get_tab_control(int index) const {
    std::vector<Control*> p = pages();
    return index >= 0 && index < int(p.size()) ? p[size_t(index)] : nullptr;
}

Control* TabContainer::get_current_tab_control() const { return get_tab_control(current_); }

void TabContainer::set_tab_title(int index, const String& title) {
    if (Control* c = get_tab_control(index)) {
        // Keyed by instance id, so a title stays with its page when the order changes.
        titles_[c->get_instance_id()] = title;
        refresh_tabs();
    }
}

String TabContainer::get_tab_title(int index) const {
    Control* c = get_tab_control(index);
    if (!c) return {};
    auto it = titles_.find(c->get_instance_id());
    return it != titles_.end() ? it->second : c->get_name();
}

void TabContainer::refresh_tabs() {
    updating_ = true;
    bar_->clear_tabs();
    std::vector<Control*> p = pages();
    for (size_t i = 0; i < p.size(); ++i) bar_->add_tab(get_tab_title(int(i)));
    if (p.empty())
        current_ = -1;
    else if (current_ < 0 || current_ >= int(p.size()))
        current_ = 0;
    // The first add_tab() put the bar at 0, so a different index emits here, under updating_. With
    // no pages the bar refuses -1 and stays at the -1 that clear_tabs() set.
    bar_->set_current_tab(current_);
    updating_ = false;
    for (size_t i = 0; i < p.size(); ++i) p[i]->set_visible(int(i) == current_);
    queue_sort();
    update_minimum_size();
}

void TabContainer::set_current_tab(int index) {
    if (index < 0 || index >= get_tab_count() || index == current_) return;
    current_ = index;
    updating_ = true;
    bar_->set_current_tab(index);
    updating_ = false;
    std::vector<Control*> p = pages();
    for (size_t i = 0; i < p.size(); ++i) p[i]->set_visible(int(i) == current_);
    queue_sort();
    // Emitted last, so listeners find the new page already made visible.
    emit_signal("tab_changed", Array{index});
}

double TabContainer::header_height() const { return bar_->get_combined_minimum_size().y; }

Vector2 TabContainer::_get_minimum_size() const {
    Vector2 m;
    // Hidden pages count too, so switching pages does not change the minimum size.
    for (Control* c : pages()) {
        Vector2 cm = c->get_combined_minimum_size();
        m = Vector2(std::max(m.x, cm.x), std::max(m.y, cm.y));
    }
    if (Ref<StyleBox> s = get_theme_stylebox("panel"); s.is_valid()) m += s->get_minimum_size();
    Vector2 bm = bar_->get_combined_minimum_size();
    return {std::max(m.x, bm.x), m.y + bm.y};
}

void TabContainer::_sort_children() {
    if (refresh_pending_) {
        refresh_pending_ = false;
        refresh_tabs();
    }
    Vector2 size = get_size();
    double h = header_height();
    // The bar gets its size by hand, as it is not laid out as a child; its tab rectangles take
    // their height from it.
    bar_->set_size(Vector2(size.x, h));
    Rect2 area(0, h, size.x, std::max(0.0, size.y - h));
    if (Ref<StyleBox> s = get_theme_stylebox("panel"); s.is_valid()) area = s->content_rect(area);
    if (Control* c = get_current_tab_control()) fit_child_in_rect(c, area);
}

void TabContainer::_gui_input(const InputEvent& event) {
    // The bar is drawn at the container's origin, so positions pass on unchanged.
    if (event.is_pointer() && event.position.y >= header_height()) return;
    bar_->_gui_input(event);
}

void TabContainer::_draw(Renderer& renderer) {
    double h = header_height();
    Vector2 size = get_size();
    if (Ref<StyleBox> s = get_theme_stylebox("panel"); s.is_valid())
        s->draw(renderer, Rect2(0, h, size.x, std::max(0.0, size.y - h)));
    bar_->_draw(renderer);
}

void TabContainer::bind_members(ClassBinder& b) {
    b.property("current_tab", &TabContainer::get_current_tab, &TabContainer::set_current_tab, PROPERTY_NONE);
    b.signal("tab_changed");
}
