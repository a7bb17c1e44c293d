/*
 * Stores every reported line and shows it in text columns that are created when first needed.
 * line() rebuilds the text of the last column from the stored list, so earlier full columns are
 * left alone.
 */
#include "game/devtools/diagnostic_report.h"

#include "engine/core/print.h"
#include "engine/ui/label.h"
#include "game/devtools/diagnostic_stage.h"

REGISTER_CLASS(DiagnosticReport);

DiagnosticReport::DiagnosticReport() {
    set_name("DiagnosticReport");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    diagnostic_stage::add_backdrop(this)->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

Label* DiagnosticReport::column(size_t index) {
    const String name = format("Column%d", int64_t(index));
    if (auto* l = dynamic_cast<Label*>(find_child(name))) return l;
    auto* l = create_child<Label>(name);
    l->set_auto_translate(false);
    l->add_theme_font_size_override("font_size", 15);
    l->set_position(Vector2(24 + 620 * double(index), 16));
    l->set_size(Vector2(600, 690));
    return l;
}

void DiagnosticReport::line(const String& text) {
    print_line(text);
    lines_.push_back(text);
    const size_t col = (lines_.size() - 1) / LINES_PER_COLUMN;
    String shown;
    for (size_t i = col * LINES_PER_COLUMN; i < lines_.size(); ++i) {
        if (i > col * LINES_PER_COLUMN) shown += "\n";
        shown += lines_[i];
    }
    column(col)->set_text(shown);
}
