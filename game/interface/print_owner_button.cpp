/*
 * Logs, on each press, the tree path of the node that owner_of_button() picks: the owner, else the
 * parent, else the button itself.
 */
#include "game/interface/print_owner_button.h"

#include "game/interface/owner_of_button.h"
#include "game/simulation/services/logger.h"

void PrintOwnerButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void PrintOwnerButton::on_pressed() { Logger::info("clicking %s", owner_of_button(this)->get_path().str()); }

void PrintOwnerButton::bind_members(ClassBinder& b) { b.method("_on_pressed", &PrintOwnerButton::on_pressed); }

REGISTER_CLASS(PrintOwnerButton);
