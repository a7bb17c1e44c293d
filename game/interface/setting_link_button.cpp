/*
 * Stores the link in uri before showing the button, whose caption is set once at construction.
 */
#include "game/interface/setting_link_button.h"

REGISTER_CLASS(SettingLinkButton);

SettingLinkButton::SettingLinkButton() { set_text("SETTING_LINK_BUTTON"); }

void SettingLinkButton::show_button(const String& link) {
    uri = link;
    show();
}

void SettingLinkButton::bind_members(ClassBinder& b) { b.method("show_button", &SettingLinkButton::show_button); }
