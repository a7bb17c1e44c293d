/*
 * Keeps a list of titled tabs with one current index, lays them out left to right and turns
 * presses and arrow keys into selection. Hit testing and drawing both take their geometry from
 * get_tab_rect(), so what is drawn is what can be pressed. Input ends in set_current_tab(), which
 * emits the change signal; adding, removing and clearing tabs move the index silently. The index
 * is -1 while the list is empty.
 */
#include "engine/ui/tab_bar.h"

#include <cmath>

#include "engine/ui/pointer_input.h"
#include "engine/ui/text_layout.h"

REGISTER_CLASS(TabBar);

TabBar::TabBar() { set_focus_mode(FOCUS_ALL); }

void TabBar::add_tab(const String& title) {
    tabs_.push_back({title});
    // The first tab becomes current at once, without a signal.
    if (current_ < 0) current_ = 0;
    update_minimum_size();
}

void TabBar::remove_tab(int index) {
    if (index < 0 || index >= get_tab_count()) return;
    tabs_.erase(tabs_.begin() + index);
    // An index past the end falls back to the new last tab, or to -1 when none is left: with three
    // tabs and the last one current, removing it makes index 1 current.
    if (current_ >= get_tab_count()) current_ = get_tab_count() - 1;
    update_minimum_size();
}

void TabBar::clear_tabs() {
    tabs_.clear();
    current_ = -1;
    update_minimum_size();
}

String TabBar::get_tab_title(int index) const {
    return index >= 0 && index < get_tab_count() ? tabs_[size_t(index)].title : String();
}

void TabBar::set_tab_title(int index, const String& title) {
    if (index < 0 || index >= get_tab_count()) return;
    tabs_[size_t(index)].title = title;
    update_minimum_size();
}

void TabBar::set_tab_disabled(int index, bool disabled) {
    if (index >= 0 && index < get_tab_count()) tabs_[size_t(index)].disabled = disabled;
}

bool TabBar::is_tab_disabled(int index) const {
    return index >= 0 && index < get_tab_count() && tabs_[size_t(index)].disabled;
}

void TabBar::set_current_tab(int index) {
    // Setting the current index again is ignored, so listeners get no repeated signal.
    if (index < 0 || index >= get_tab_count() || index == current_) return;
    current_ = index;
    emit_signal("tab_changed", Array{index});
}

double TabBar::tab_width(int index) const {
    // The unselected style sizes a tab whatever state it is drawn in, so hovering or selecting
    // does not shift its neighbours. The index must be valid; it is not checked here.
    Ref<StyleBox> s = get_theme_stylebox("tab_unselected", "TabBar");
    double m = s.is_valid() ? s->get_minimum_size().x : 0;
    return m +
           TextLayout::measure(get_theme_font(), atr(tabs_[size_t(index)].title), get_theme_font_size("font_size")).x;
}

// Sums the widths and separations before the tab: widths 40 and 60 with a separation of 4 put tab
// 1 at x = 44. An unknown index gives an empty rectangle.
Rect2 TabBar::get_tab_rect(int index) const {
    double x = 0;
    int sep = get_theme_constant("h_separation", "TabBar");
    for (int i = 0; i < get_tab_count(); ++i) {
        double w = tab_width(i);
        if (i == index) return {x, 0, w, get_size().y};
        x += w + sep;
    }
    return {};
}

int TabBar::get_tab_idx_at_point(Vector2 local) const {
    for (int i = 0; i < get_tab_count(); ++i)
        if (get_tab_rect(i).has_point(local)) return i;
    return -1;
}

Vector2 TabBar::_get_minimum_size() const {
    double w = 0, h = 0;
    int sep = get_theme_constant("h_separation", "TabBar");
    Ref<StyleBox> s = get_theme_stylebox("tab_unselected", "TabBar");
    double text_h = TextLayout::line_height(get_theme_font(), get_theme_font_size("font_size"));
    h = text_h + (s.is_valid() ? s->get_minimum_size().y : 0);
    for (int i = 0; i < get_tab_count(); ++i) w += tab_width(i) + (i ? sep : 0);
    return {w, h};
}

void TabBar::_gui_input(const InputEvent& event) {
    if (event.emulated) return;
    bool press = event.pressed && is_pointer_button(event);
    if (press) {
        int idx = get_tab_idx_at_point(event.position);
        if (idx >= 0 && !is_tab_disabled(idx)) {
            emit_signal("tab_clicked", Array{idx});
            set_current_tab(idx);
            accept_event();
        }
        // A press ends here even when it hits no tab or a disabled one, but is then left
        // unaccepted.
        return;
    }
    if (event.type == InputEvent::MOUSE_MOTION) hovered_ = get_tab_idx_at_point(event.position);
    if (event.is_key() && event.pressed && has_focus()) {
        if (event.keycode == SDLK_LEFT && current_ > 0)
            set_current_tab(current_ - 1);
        else if (event.keycode == SDLK_RIGHT && current_ + 1 < get_tab_count())
            set_current_tab(current_ + 1);
        else
            return;
        // Reached when an arrow key had a tab to move to; other keys, and arrows at the ends, stay
        // unaccepted.
        accept_event();
    }
}

void TabBar::_draw(Renderer& renderer) {
    Ref<Font> font = get_theme_font();
    int size = get_theme_font_size("font_size");
    for (int i = 0; i < get_tab_count(); ++i) {
        Rect2 r = get_tab_rect(i);
        // Selected wins over disabled, and disabled over hovered. The text colour below tests
        // disabled first, so a current disabled tab gets the selected box with disabled text.
        const char* style = i == current_        ? "tab_selected"
                            : is_tab_disabled(i) ? "tab_disabled"
                            : i == hovered_      ? "tab_hovered"
                                                 : "tab_unselected";
        Ref<StyleBox> s = get_theme_stylebox(style, "TabBar");
        if (s.is_valid()) s->draw(renderer, r);
        Rect2 content = s.is_valid() ? s->content_rect(r) : r;
        String title = atr(tabs_[size_t(i)].title);
        Vector2 ts = TextLayout::measure(font, title, size);
        Color c = get_theme_color(is_tab_disabled(i) ? "font_disabled_color"
                                  : i == current_    ? "font_pressed_color"
                                                     : "font_color",
                                  "TabBar");
        renderer.draw_string(font,
                             Vector2(content.position.x, content.position.y + std::floor((content.size.y - ts.y) / 2)),
                             title, size, c);
    }
}

void TabBar::bind_members(ClassBinder& b) {
    b.property("current_tab", &TabBar::get_current_tab, &TabBar::set_current_tab, PROPERTY_NONE);
    b.signal("tab_changed");
    b.signal("tab_clicked");
}
