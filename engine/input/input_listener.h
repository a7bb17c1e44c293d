// The input callbacks of a node. Canvas items have them already; a plain Node that wants input
// also derives from InputListener. The router calls them in reverse tree order.
#pragma once

#include "engine/input/input_event.h"

class InputListener {
public:
    virtual ~InputListener() = default;
    // Every event, before the interface sees it; call InputRouter::set_input_as_handled to stop it.
    virtual void _input(const InputEvent& event) { (void)event; }
    // Events that neither the interface nor an _input took.
    virtual void _unhandled_input(const InputEvent& event) { (void)event; }
};
