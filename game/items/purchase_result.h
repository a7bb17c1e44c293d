// What a purchase came to: success, the message to show and for how long, what it cost.
#pragma once

#include "engine/core/object.h"

// Reference-counted, so one result can be passed from the purchase to whatever displays it. The
// fields are public and unchecked; failure() and ok() set them consistently.
class PurchaseResult : public RefCounted {
    OBJ_CLASS(PurchaseResult, RefCounted)

public:
    // A result that nobody fills in counts as a failure with no message.
    PurchaseResult() = default;
    PurchaseResult(bool p_success, String p_message, int64_t p_total_cost = 0, String p_item_id = "",
                   int64_t p_quantity = 0, double p_show_duration = 2.0)
        : success(p_success),
          message(std::move(p_message)),
          total_cost(p_total_cost),
          item_id(std::move(p_item_id)),
          quantity(p_quantity),
          show_duration(p_show_duration) {}

    bool success = false;
    String message;
    // Stays 0 in a result made by failure().
    int64_t total_cost = 0;
    String item_id;
    int64_t quantity = 0;
    double show_duration = 2.0;

    static Ref<PurchaseResult> failure(const String& reason);
    // The cost is stored as given, not computed from the quantity.
    static Ref<PurchaseResult> ok(const String& msg, int64_t cost, const String& p_item_id, int64_t p_quantity,
                                  double p_show_duration = 2.0);

    static void bind_members(ClassBinder& b);
};
