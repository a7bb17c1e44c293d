// The medicine panel (one card per slot, the count check, buffs as copies, the scroll bar) and
// the recipe library (locked names, its order, the rebuild when a recipe is unlocked).
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/medicine/medicine_card.h"
#include "game/interface/medicine/medicine_use.h"
#include "game/interface/recipes/food_detail_pop.h"
#include "game/interface/recipes/food_recipe_card.h"
#include "game/interface/recipes/food_recipe_library.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/crafting/crafting_manager.h"

#include "tests/game/interface/interface_world.h"

namespace {

// Returns bare members without the outer braces, unlike recipe() below, which returns a whole
// object. The id is pasted in unescaped, so it must not contain quotes or backslashes.
String medicine(const char* buff_id) {
    return String(R"("category_id": "物品", "sub_category_id": "food", "tags": ["take_medicine"], )") +
           R"("properties": {"record_type": "ItemProperties", "use_consume": true, "buffs": [{"record_type": "BuffData", "id": ")" +
           buff_id + R"(", "duration": 30.0, "on_create": {"record_type": "FoodUseModule", "health_raise": 5.0}}]})";
}

// Each recipe asks for two MED1, whatever it makes. The names are pasted in as they are, and their
// lengths matter to the library test.
String recipe(const char* id, const char* name, int sort_order, const char* output) {
    return String(R"({"record_type": "CraftingRecipe", "id": ")") + id + R"(", "craft_type": 0, "display_name": ")" +
           name + R"(", "sort_order": )" + std::to_string(sort_order) + R"(, "crafting_output": ")" + output +
           R"(", "crafting_requirements": {"record_type": "CraftingRequirements", "ingredients": [{"item_id": "MED1", "quantity": 2}]}})";
}

class ItemPanelsTest : public InterfaceWorld {
protected:
    void SetUp() override {
        // The files are written before the base SetUp, so they are on disk when the world and its
        // managers start. The crafting manager is fetched after it for the same reason.
        root.item("resource/items_data/foods/MED1", "MED1", medicine("BUFF_MED1"));
        root.item("resource/items_data/foods/MED2", "MED2", medicine("BUFF_MED2"));
        root.write("resource/items_data/recipes/food/R1.json", recipe("R1", "番茄炒蛋", 3, "MED1"));
        root.write("resource/items_data/recipes/food/R2.json", recipe("R2", "米饭", 1, "MED2"));
        root.write("resource/items_data/recipes/food/R3.json", recipe("R3", "青菜汤", 2, "MED1"));
        InterfaceWorld::SetUp();
        crafting = CraftingManager::get();
        ASSERT_TRUE(crafting);
    }
    template <typename T>
    T* open(const char* scene) {
        // The cast is unchecked, so the caller must pair T with its own scene. The three frames
        // after show() give the panel time to fill before a test reads its cards.
        auto* panel = static_cast<T*>(SceneRegistry::instantiate(scene));
        world->add_child(panel);
        panel->show();
        tree->step_frames(3);
        return panel;
    }
    CraftingManager* crafting = nullptr;
};

TEST_F(ItemPanelsTest, MedicineCardsPerSlotAndTakingOne) {
    items->add_item_slot(Ref<ItemSlot>(new ItemSlot("MED1", 2)));
    // The same item as the slot above, but with an extra property, so it stays a slot and a card
    // of its own.
    items->add_item_slot(Ref<ItemSlot>(new ItemSlot("MED1", 1, -1, Dictionary{{"quality", int64_t(1)}})));
    items->add_item_slot(Ref<ItemSlot>(new ItemSlot("MED2", 1)));
    auto* panel = open<MedicineUse>(MedicineUse::SCENE);
    std::vector<String> quantities;
    for (MedicineCard* c : panel->cards()) quantities.push_back(c->quantity_label()->get_text());
    EXPECT_EQ(quantities, (std::vector<String>{"2", "1", "1"})) << "slots of one item are not merged";

    auto* use = panel->get_node_as<BaseButton>("Box/Column/Details/UseButton");
    EXPECT_TRUE(use->is_disabled()) << "nothing selected: the button is greyed";
    EXPECT_FALSE(panel->get_node_as<Control>("Box/Column/List/Scroll/Grid/Empty")->is_visible());
    panel->_use_medicine();  // nothing selected: only an info line
    EXPECT_TRUE(buffs->buff_list.empty());
    // The slots hold 2 + 1 = 3 pieces of MED1, yet the count is 2: the slot with a quality is not
    // included.
    EXPECT_EQ(items->get_item_count("MED1"), 2);
    // Card 2 is the single MED2, so taking it uses up the item and removes its card.
    panel->_on_item_pressed(panel->cards()[2]);
    EXPECT_TRUE(panel->cards()[2]->is_selected());
    EXPECT_FALSE(panel->cards()[0]->is_selected());
    EXPECT_FALSE(use->is_disabled());
    panel->_use_medicine();
    tree->step_frames(1);
    EXPECT_EQ(items->get_item_count("MED2"), 0);
    ASSERT_EQ(panel->cards().size(), 2u);
    // The selected item outlives its card. That is why the button has to look at the amount left
    // and greys out although something is still selected.
    EXPECT_EQ(panel->current_item->id, "MED2") << "the selection survives the rebuild";
    Ref<BuffInfo> active = buffs->find_buff("BUFF_MED2");
    ASSERT_TRUE(active.is_valid());
    Ref<BuffData> record(items->get_item_ref("MED2")->properties->buffs.get(0));
    EXPECT_NE(active->buff_data.ptr(), record.ptr()) << "a copy, so module writes stay with the buff";

    EXPECT_TRUE(use->is_disabled()) << "the last one taken";
    panel->_use_medicine();  // none left: only an info line
    EXPECT_EQ(items->get_item_count("MED1"), 2);
    EXPECT_EQ(buffs->buff_list.size(), 1u);
}

