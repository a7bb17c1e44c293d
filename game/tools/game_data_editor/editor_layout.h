// Building blocks of the data editor's tab layouts: a captioned field in a two-column form and
// the unique names the tabs find their fields by.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"

namespace editor_layout {

// A form of caption and field rows.
inline GridContainer* form(Control* parent) {
    auto* grid = parent->create_child<GridContainer>("Form");
    grid->set_columns(2);
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    return grid;
}

// A new field named name (unique in its scene) after its caption.
template <typename T>
T* field(GridContainer* form, const String& caption, const String& name) {
    auto* label = form->create_child<Label>(name + "Caption");
    label->set_auto_translate(false);
    label->set_text(caption);
    auto* control = form->create_child<T>(name);
    control->set_unique_name_in_owner(true);
    control->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    control->set_auto_translate(false);
    return control;
}

// A button named name (unique in its scene) below the form.
inline Button* button(Control* tab, const String& name, const String& text) {
    auto* button = tab->create_child<Button>(name);
    button->set_unique_name_in_owner(true);
    button->set_auto_translate(false);
    button->set_text(text);
    return button;
}

// Runs action whenever the editor's button of that unique name is pressed.
template <typename F>
void on_pressed(Node* editor, const String& name, F action) {
    if (auto* button = editor->get_node_as<Button>("%" + name))
        button->connect("pressed", Callable([action](const Array&) { action(); }, editor));
}

}  // namespace editor_layout
