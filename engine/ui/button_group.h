// Joins toggle buttons so that at most one is pressed (exactly one once any is, unless
// unpressing is allowed). Category columns and tab rows use it.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"

class BaseButton;

class ButtonGroup : public RefCounted {
    OBJ_CLASS(ButtonGroup, RefCounted)

public:
    // Whether pressing the pressed button again releases it.
    bool allow_unpress = false;

    BaseButton* get_pressed_button() const;
    // Live members in joining order.
    std::vector<BaseButton*> get_buttons() const;

    static void bind_members(ClassBinder& b);

private:
    friend class BaseButton;
    void add(BaseButton* b);
    void remove(BaseButton* b);

    std::vector<ObjectID> buttons_;
};
