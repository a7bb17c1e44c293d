// The page of the home settings panel's information buttons (credits, terms, privacy, contact):
// a title, rich-text content and, for the contact page, a link button. It starts hidden; its
// close button or a left click on its background hides it.
#pragma once

#include "engine/ui/control.h"

class Label;
class RichTextLabel;
class SettingLinkButton;

class SettingsInfoPanel : public Control {
    OBJ_CLASS(SettingsInfoPanel, Control)

public:
    SettingsInfoPanel();

    // Shows the page; the link button shows only when link_url is given.
    void show_info(const String& title, const String& content, const String& link_url = "");

    Label* get_title_label() const;
    RichTextLabel* get_content_label() const;
    SettingLinkButton* get_link_button() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_background_input(const Variant& event);
};
