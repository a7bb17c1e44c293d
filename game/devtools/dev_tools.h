// Whether the developer tools are on: the hidden developer panel on "moxi", the rental panel's
// developer row, the item pop-up's spoilage readout. On in debug builds and, in any build, when
// the game starts with --dev-tools. Every developer feature asks here and nowhere else.
#pragma once

class DevTools {
public:
    static constexpr const char* MOXI_ACTION = "moxi";

    static bool enabled();
    // Set once at start-up from the command line; tests switch it both ways.
    static void set_enabled(bool on);
    // Back to the build's default (on in debug builds).
    static void reset();
    // Adds the developer actions ("moxi" on F1, "toggle_debug_panel" on the backquote) to the input map when the tools are on.
    static void register_actions();
};
