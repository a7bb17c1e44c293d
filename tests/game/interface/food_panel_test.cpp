// The food panel: entry keys and grouping, the refresh that reuses entry nodes, the eating
// checks in their order, quality copies of food buffs, the tap threshold and closing on a press
// outside.
#include <set>

#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "game/characters/character_status.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/food/food_item.h"
#include "game/interface/food/ui_food.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/items/crafting/crafting_enums.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/interface/interface_world.h"

namespace {

// Builds the fields of an item record as JSON without the outer braces. The tags go in as raw
// JSON, so they need their own quotes: "tea", "potable" becomes a list of two, and an empty string
// gives an empty list. The item carries one use buff that raises hunger by the given amount and
// emotion by 1.
String food(const char* tags, int sort_order, int days, double hunger) {
    return String(R"("category_id": "物品", "sub_category_id": "food", "sort_order": )") + std::to_string(sort_order) +
           R"(, "tags": [)" + tags +
           R"(], "properties": {"record_type": "ItemProperties", "use_consume": true, "expiration_days": )" +
           std::to_string(days) +
           R"(, "buffs": [{"record_type": "BuffData", "id": "FoodUseBuffData", "on_create": {"record_type": "FoodUseModule", "hunger_raise": )" +
           std::to_string(hunger) + R"(, "emotion_raise": 1.0}}]})";
}

// Puts a visible food panel in the interface world with four known items. Tests change the item
// slots, let a frame pass and then read the panel's entries, message boxes and toasts.
class FoodPanelTest : public InterfaceWorld {
protected:
    void SetUp() override {
        // The records are registered before the base SetUp runs. RICE sorts before BREAD and BREAD
        // before TEA; WP322 has the lowest order, so it would come first if medicines were listed.
        root.item("resource/items_data/foods/BREAD", "BREAD", food("", 2, 2, 10.0));
        root.item("resource/items_data/foods/RICE", "RICE", food("", 1, 0, 5.0));
        root.item("resource/items_data/foods/TEA", "TEA", food(R"("tea", "potable")", 3, 0, 1.0));
        root.item("resource/items_data/foods/WP322", "WP322", food(R"("take_medicine")", 0, 0, 0.0));
        InterfaceWorld::SetUp();
        panel = static_cast<UiFood*>(SceneRegistry::instantiate(UiFood::SCENE));
        world->add_child(panel);
        panel->show();
        step_seconds(1.0);
    }
    // Emits item_updated by hand after adding the slot, to make the panel refresh. The returned
    // reference lets a test change or remove that same slot later.
    Ref<ItemSlot> slot(const String& id, int64_t n, const Dictionary& props = Dictionary()) {
        Ref<ItemSlot> s(new ItemSlot(id, n, -1, props));
        items->add_item_slot(s);
        items->emit_signal("item_updated");
        return s;
    }
    // Steps one frame before reading, so a refresh that is waiting gets done. Several tests call
    // it only for that step and ignore the list, which is in display order.
    std::vector<std::pair<String, int64_t>> shown() {
        tree->step_frames(1);
        std::vector<std::pair<String, int64_t>> out;
        for (FoodItem* e : panel->entry_nodes()) out.push_back({e->entry_key, e->quantity});
        return out;
    }
    std::vector<String> box_texts() const {
        std::vector<String> out;
        for (Node* n : boxes->get_children())
            if (auto* b = dynamic_cast<ConfirmPanel*>(n); b && !b->is_queued_for_deletion()) out.push_back(b->confirm_text);
        return out;
    }
    // Older toasts may still be on screen, so callers compare the count before and after an
    // action.
    std::vector<String> toast_texts() const {
        std::vector<String> out;
        if (Control* c = ToastManager::get()->get_container())
            for (Node* n : c->find_children_of_class("Label")) out.push_back(static_cast<Label*>(n)->get_text());
        return out;
    }
    double hunger() const { return player->character_status()->current_hunger(); }

