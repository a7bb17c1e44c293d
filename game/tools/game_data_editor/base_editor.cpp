#include "game/tools/game_data_editor/base_editor.h"

REGISTER_CLASS(BaseEditor);

void BaseEditor::show_message(const String& text, const String& type) { emit("message_requested", text, type); }

void BaseEditor::_enter_tree() {
    VBoxContainer::_enter_tree();
    if (set_up_) return;
    set_up_ = true;
    _setup_ui();
    _connect_signals();
}

void BaseEditor::bind_members(ClassBinder& b) { b.signal("message_requested"); }
