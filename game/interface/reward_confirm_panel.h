// The one-time reward box: a title, an optional message, a list of gained things (picture, name,
// amount) or one large picture, and the buttons of a question box. Made anew for each reward
// and freed a second after the choice.
#pragma once

#include "game/interface/disposable_confirm_panel.h"

class RewardConfirmPanel : public DisposableConfirmPanel {
    OBJ_CLASS(RewardConfirmPanel, DisposableConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/ui/common/reward_confirm_panel";

    // Reads the reward panel data ("title", "show_text", "show_item", "show_pic",
    // "confirm_button_text", "deny_button_text"). Both buttons call their method without argument.
    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;

    static void bind_members(ClassBinder&) {}
};