    UiFood* panel = nullptr;
};

// A key is the item id followed by the properties that matter for grouping. The two BREAD slots
// differ only in their spoilage times, so they merge into one entry of 1 + 1 = 2. A slot without
// is_rotten counts as not rotten, while quality appears in the key only when the slot has it.
TEST_F(FoodPanelTest, EntryKeysGroupSlotsByItemQualityAndFreshness) {
    const Dictionary fresh{{"spoilage_created_at", 10.0}, {"spoilage_elapsed_seconds", 100.0}, {"is_rotten", false}};
    const Dictionary later{{"spoilage_created_at", 50.0}, {"spoilage_elapsed_seconds", 60.0}, {"is_rotten", false}};
    // Deep copies, so the later edits to this slot's properties stay in this slot.
    Ref<ItemSlot> older = slot("BREAD", 1, fresh.duplicate(true));
    slot("BREAD", 1, later.duplicate(true));
    slot("RICE", 2, Dictionary{{"quality", int64_t(2)}});
    slot("RICE", 1, Dictionary{{"quality", int64_t(0)}});
    slot("WP322", 3);
    using Shown = std::vector<std::pair<String, int64_t>>;
    const Shown before = shown();
    ASSERT_EQ(before.size(), 3u) << "two creation times share one entry; medicines are never listed";
    // RICE sorts first; its two qualities have no fixed order among themselves.
    EXPECT_EQ(before[2], (std::pair<String, int64_t>{"BREAD|is_rotten=false", 2}));
    // A set makes the comparison independent of the order of the two qualities.
    std::set<String> rice{before[0].first, before[1].first};
    EXPECT_EQ(rice, (std::set<String>{"RICE|is_rotten=false,quality=2", "RICE|is_rotten=false,quality=0"}));
    FoodItem* bread_node = panel->entry_node("BREAD|is_rotten=false");

    // The older slot rots: the entry splits, and the surviving key keeps its node.
    older->custom_properties.set("spoilage_elapsed_seconds", 720.0);
    older->custom_properties.set("is_rotten", true);
    items->emit_signal("item_updated");
    const Shown after = shown();
    ASSERT_EQ(after.size(), 4u);
    // Indexes 2 and 3 are the two BREAD entries in either order, one unit each, so the sum is
    // checked.
    EXPECT_EQ(after[2].second + after[3].second, 2);
    // Compares pointers: the refresh must keep the node, not build an equal one.
    EXPECT_EQ(panel->entry_node("BREAD|is_rotten=false"), bread_node);
    EXPECT_NE(panel->entry_node("BREAD|is_rotten=true"), nullptr);
    EXPECT_EQ(panel->entry_node("BREAD|is_rotten=false")->quantity, 1);
}

TEST_F(FoodPanelTest, QualityColoursTheLabelsAndTheSelectionReadsTheEntryAfresh) {
    slot("RICE", 2, Dictionary{{"quality", int64_t(0)}});
    slot("RICE", 1, Dictionary{{"quality", int64_t(2)}});
    shown();
    FoodItem* poor = panel->entry_node("RICE|is_rotten=false,quality=0");
    FoodItem* gold = panel->entry_node("RICE|is_rotten=false,quality=2");
    ASSERT_TRUE(poor && gold);
    EXPECT_EQ(poor->label()->get_theme_color("font_color"), CraftingEnums::get_quality_color(0));
    EXPECT_EQ(gold->label()->get_theme_color("font_color"), CraftingEnums::get_quality_color(2));
    EXPECT_TRUE(panel->eat_button()->is_disabled());

    // Calls the handler with the key directly, so no pointer input is involved.
    panel->_on_item_pressed(poor->entry_key);
    EXPECT_FALSE(panel->eat_button()->is_disabled());
    EXPECT_EQ(panel->_selected_entry.get("quantity").to_int(), 2);
    // The same id and quality join the existing entry: 2 + 4 = 6. A selection that kept its first
    // copy of the entry would still say 2.
    items->add_item_slot(Ref<ItemSlot>(new ItemSlot("RICE", 4, -1, Dictionary{{"quality", int64_t(0)}})));
    items->emit_signal("item_updated");
    shown();
    EXPECT_EQ(panel->_selected_entry.get("quantity").to_int(), 6) << "the selection follows the refreshed entry";
}

// Each row tries to eat once and expects one refusal, with slots, hunger and buffs left as they
// were. The second row meets two reasons at once, rotten food and a sleeping player, and shows
// that the rotten check comes first.
TEST_F(FoodPanelTest, EatingRefusalsComeInOrderAndChangeNothing) {
    Ref<ItemSlot> rotten = slot("BREAD", 1, Dictionary{{"spoilage_created_at", 0.0},
                                                       {"spoilage_elapsed_seconds", 720.0},
                                                       {"is_rotten", true}});
    Ref<ItemSlot> tea = slot("TEA", 1);
    Ref<ItemSlot> rice = slot("RICE", 1);
    shown();
    const double before = hunger();
    struct Row {
        const char* key;     // entry to select; "" for none
        const char* state;   // the player's state
        bool removed_first;  // the slot was taken elsewhere after the list was built
        const char* box;     // expected message box, or ""
        const char* toast;   // expected toast, or ""
    };
    // The order of the rows matters. The first needs a panel where nothing has been selected yet,
    // since an empty key does not clear a selection, and the last takes away the RICE slot that
    // the third row uses.
    const Row rows[] = {
        {"", "idle", false, "INFO_NO_ITEM_SELECTED", ""},
        {"BREAD|is_rotten=true", "sleep", false, "", UiFood::ROTTEN_TOAST},
        {"RICE|is_rotten=false", "sleep", false, "INFO_PLAYER_BUSY_STATE", ""},
        {"TEA|is_rotten=false", "idle", false, "FURNITURE_REQUIREMENT_TEA", ""},
        {"RICE|is_rotten=false", "idle", true, "", UiFood::CHANGED_TOAST},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(String(r.key) + " " + r.state);
        // Freed at once and not queued, so the box count below belongs to this row alone.
        for (Node* b : boxes->get_children()) b->free();
        set_state(r.state);
        if (r.key[0]) panel->_on_item_pressed(r.key);
        const auto before_slots = items->get_all_item_slots().size();
        Ref<ItemSlot> taken;
        if (r.removed_first) {
            taken = rice;
            // No frame is stepped between the removal and the press, so the panel still holds the
            // entry it listed before.
            items->force_remove_item_slot(rice, 1);
        }
        const size_t toasts = toast_texts().size();
        panel->_on_eat_pressed();
        if (r.box[0]) {
            ASSERT_EQ(box_texts().size(), 1u);
            // Boxes are given in the table as translation keys, while toasts are compared with
            // their constant as it is.
            EXPECT_EQ(box_texts()[0], tr(r.box));
        } else {
            EXPECT_TRUE(box_texts().empty());
        }
        if (r.toast[0]) {
            ASSERT_EQ(toast_texts().size(), toasts + 1);
            EXPECT_EQ(toast_texts().back(), r.toast);
        }
        // The count was taken before the removal, so the one missing slot in the last row is the
        // test's own doing and not a meal.
        EXPECT_EQ(items->get_all_item_slots().size(), before_slots - (r.removed_first ? 1 : 0));
        EXPECT_EQ(hunger(), before);
        EXPECT_TRUE(buffs->buff_list.empty());
    }
}

// Eating RICE of quality 2 from a hunger of 50 gives 50 + 5 from the record + 2 for the quality =
// 57. The bonus must go on a copy of the buff, because the record is shared by all RICE and a
// raised value there would carry over to later meals.
TEST_F(FoodPanelTest, EatingADeliciousDishRaisesACopyAndTheLastUnitClearsTheSelection) {
    set_state("idle");
    player->character_status()->set_current_hunger(50.0);
    slot("RICE", 1, Dictionary{{"quality", int64_t(2)}});
    shown();
    panel->_on_item_pressed("RICE|is_rotten=false,quality=2");
    panel->_on_eat_pressed();
    EXPECT_DOUBLE_EQ(hunger(), 50.0 + 5.0 + 2.0);
    Ref<Item> record = items->get_item_ref("RICE");
    Ref<BuffData> own(record->properties->buffs.get(0));
    EXPECT_DOUBLE_EQ(own->on_create.cast<FoodUseModule>()->hunger_raise, 5.0) << "the item record is unchanged";
    EXPECT_EQ(items->get_item_count("RICE", Dictionary{{"quality", int64_t(2)}}), 0);
    // The refresh in this frame drops the entry, and the selection goes with it.
    shown();
    EXPECT_TRUE(panel->entry_nodes().empty());
    EXPECT_TRUE(panel->_selected_key.empty());
    EXPECT_TRUE(panel->_selected_entry.empty());
    EXPECT_TRUE(panel->eat_button()->is_disabled());
}

// Covers both ways input arrives: taps handed straight to one entry, and presses sent through the
// router as a player's would be.
TEST_F(FoodPanelTest, ATapSelectsADragDoesNotAndAPressOutsideCloses) {
    slot("RICE", 1);
    shown();
    FoodItem* e = panel->entry_nodes().at(0);
    // A press and release on the entry, in its own coordinates.
    auto tap = [&](Vector2 from, Vector2 to) {
        e->_gui_input(InputEvent::mouse_button(from, MOUSE_BUTTON_LEFT, true));
        e->_gui_input(InputEvent::mouse_button(to, MOUSE_BUTTON_LEFT, false));
    };
    // The limit lies between the two taps: moving from x = 20 to 36 is 16 pixels and selects
    // nothing, while 20 to 35 is 15 pixels and still counts as a tap.
    tap({20, 20}, {36, 20});
    EXPECT_TRUE(panel->_selected_key.empty()) << "a 16-pixel move is scrolling";
    tap({20, 20}, {35, 20});
    EXPECT_EQ(panel->_selected_key, "RICE|is_rotten=false");
    ASSERT_TRUE(panel->is_visible());

    // Goes through InputRouter with screen positions, so where the press lands decides what it
    // does.
    auto press = [&](Vector2 at) {
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        InputRouter::dispatch(InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, false));
        tree->step_frames(1);
    };
    press(panel->placement_panel()->get_global_rect().center());
    // A second is long enough for the panel to finish closing, as the press outside shows below,
    // so being visible here means it did not start to close.
    step_seconds(1.0);
    EXPECT_TRUE(panel->is_visible()) << "a press on the panel keeps it open";
    // A point near the top left corner of the screen, off the placement panel.
    press(Vector2(5, 5));
    step_seconds(1.0);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_EQ(panel->_selected_key, "RICE|is_rotten=false") << "hiding keeps the selection";
}

}  // namespace
