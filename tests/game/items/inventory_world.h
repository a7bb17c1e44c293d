// A headless world for inventory tests: a content root of test items, the global singletons with
// the real inventory, game logic with its clock stopped, a player, and probes for the wardrobe
// and the achievement system.
#pragma once

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "game/interface/menu_manager.h"

#include "tests/game/items/item_world.h"

// Records every call made to it by name and arguments.
class CallProbe : public Node {
    OBJ_CLASS(CallProbe, Node)

public:
    std::vector<std::pair<String, Array>> calls;
    void add_skin_to_lib(const String& part, const String& skin) { calls.push_back({"add_skin_to_lib", {part, skin}}); }
    void remove_skin_from_lib(const String& part, const String& skin) {
        calls.push_back({"remove_skin_from_lib", {part, skin}});
    }
    bool checkdo_achievement(const String& key) {
        calls.push_back({"checkdo_achievement", {key}});
        return true;
    }
    static void bind_members(ClassBinder& b);
};

class InventoryWorld : public ItemWorld {
protected:
    InventoryWorld() : ItemWorld("inventory") {}
    void SetUp() override;

    // The inventory as (id, quantity) pairs in order; fails when an index is out of place.
    std::vector<std::pair<String, int64_t>> layout() const;
    int updates() const { return updates_; }

    CallProbe* wardrobe = nullptr;
    CallProbe* achievements = nullptr;

private:
    int updates_ = 0;
};
