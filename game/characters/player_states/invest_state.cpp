/*
 * Takes the player to the bank scene and back, and on exit clears the investment hints. The
 * constructor picks the scene, enter moves the player, and exit restores place and camera.
 */
#include "game/characters/player_states/invest_state.h"

#include "game/careers/investment_system.h"
#include "game/characters/player_state_machine.h"
#include "game/characters/player_states/activity_scenes.h"
#include "game/characters/player_states/activity_steps.h"
#include "game/simulation/game_system.h"
#include "game/simulation/states/state_machine.h"

using namespace activity_steps;

InvestState::InvestState() { outside_world_scene = BANK_SCENE; }

void InvestState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    go_outside(player());
    face_right(player());
}

void InvestState::exit() {
    CharacterState::exit();
    come_home(player());
    reset_camera();
    GameSystem* gs = GameSystem::get();
    if (InvestmentSystem* invest = gs ? gs->investment_system.get() : nullptr) {
        // Both hints are dropped when the visit ends, so neither carries over to the next one.
        invest->mentioned_invest_option = Variant();
        invest->watched_finance_channel = false;
    }
}

void InvestState::bind_members(ClassBinder&) {}

REGISTER_CLASS(InvestState);
REGISTER_PLAYER_STATE("invest", InvestState);
