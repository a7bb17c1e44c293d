// A tab of the data editor: a form or tool that reports to the editor's message line through
// "message_requested" (text, type "error", "success" or "info"). A tab sets itself up when it
// first enters the tree: _setup_ui, then _connect_signals.
#pragma once

#include "engine/scene/resource.h"
#include "engine/ui/box_container.h"

class BaseEditor : public VBoxContainer {
    OBJ_CLASS(BaseEditor, VBoxContainer)

public:
    // Emptied by clear_form; nothing else reads it.
    String current_resource_path;

    // Prepares the tab (its title among them); the base does nothing.
    virtual void _setup_ui() {}
    // Connects the tab's buttons; the base does nothing.
    virtual void _connect_signals() {}
    // Resets the form; the base empties current_resource_path.
    virtual void clear_form() { current_resource_path.clear(); }
    // Fills the form from a record; the base does nothing.
    virtual void load_from_resource(const Ref<Resource>& resource) { (void)resource; }
    // A record built from the form, or null; the base gives null.
    virtual Ref<Resource> create_resource() { return Ref<Resource>(); }

    // Emits message_requested with both values.
    void show_message(const String& text, const String& type = "info");
    // Writes record to path and reports the result: saved + path, or the writer's reason.
    bool save_record(const Ref<Resource>& record, const String& path, const String& saved);

    void _enter_tree() override;

    static void bind_members(ClassBinder& b);

private:
    bool set_up_ = false;
};
