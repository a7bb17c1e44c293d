/*
 * Makes blank Event nodes on request and registers their class.
 */
#include "game/simulation/event.h"

Event* Event::copy_eventdata(const Variant&) { return new Event(); }

REGISTER_CLASS(Event);
