/*
 * Closes the button's owner on a press, either by hiding it or by ending it, depending on
 * free_owner.
 */
#include "game/interface/close_owner_parent_button.h"

#include "engine/core/print.h"
#include "game/interface/owner_of_button.h"
#include "game/simulation/services/logger.h"

void CloseOwnerParentButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void CloseOwnerParentButton::on_pressed() {
    Node* owner = owner_of_button(this);
    if (free_owner) {
        // Listeners run before the owner starts to close here, whereas in the hiding case below
        // they run once it is already hidden.
        emit_signal("on_close_owner");
        // The owner's own delayed_close takes precedence, and then nothing is freed from here.
        if (owner->has_method(DELAYED_CLOSE)) {
            owner->call(DELAYED_CLOSE);
        } else if (!owner->is_queued_for_deletion()) {
            print_line("killing " + owner->get_path().str());
            owner->queue_free();
        }
        return;
    }
    Logger::info("closing %s", owner->get_path().str());
    if (auto* item = dynamic_cast<CanvasItem*>(owner)) item->hide();
    emit_signal("on_close_owner");
}

// Works apart from the press: it emits no signal, and a parent that is no CanvasItem is left as it
// is.
void CloseOwnerParentButton::close_owner_parent() {
    if (auto* parent = dynamic_cast<CanvasItem*>(owner_of_button(this)->get_parent())) parent->hide();
}

void CloseOwnerParentButton::bind_members(ClassBinder& b) {
    b.property("free_owner", &CloseOwnerParentButton::free_owner);
    b.method("_on_pressed", &CloseOwnerParentButton::on_pressed);
    b.method("close_owner_parent", &CloseOwnerParentButton::close_owner_parent);
    b.signal("on_close_owner");
}

REGISTER_CLASS(CloseOwnerParentButton);
