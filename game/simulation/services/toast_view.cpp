/*
 * Builds a toast's label and timer and reports how much room the toast needs. ToastManager reaches
 * both children through the getters, sets text and style, and then places the view by its combined
 * minimum size, so the wrapping done here decides how large a toast appears.
 */
#include "game/simulation/services/toast_view.h"

#include <algorithm>

#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "game/interface/game_theme.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(ToastView);
REGISTER_SCENE(ToastManager::TOAST_SCENE_PATH, false, [] { return new ToastView(); });

ToastView::ToastView() {
    set_name("Toast");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_theme_type_variation(GameTheme::TOAST);
    auto* label = create_child<Label>("Label");
    label->set_theme_type_variation(GameTheme::TOAST_TEXT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    auto* timer = create_child<Timer>("Timer");
    timer->set_one_shot(true);
}

Label* ToastView::get_label() const { return get_node_as<Label>("Label"); }

Timer* ToastView::get_timer() const { return get_node_as<Timer>("Timer"); }

// Measures twice: the first pass finds the widest line, the second wraps at the capped width to
// count the lines.
Vector2 ToastView::_get_minimum_size() const {
    Vector2 m;
    if (const Label* label = get_label()) {
        const Ref<Font> font = label->get_theme_font();
        const int size = label->get_theme_font_size("font_size");
        // Measures the translated text, as a message may be a translation key of another length.
        const String shown = label->atr(label->get_text());
        double natural = 0;
        for (const String& line : TextLayout::wrap(font, shown, size, 0, false))
            natural = std::max(natural, TextLayout::measure(font, line, size).x);
        // Rounded up, so a text 100.3 wide gets 101 pixels and not too few; the cap is a whole
        // number, so the width stays within 420.
        const double width = std::ceil(std::min(natural, MAX_TEXT_WIDTH));
        const std::vector<String> lines = TextLayout::wrap(font, shown, size, width, true);
        // At least one line, so n - 1 cannot go below zero. Three lines of height 20 with spacing
        // 4 need 60 + 8 = 68.
        const double n = double(std::max<size_t>(lines.size(), 1));
        const double h = n * TextLayout::line_height(font, size) + (n - 1) * label->get_theme_constant("line_spacing");
        m = Vector2(width, shown.empty() ? 0 : h);
        if (Ref<StyleBox> style = label->get_theme_stylebox("normal"); style.is_valid()) m += style->get_minimum_size();
    }
    if (Ref<StyleBox> style = get_theme_stylebox("panel"); style.is_valid()) m += style->get_minimum_size();
    return m;
}
