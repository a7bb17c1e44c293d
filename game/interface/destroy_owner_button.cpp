/*
 * Hides the owner at once and leaves the freeing to a delayed task that runs on the owner, not on
 * the button. The signal goes out first on each press, even when the owner is already queued for
 * deletion and nothing else happens.
 */
#include "game/interface/destroy_owner_button.h"

#include "game/interface/owner_of_button.h"

void DestroyOwnerButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void DestroyOwnerButton::on_pressed() {
    emit_signal("on_close_owner");
    Node* owner = owner_of_button(this);
    if (owner->is_queued_for_deletion()) return;
    if (auto* item = dynamic_cast<CanvasItem*>(owner)) item->hide();
    start_task(owner, free_later(owner));
}

Task DestroyOwnerButton::free_later(Node* owner) {
    co_await seconds(FREE_DELAY, false, false);
    owner->queue_free();  // the task dies with its owner, so owner is alive here
}

void DestroyOwnerButton::bind_members(ClassBinder& b) {
    b.method("_on_pressed", &DestroyOwnerButton::on_pressed);
    b.signal("on_close_owner");
}

REGISTER_CLASS(DestroyOwnerButton);