TEST_F(ItemPanelsTest, MedicineScrollBarShowsFromTheSeventhCard) {
    auto* panel = open<MedicineUse>(MedicineUse::SCENE);
    auto* empty = panel->get_node_as<Control>("Box/Column/List/Scroll/Grid/Empty");
    EXPECT_TRUE(empty->is_visible()) << "an empty chest says so";
    for (int i = 0; i < 6; ++i) items->add_item_slot(Ref<ItemSlot>(new ItemSlot("MED1", 1)));
    // The panel follows the inventory by itself here, within a frame. After the seventh slot
    // _load_items() is called directly, so no frame is needed. Six cards show no bar, the seventh
    // brings it up.
    tree->step_frames(1);
    EXPECT_FALSE(empty->is_visible());
    EXPECT_FALSE(panel->scroll_bar()->is_visible());
    items->add_item_slot(Ref<ItemSlot>(new ItemSlot("MED2", 1)));
    panel->_load_items(MedicineUse::TAG);
    EXPECT_EQ(panel->cards().size(), 7u);
    EXPECT_TRUE(panel->scroll_bar()->is_visible());
}

TEST_F(ItemPanelsTest, TheLibraryHidesLockedNamesAndRebuildsOnAnUnlock) {
    // Set before the panel opens, so its first list is built with R1 as the one known recipe.
    crafting->unlocked_recipes = Array{"R1"};
    auto* panel = open<FoodRecipeLibrary>(FoodRecipeLibrary::SCENE);
    // Asks the panel for its cards on each call, because a rebuild may replace them.
    auto names = [&] {
        std::vector<String> out;
        for (FoodRecipeCard* c : panel->cards()) out.push_back(c->name_label()->get_text());
        return out;
    };
    EXPECT_TRUE(panel->my_recipe_button()->is_pressed());
    EXPECT_EQ(names(), std::vector<String>{"番茄炒蛋"});

    // The two buttons exclude each other: pressing one releases the other and switches the list.
    panel->library_button()->set_pressed(true);
    EXPECT_FALSE(panel->my_recipe_button()->is_pressed());
    // R1 comes first because it is unlocked, though its sort order is 3. The locked ones follow as
    // R2 (1) and R3 (2). A hidden name keeps its length in characters, not bytes: two for R2,
    // three for R3.
    EXPECT_EQ(names(), (std::vector<String>{"番茄炒蛋", "??", "???"})) << "unlocked first, then by sort order";
    EXPECT_TRUE(panel->cards()[1]->picture()->masked);
    panel->cards()[1]->get_node_as<BaseButton>("Button")->press();
    EXPECT_FALSE(panel->detail()->is_visible()) << "a locked card opens nothing";

    // No frame is stepped before the names are read, so the rebuild happens within the unlock. R3
    // (2) now sorts before R1 (3) among the unlocked, and R2 stays hidden at the end.
    ASSERT_TRUE(crafting->unlock_recipe("R3"));
    EXPECT_TRUE(panel->library_button()->is_pressed());
    EXPECT_EQ(names(), (std::vector<String>{"青菜汤", "番茄炒蛋", "??"})) << "the library list, rebuilt";

    panel->my_recipe_button()->set_pressed(true);
    EXPECT_EQ(names(), (std::vector<String>{"青菜汤", "番茄炒蛋"}));
    panel->cards()[0]->get_node_as<BaseButton>("Button")->press();
    EXPECT_TRUE(panel->detail()->is_visible());
    // The first card is now R3, which needs two MED1.
    EXPECT_NE(panel->detail()->ingredient_text()->get_text().find(" x 2"), String::npos);
}

}  // namespace
