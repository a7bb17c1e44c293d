// The company's key tiles: a house in company use, rented out or lived in shows its state and
// cannot be dragged; the key list empties the slot a key is dragged back from.
#include <gtest/gtest.h>

#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/label.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/select_key_panel.h"
#include "game/houses/house_manager.h"

namespace {

// A key slot's owner: its selected_key is what a drop back on the list clears.
class ProbeKeySlot : public Object {
    OBJ_CLASS(ProbeKeySlot, Object)
public:
    Variant selected_key = String("WP359");
    // The list knows its drag source as a plain Object, so the field has to be bound under this
    // name for a write to selected_key to reach it.
    static void bind_members(ClassBinder& b) { b.property("selected_key", &ProbeKeySlot::selected_key); }
};
REGISTER_CLASS(ProbeKeySlot);

TEST(CompanyKeyTiles, HousesInUseShowTheirStateAndRefuseDrags) {
    SceneTree tree;
    // Uses the HouseManager that is already there, if there is one, and otherwise puts a new one
    // in this tree. Because an existing manager can outlive the test, its current house is saved
    // here and put back at the end.
    auto* own = HouseManager::get() ? nullptr : new HouseManager();
    if (own) tree.get_root()->add_child(own);
    HouseManager* houses = HouseManager::get();
    const String saved_house = houses->current_house_id;
    houses->current_house_id = "WP361";
    struct Case {
        const char* item;
        Dictionary props;
        const char* state;
    };
    // The first house is both in company use and rented out, and company use wins. WP361 has no
    // properties at all: its state comes from being the current house. The last has is_ufrc
    // present but false, which counts as free.
    const Case cases[] = {
        {"WP359", Dictionary{{"is_ufrc", true}, {"is_rental", true}}, "COMPANY_USE_MESSAGE"},
        {"WP360", Dictionary{{"is_rental", true}}, "RENTED_MESSAGE"},
        {"WP361", Dictionary(), "ITEM_POP_APPLIED"},
        {"WP362", Dictionary{{"is_ufrc", false}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* tile = object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE));
        tree.get_root()->add_child(tile);
        Ref<ItemSlot> slot = Ref<ItemSlot>::make(c.item, 1, 0, c.props);
        tile->register_ui(slot, true);
        auto* state = tile->get_node_as<Label>("%item_state_label");
        // The label is shown even for the free house, where its text is empty; the flag passed to
        // register_ui decides visibility, not the state.
        EXPECT_TRUE(state->is_visible());
        EXPECT_EQ(state->get_text(), c.state);
        // A free house hands out the very slot it was registered with, while a house with a state
        // gives a nil variant, which means no drag starts.
        const Variant drag = tile->_get_drag_data({0, 0});
        if (String(c.state).empty())
            EXPECT_EQ(variant_as<ItemSlot>(drag), slot.ptr());
        else
            EXPECT_TRUE(drag.is_nil());
        // Registering the same tile again with the flag off has to hide the label that the first
        // call showed.
        tile->register_ui(slot, false);
        EXPECT_FALSE(state->is_visible());
    }
    houses->current_house_id = saved_house;
}

TEST(CompanyKeyTiles, TheKeyListTakesAFilledSlotBackAndEmptiesIt) {
    SceneTree tree;
    auto* list = object_cast<SelectKeyPanel>(SceneRegistry::instantiate(SelectKeyPanel::SCENE));
    tree.get_root()->add_child(list);
    list->register_ui({Ref<ItemSlot>::make("WP359", 1), Ref<ItemSlot>::make("WP360", 1)});
    EXPECT_EQ(list->get_node("%item_parent")->get_child_count(), 2);
    ProbeKeySlot slot;
    // A drop needs both the source object and the item. Without "item" the source slot has nothing
    // to give back, and a bare id names no source to empty, so the list refuses both.
    const Variant filled = Dictionary{{"orig", Variant(static_cast<Object*>(&slot))}, {"item", "WP359"}};
    EXPECT_TRUE(list->_can_drop_data({0, 0}, filled));
    EXPECT_FALSE(list->_can_drop_data({0, 0}, Dictionary{{"orig", Variant(static_cast<Object*>(&slot))}}));
    EXPECT_FALSE(list->_can_drop_data({0, 0}, Variant(String("WP359"))));
    list->_drop_data({0, 0}, filled);
    // The probe starts with WP359 selected, so a nil value here can only come from the drop.
    EXPECT_TRUE(slot.selected_key.is_nil());
}

}  // namespace
