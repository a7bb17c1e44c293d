/*
 * Draws the background, then the fill for the Range's ratio, then the percentage on top. The fill
 * mode decides which axis shrinks and which edge stays fixed.
 */
#include "engine/ui/progress_bar.h"

#include <cmath>

#include "engine/ui/text_layout.h"

REGISTER_CLASS(ProgressBar);

ProgressBar::ProgressBar() {
    set_mouse_filter(MOUSE_FILTER_STOP);
    // Finer than Range's default step of 1, which would round a value such as 0.5 to a whole
    // number.
    set_step(0.01);
}

Vector2 ProgressBar::_get_minimum_size() const {
    Vector2 m;
    if (Ref<StyleBox> bg = get_theme_stylebox("background"); bg.is_valid()) m = bg->get_minimum_size();
    if (show_percentage) {
        // Only the height of the text is reserved; the width is left to the layout.
        double h = TextLayout::line_height(get_theme_font(), get_theme_font_size("font_size"));
        m.y = std::max(m.y, h);
    }
    return m;
}

void ProgressBar::_draw(Renderer& renderer) {
    Vector2 size = get_size();
    Rect2 rect(Vector2(), size);
    if (Ref<StyleBox> bg = get_theme_stylebox("background"); bg.is_valid()) bg->draw(renderer, rect);
    double r = get_as_ratio();
    Rect2 fill = rect;
    switch (fill_mode) {
        case FILL_BEGIN_TO_END:
            fill.size.x = std::round(size.x * r);
            break;
        case FILL_END_TO_BEGIN:
            fill.size.x = std::round(size.x * r);
            // Whole pixels keep the edge sharp: at 200 wide and a ratio of 0.333 the fill is 67
            // wide and starts at 133.
            fill.position.x = size.x - fill.size.x;
            break;
        case FILL_TOP_TO_BOTTOM:
            fill.size.y = std::round(size.y * r);
            break;
        case FILL_BOTTOM_TO_TOP:
            fill.size.y = std::round(size.y * r);
            fill.position.y = size.y - fill.size.y;
            break;
    }
    // An empty fill is skipped, so the style box is not asked to draw in a rectangle without area.
    if (fill.size.x > 0 && fill.size.y > 0)
        if (Ref<StyleBox> fs = get_theme_stylebox("fill"); fs.is_valid()) fs->draw(renderer, fill);
    if (show_percentage) {
        Ref<Font> font = get_theme_font();
        int fsz = get_theme_font_size("font_size");
        // Rounded down, so a ratio of 0.999 reads 99% and not 100%.
        String text = std::to_string(int(std::floor(r * 100))) + "%";
        Vector2 ts = TextLayout::measure(font, text, fsz);
        renderer.draw_string(font, Vector2(std::floor((size.x - ts.x) / 2), std::floor((size.y - ts.y) / 2)), text, fsz,
                             get_theme_color("font_color"));
    }
}

void ProgressBar::bind_members(ClassBinder& b) {
    b.property("show_percentage", &ProgressBar::show_percentage);
    b.property("fill_mode", &ProgressBar::fill_mode);
}
