// Tells the player: a toast, or a message box with the message and no target.
// One of the adapters of the house rental.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/core/ref_counted.h"

class RentalFeedbackAdapter : public RefCounted {
    OBJ_CLASS(RentalFeedbackAdapter, RefCounted)

public:
    virtual void show_toast(const String& text);
    virtual void show_confirmation(const String& text);
    static void bind_members(ClassBinder& b);
};
