/*
 * Hooks the button's own pressed signal to a log line; the name given to connect must match the
 * one bound in bind_members.
 */
#include "game/interface/logging_texture_button.h"

#include "game/interface/owner_of_button.h"
#include "game/simulation/services/logger.h"

void LoggingTextureButton::_ready() { connect("pressed", Callable(this, "_on_pressed")); }

void LoggingTextureButton::on_pressed() { Logger::info("pressed, owner %s", owner_of_button(this)->get_name()); }

void LoggingTextureButton::bind_members(ClassBinder& b) { b.method("_on_pressed", &LoggingTextureButton::on_pressed); }

REGISTER_CLASS(LoggingTextureButton);
