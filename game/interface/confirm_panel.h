// The base of the game's question boxes: a message with a confirm and a deny button whose
// presses call named methods on a target object. Its parts come from its layout by unique name
// ("confirm_label", "confirm_button_1", "deny_button_1"); the variants add their own.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

class ConfirmPanel : public Control {
    OBJ_CLASS(ConfirmPanel, Control)

public:
    static constexpr const char* GLOBAL_SCENE = "scene/ui/common/global_confirm_panel";

    WeakRef<Object> current_target_object;
    String current_confirm_action;  // "" for none
    String current_deny_action;     // "" for none
    String confirm_text;            // the text last shown
    // The registry field of MenuManager this instance writes itself into when it starts ("" for
    // none): the global panels of the main interface set it.
    String register_as;

    ConfirmPanel();

    // Sets the label, keeps the target and both method names, and shows the panel. Variants
    // call this first and then apply their options.
    virtual void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                              const String& deny_action, const Dictionary& custom_data = Dictionary());
    // Calls the method on the target without argument when both are set, then hides.
    virtual void on_confirm();
    virtual void on_deny();

    Label* confirm_label() const;
    Button* confirm_button() const;
    Button* deny_button() const;
    bool is_deny_visible() const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

protected:
    // Calls method on the target when both are set; false when nothing was called.
    bool call_target(String method, const Array& args = Array());
    // Shows the deny button when a confirm or deny method is named.
    void show_deny_when_any_action();
    // Button captions from "confirm_button_text" and "deny_button_text", when given.
    void apply_captions(const Dictionary& options);

private:
    bool shown_once_ = false;
};
