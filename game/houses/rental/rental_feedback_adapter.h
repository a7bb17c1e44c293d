// Tells the player how a rental went: a success or error toast, or a message box without
// callbacks. One of the adapters of the house rental.
#pragma once

#include "engine/core/ref_counted.h"

class RentalFeedbackAdapter : public RefCounted {
    OBJ_CLASS(RentalFeedbackAdapter, RefCounted)

public:
    virtual void show_success(const String& message);
    virtual void show_error(const String& message);
    virtual void show_confirm(const String& message);
    static void bind_members(ClassBinder& b);
};
