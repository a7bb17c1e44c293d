#include "game/characters/player_state_machine.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"

bool PlayerStateMachine::validate_state_change(const String& new_state_name) {
    State* cur = get_current_state();
    if (!cur) return true;
    const String& cur_name = cur->get_name();
    if (cur_name == "die") return false;
    if (new_state_name == "die") return true;
    if (new_state_name == "walk" && state_context.get("end_state", "") == Variant("sleep")) {
        GameSystem* gs = GameSystem::get();
        Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
        if (!decorate || !decorate->has_method("get_random_bed")) return false;
        return decorate->call("get_random_bed").as_object() != nullptr;
    }
    if (cur_name == "walk" && !is_free(new_state_name)) return true;
    if (!is_free(cur_name) && !is_free(new_state_name)) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel("INFO_PLAYER_BUSY_STATE", nullptr, "", "");
        return false;
    }
    return true;
}

void PlayerStateMachine::bind_members(ClassBinder& b) { b.property("free_state", &PlayerStateMachine::free_state); }

REGISTER_CLASS(PlayerStateMachine);
