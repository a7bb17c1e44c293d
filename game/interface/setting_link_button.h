// The link button of the settings info panel: hidden until a page gives it a link.
#pragma once

#include "engine/ui/link_button.h"

class SettingLinkButton : public LinkButton {
    OBJ_CLASS(SettingLinkButton, LinkButton)

public:
    SettingLinkButton();

    // Points the button at link and shows it.
    void show_button(const String& link);

    static void bind_members(ClassBinder& b);
};
