/*
 * Builds a themed box around a wrapping label. The label is the box's child, so freeing the box
 * frees both.
 */
#include "game/interface/tooltip_helper.h"

#include "engine/ui/label.h"

PanelContainer* TooltipHelper::create_tooltip(const String& text) {
    auto* box = new PanelContainer();
    box->set_name("Tooltip");
    box->set_theme_type_variation("TooltipPanel");
    auto* label = new Label(text);
    label->set_name("TooltipLabel");
    label->set_theme_type_variation("TooltipLabel");
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    label->set_custom_minimum_size({MAX_TOOLTIP_WIDTH, 0});
    box->add_child(label);
    return box;
}
