/*
 * Keeps the membership list of a button group as object ids, while the pressed state stays in the
 * buttons and is looked up on request.
 */
#include "engine/ui/button_group.h"

#include <algorithm>

#include "engine/ui/base_button.h"

REGISTER_CLASS(ButtonGroup);

// Joining twice has no effect, so a button keeps its first place in the order.
void ButtonGroup::add(BaseButton* b) {
    ObjectID id = b->get_instance_id();
    if (std::find(buttons_.begin(), buttons_.end(), id) == buttons_.end()) buttons_.push_back(id);
}

void ButtonGroup::remove(BaseButton* b) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b->get_instance_id()), buttons_.end());
}

// An id that no longer leads to a BaseButton is skipped but stays in the list.
std::vector<BaseButton*> ButtonGroup::get_buttons() const {
    std::vector<BaseButton*> out;
    for (ObjectID id : buttons_)
        if (auto* b = dynamic_cast<BaseButton*>(ObjectDB::get_instance(id))) out.push_back(b);
    return out;
}

BaseButton* ButtonGroup::get_pressed_button() const {
    for (BaseButton* b : get_buttons())
        if (b->is_pressed()) return b;
    return nullptr;
}

void ButtonGroup::bind_members(ClassBinder& b) {
    b.property("allow_unpress", &ButtonGroup::allow_unpress);
    b.method("get_pressed_button", &ButtonGroup::get_pressed_button);
    b.signal("pressed");
}
