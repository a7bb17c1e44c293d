#include "game/interface/onetime_confirm_panel.h"

void OnetimeConfirmPanel::show_confirm(const String& text, Object* target_object, const String& confirm,
                                       const String& deny, const Dictionary& data) {
    confirm_text = text;
    target = WeakRef<Object>(target_object);
    confirm_action = confirm;
    deny_action = deny;
    custom_data = data;
    bool any_action = !confirm.empty() || !deny.empty();
    deny_visible = any_action && !data.get("force_confirm", false).to_bool();
}

void OnetimeConfirmPanel::confirm() {
    Object* t = target.get();
    if (t && !confirm_action.empty()) {
        Variant param = custom_data.get("cache_param", Variant());
        bool empty = param.is_nil() || (param.is_string() && param.as_string().empty()) ||
                     (param.is_array() && param.as_array().empty()) || (param.is_dict() && param.as_dict().empty());
        bool has_param = !is_reward_panel && !empty;
        t->call(confirm_action, has_param ? Array{param} : Array());
    }
    queue_free();
}

void OnetimeConfirmPanel::deny() {
    Object* t = target.get();
    if (t && !deny_action.empty()) t->call(deny_action);
    queue_free();
}

void OnetimeConfirmPanel::bind_members(ClassBinder& b) {
    b.property("confirm_text", &OnetimeConfirmPanel::confirm_text, PROPERTY_NONE);
    b.property("custom_data", &OnetimeConfirmPanel::custom_data, PROPERTY_NONE);
    b.method("show_confirm", &OnetimeConfirmPanel::show_confirm);
    b.method("confirm", &OnetimeConfirmPanel::confirm);
    b.method("deny", &OnetimeConfirmPanel::deny);
}

REGISTER_CLASS(OnetimeConfirmPanel);
