// The global picture box of the main interface: a question box with a large picture and, for
// prizes, a sparkle effect behind it. Shown through show_confirm2 (the scratch card's prize
// notices); registers itself as confirm_panel2 of MenuManager.
#pragma once

#include "game/interface/confirm_panel.h"

class PictureConfirmPanel : public ConfirmPanel {
    OBJ_CLASS(PictureConfirmPanel, ConfirmPanel)

public:
    static constexpr const char* SCENE = "scene/ui/common/global_confirm_panel_2";

    // The picture shown when show_confirm2 names none.
    String default_pic_res = "resource/menu/gift_icon";

    // The base show_confirm, then the picture (picture_res, else default_pic_res), the deny
    // button when a method is named, and the gift effect when asked. title is not shown.
    void show_confirm2(const String& text, Object* target_object, const String& confirm_action,
                       const String& deny_action, const String& title, const String& picture_res,
                       bool show_gift_effect = false);

    static void bind_members(ClassBinder& b);
};
