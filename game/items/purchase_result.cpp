/*
 * Builds the two kinds of purchase outcome through one constructor, so that callers need not pass
 * the success flag themselves.
 */
#include "game/items/purchase_result.h"

REGISTER_CLASS(PurchaseResult);

// Cost, item id and quantity keep the constructor defaults of 0, empty and 0; only the reason
// tells failures apart.
Ref<PurchaseResult> PurchaseResult::failure(const String& reason) { return Ref<PurchaseResult>::make(false, reason); }

Ref<PurchaseResult> PurchaseResult::ok(const String& msg, int64_t cost, const String& p_item_id, int64_t p_quantity,
                                       double p_show_duration) {
    return Ref<PurchaseResult>::make(true, msg, cost, p_item_id, p_quantity, p_show_duration);
}

// Exposes the fields by name.
void PurchaseResult::bind_members(ClassBinder& b) {
    b.property("success", &PurchaseResult::success, PROPERTY_NONE);
    b.property("message", &PurchaseResult::message, PROPERTY_NONE);
    b.property("total_cost", &PurchaseResult::total_cost, PROPERTY_NONE);
    b.property("item_id", &PurchaseResult::item_id, PROPERTY_NONE);
    b.property("quantity", &PurchaseResult::quantity, PROPERTY_NONE);
    b.property("show_duration", &PurchaseResult::show_duration, PROPERTY_NONE);
}
