/*
 * Holds the developer switch in one file-local flag that starts at the build's default;
 * register_actions reads it when called, so switching on later needs another call.
 */
#include "game/devtools/dev_tools.h"

#include "engine/input/input_map.h"
#include "game/devtools/cheat_console.h"

namespace {

constexpr bool BUILD_DEFAULT =
#ifdef LIFESIM_DEBUG_BUILD
    true;
#else
    false;
#endif

bool enabled_ = BUILD_DEFAULT;

}  // namespace

bool DevTools::enabled() { return enabled_; }

void DevTools::set_enabled(bool on) { enabled_ = on; }

void DevTools::reset() { enabled_ = BUILD_DEFAULT; }

void DevTools::register_actions() {
    if (!enabled_) return;
    CheatConsole::register_action();
    InputMap& map = InputMap::get();
    // A repeated call stops here, keeping one F1 binding.
    if (map.has_action(MOXI_ACTION)) return;
    map.add_action(MOXI_ACTION);
    map.action_add_binding(MOXI_ACTION, InputMap::key(SDLK_F1));
}
