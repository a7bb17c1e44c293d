/*
 * Formats a drop entry for logs, with a placeholder when the item id is empty, and exposes its
 * fields and validity check to the class binder.
 */
#include "game/activities/trash_can/trash_can_drop_entry.h"

REGISTER_CLASS(TrashCanDropEntry);

String TrashCanDropEntry::describe() const {
    return format("%s x%d (权重 %d)", item_id.empty() ? String("(空)") : item_id, quantity, weight);
}

void TrashCanDropEntry::bind_members(ClassBinder& b) {
    b.property("item_id", &TrashCanDropEntry::item_id);
    b.property("weight", &TrashCanDropEntry::weight);
    b.property("quantity", &TrashCanDropEntry::quantity);
    b.method("is_valid_entry", &TrashCanDropEntry::is_valid_entry);
}
