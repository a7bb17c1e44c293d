// A one-time message box: a text (or reward panel data) with a confirm and an optional deny
// button that call named methods on a target, then free the box.
#pragma once

#include "engine/scene/node.h"

class OnetimeConfirmPanel : public Node {
    OBJ_CLASS(OnetimeConfirmPanel, Node)

public:
    String confirm_text;
    WeakRef<Object> target;
    String confirm_action;
    String deny_action;
    Dictionary custom_data;
    bool is_reward_panel = false;
    bool deny_visible = false;

    void show_confirm(const String& text, Object* target_object, const String& confirm,
                      const String& deny, const Dictionary& data);
    void confirm();
    void deny();

    static void bind_members(ClassBinder& b);
};
