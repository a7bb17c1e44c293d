// The one-time question box that MenuManager makes anew for each message: a text, a confirm
// button and, when a method is named, a deny button. Its confirm options set the captions, a
// parameter handed to the confirm method, and whether only the confirm button shows. Freed a
// second after the choice.
#pragma once

#include "game/interface/confirm_panel.h"

class OnetimeConfirmPanel : public ConfirmPanel {
    OBJ_CLASS(OnetimeConfirmPanel, ConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/ui/common/confirm_panel2";

    // The confirm options as given ("confirm_button_text", "deny_button_text", "cache_param",
    // "force_confirm").
    Dictionary custom_data;

    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;
    // The confirm method gets "cache_param" as its one argument when that is set and not empty
    // (not nil, false, 0, "" or an empty list or dictionary), else no argument.
    void on_confirm() override;
    void on_deny() override;

    static void bind_members(ClassBinder& b);
};
