// A headless world for the main interface and loadout tests: a content root of test items,
// buffs and events, the global singletons with the real inventory and buff handler, game logic
// with its clock stopped, a player and the decorate manager.
#pragma once

#include <gtest/gtest.h>

#include "game/characters/player_state_machine.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"

#include "tests/game/items/item_world.h"

class InterfaceWorld : public ItemWorld {
protected:
    InterfaceWorld() : ItemWorld("interface") {}
    void SetUp() override;

    // An event record resource/event/event<id> with a one-hour duration and extra JSON members.
    void event_record(int id, const String& members = "");
    // Puts the player straight into a state.
    void set_state(const String& name);
    int count_lines(const String& part) const;
    void step_seconds(double seconds) { tree->step_frames(int(seconds * 60 + 0.5), 1.0 / 60); }

    BuffHandler* buffs = nullptr;
    MenuManager* menus = nullptr;
    DecorateManager* decor = nullptr;
    Node* bags = nullptr;
    Node* boxes = nullptr;
};
