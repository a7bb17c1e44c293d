// The third global question box of the main interface: it hides before it calls the chosen
// method, so a callback that asks it again leaves it shown. Captions come from the options;
// the deny button shows only when a deny method is named. Registers as confirm_panel3.
#pragma once

#include "game/interface/confirm_panel.h"

class HideFirstConfirmPanel : public ConfirmPanel {
    OBJ_CLASS(HideFirstConfirmPanel, ConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/ui/common/global_confirm_panel_3";

    void show_confirm(const String& text, Object* target_object, const String& confirm_action,
                      const String& deny_action, const Dictionary& custom_data = Dictionary()) override;
    void on_confirm() override;
    void on_deny() override;
};
