// The one-time question box that MenuManager makes anew for each message: a text, a confirm
// button and, when a method is named, a deny button. Its confirm options set the captions, a
// parameter handed to the confirm method, and whether only the confirm button shows. Freed a
// second after the choice.
#pragma once

#include "game/interface/disposable_confirm_panel.h"

class OnetimeConfirmPanel : public DisposableConfirmPanel {
    OBJ_CLASS(OnetimeConfirmPanel, DisposableConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/ui/common/confirm_panel2";

    // Reads "confirm_button_text", "deny_button_text", "cache_param" and "force_confirm".
    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;

    static void bind_members(ClassBinder&) {}

protected:
    // The confirm method gets "cache_param" as its one argument when that is set and not empty
    // (not nil, false, 0, "" or an empty list or dictionary), else no argument.
    void confirm_choice() override;
};
