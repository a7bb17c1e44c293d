/*
 * Gives every editor tab its shared behaviour: one-time set-up on entering the tree, and saving
 * that turns success or failure into a message_requested signal.
 */
#include "game/tools/game_data_editor/base_editor.h"

#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(BaseEditor);

void BaseEditor::show_message(const String& text, const String& type) { emit("message_requested", text, type); }

bool BaseEditor::save_record(const Ref<Resource>& record, const String& path, const String& saved) {
    String error;
    if (!FileUtils::_save_to_resource(record, path, &error)) {
        show_message("保存失败: " + error, "error");
        return false;
    }
    show_message(saved + path, "success");
    return true;
}

void BaseEditor::_enter_tree() {
    VBoxContainer::_enter_tree();
    // A tab that leaves the tree and enters again keeps its fields; a second _connect_signals
    // would make one press act twice.
    if (set_up_) return;
    set_up_ = true;
    _setup_ui();
    _connect_signals();
}

void BaseEditor::bind_members(ClassBinder& b) { b.signal("message_requested"); }
