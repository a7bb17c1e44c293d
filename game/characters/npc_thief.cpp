#include "game/characters/npc_thief.h"

#include "engine/core/translation.h"
#include "game/characters/sub_state_machine1.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(NPCThief);

SubStateMachine1* NPCThief::sub_statemachine() const { return get_node_as<SubStateMachine1>("sub_statemachine"); }

void NPCThief::steal_random_furniture() { take_random_furniture(); }

void NPCThief::take_random_furniture() {
    GameSystem* gs = GameSystem::get();
    auto* decor = gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr;
    Ref<Item> stolen = decor ? decor->random_recycle_furniture() : Ref<Item>();
    if (stolen.is_null()) return;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr(WarningText::thief_stealing), stolen->display_name()), nullptr, "",
                                         "");
}

void NPCThief::_ready() {
    if (SubStateMachine1* sub = sub_statemachine()) sub->char_init(this, skin_2());
    NonPlayerCharacter::_ready();
}

void NPCThief::bind_members(ClassBinder& b) { b.method("steal_random_furniture", &NPCThief::steal_random_furniture); }
