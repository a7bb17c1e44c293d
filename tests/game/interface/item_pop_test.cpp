// The item pop-up: its action table, house applies with their wallpaper and refusals, the
// wallpaper switch, eating, using and dropping, and buffs handed over as copies.
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/houses/house_manager.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/inventory/item_pop.h"
#include "game/items/buff_modules/food_use_module.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/world/room.h"

#include "tests/game/interface/interface_world.h"

namespace {

// Builds bare JSON members without the surrounding braces. kind("家具", "椅子") gives "category_id":
// "家具", "sub_category_id": "椅子". The comma comes only with a non-empty extra, which must itself be
// a bare member list, or the record would not parse.
String kind(const char* category, const char* sub, const String& extra = "") {
    return String(R"("category_id": ")") + category + R"(", "sub_category_id": ")" + sub + "\"" +
           (extra.empty() ? "" : ", " + extra);
}

// This buff names no duration, unlike the 60 of WP246. The last test relies on the difference:
// after two frames the dish's buff is gone and the other is still active.
const char* FOOD_BUFF =
    R"("properties": {"record_type": "ItemProperties", "use_consume": true, "expiration_days": 2, "buffs": [{"record_type": "BuffData", "id": "FoodUseBuffData", "on_create": {"record_type": "FoodUseModule", "hunger_raise": 10.0, "emotion_raise": 3.0}}]})";

class ItemPopTest : public InterfaceWorld {
protected:
    // The item records and the room map are written before the base SetUp runs, so they are in
    // place when it builds the world. The nodes that follow need that world and therefore come
    // after it.
    void SetUp() override {
        // The picture's name, Rent_house01, is one of the map's universal_room_ids, which ties
        // this house to the universal wallpapers. WP360 has no picture of its own.
        root.item("resource/items_data/items/WP359", "WP359", kind("房型", "出租房", R"("image": "resource/house_ui/Rent_house01.png")"));
        root.item("resource/items_data/items/WP360", "WP360", kind("房型", "出租房"));
        root.item("resource/items_data/items/WP403", "WP403", kind("房型", "特殊"));
        // This wallpaper carries the first picture of the map's universal_backgrounds. Its id is
        // the one the tests expect after applying a house that brings no wallpaper_id.
        root.item("resource/items_data/furnitures/JJ1231", "JJ1231",
                  kind("家具", "墙面背景", R"("image": "resource/background/Room_type/Wallpaper/Suite room_WP24.png")"));
        root.item("resource/items_data/furnitures/JJ1208", "JJ1208", kind("家具", "墙面背景", R"("image": "resource/background/Room_type/Wallpaper/Suite room_WP01.png")"));
        root.item("resource/items_data/furnitures/JJ1123", "JJ1123", kind("家具", "墙面背景", R"("image": "resource/background/Room_type/Wallpaper/Castle_WP01.png")"));
        root.item("resource/items_data/furnitures/CHAIR", "CHAIR", kind("家具", "椅子"));
        root.item("resource/items_data/foods/DISH", "DISH", kind("物品", "food", FOOD_BUFF));
        root.item("resource/items_data/items/WP246", "WP246",
                  kind("物品", "useable",
                       R"("properties": {"record_type": "ItemProperties", "use_consume": true, "buffs": [{"record_type": "BuffData", "id": "SPEED", "duration": 60.0, "on_create": {"record_type": "FoodUseModule", "sleep_raise": 1.0}}]})"));
        root.item("resource/items_data/items/PET", "PET",
                  kind("物品", "宠物", R"("properties": {"record_type": "ItemProperties", "custom_data": {"is_pet": "scene/pet/cat"}})"));
        // The pictures here must match the wallpaper items' image paths exactly. JJ1231 and JJ1208
        // are on the universal list; JJ1123 appears only under "Castle", which makes it the one a
        // rental house refuses.
        root.write("resource/room_background/room_background_map.json", R"({"record_type": "RoomBackgroundMap",
            "universal_room_ids": ["Rent_house01", "Rent_house02"],
            "universal_backgrounds": ["resource/background/Room_type/Wallpaper/Suite room_WP24.png", "resource/background/Room_type/Wallpaper/Suite room_WP01.png"],
            "exclusive_room_backgrounds": {"Castle": ["resource/background/Room_type/Wallpaper/Castle_WP01.png"]}})");
        InterfaceWorld::SetUp();
        // The world's house and background holders, where a move swaps its scenes in.
        auto* whole = world->create_child<Node2D>("WorldScene");
        whole->create_child<Node2D>("HouseParent")->create_child<Node2D>("Rent_house02");
        whole->create_child<Node2D>("BackgroundParent");
        houses = HouseManager::get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null manager.
        ASSERT_TRUE(houses);
        room = new Room();
        auto* wp = new Sprite2D();
        // The sprite is named and attached before the room enters the tree, so a lookup by this
        // name succeeds from then on.
        wp->set_name(Room::WALLPAPER_NODE);
        room->add_child(wp);
        world->add_child(room);
        pop = static_cast<ItemPop*>(SceneRegistry::instantiate(ItemPop::SCENE));
        world->add_child(pop);
        rental = new Node();
        world->add_child(rental);
        // The rent button depends on this reference being alive; a plain node is enough for that.
        // The action table test empties it at its end to see the button go.
        menus->house_rental_feature = WeakRef<Node>(rental);
        // Time stands still from here, in seconds and in milliseconds, and moves only through
        // later_by. The wait between two applies therefore never depends on how fast the test
        // runs.
        Clock::set_override(1000.0, 100000);
        tree->step_frames(2);
    }
    void TearDown() override {
        // The override is static state, so it is taken off here or it would carry over into
        // whatever test runs next.
        Clock::clear_override();
        InterfaceWorld::TearDown();
    }
    // Adds the slot to the inventory and returns the same object, so the pop-up is shown a slot
    // the player holds. Each call adds to what earlier calls put there.
    Ref<ItemSlot> slot(const String& id, int64_t n = 1, const Dictionary& props = Dictionary()) {
        Ref<ItemSlot> s(new ItemSlot(id, n, -1, props));
        items->add_item_slot(s);
        return s;
    }
    // Boxes queued for deletion are still children until they are freed, so they are skipped. The
    // texts come in child order.
    std::vector<String> box_texts() const {
        std::vector<String> out;
        for (Node* n : boxes->get_children())
            if (auto* b = dynamic_cast<ConfirmPanel*>(n); b && !b->is_queued_for_deletion()) out.push_back(b->confirm_text);
        return out;
    }
    // The wallpaper of the current room (the moved-into house's after a move).
    String wallpaper_path() const {
        // Reads the room through the game system rather than the fixture's own room, which a move
        // leaves behind. No room, no background and a background without a path all give "".
        auto* current = dynamic_cast<Room*>(gs->current_room.get());
        Ref<Texture> t = current ? current->get_background() : Ref<Texture>();
        return t.is_valid() ? t->get_path() : String();
    }
    // Counts from the start of the test, not from the last call, so successive values must grow.
    // later_by(2.0) sets 1002 seconds and 102000 milliseconds, keeping both clocks in step.
    void later_by(double seconds) {
        Clock::set_override(1000.0 + seconds, 100000 + uint64_t(seconds * 1000));
        tree->step_frames(2);
    }

    HouseManager* houses = nullptr;
    Room* room = nullptr;
    ItemPop* pop = nullptr;
    Node* rental = nullptr;
};

TEST_F(ItemPopTest, TheActionTableRowByRow) {
    // These two ids decide the APPLIED rows: WP360 and JJ1208 are in force, so their use button is
    // disabled, while WP359 and JJ1231 can still be chosen. The three WP359 rows differ only in
    // their slot properties.
    houses->current_house_id = "WP360";
    houses->current_room_background_id = "JJ1208";
    struct Row {
        const char* id;
        Dictionary props;
        const char* use_label;  // translated; "" for a hidden use button
        bool use_enabled;
        const char* rent_label;  // "" for a hidden rent button
        bool rent_enabled;
        bool drop;
    };
    const Row rows[] = {
        {"PET", {}, "ITEM_POP_SUMMONED", false, "", false, false},
        {"WP359", {{"is_rental", true}}, "HOUSE_FOR_RENTING_TITLE", false, "", false, false},
        {"WP359", {{"is_ufrc", true}}, "ITEM_POP_APPLIED", false, "COMPANY_USE_MESSAGE", false, false},
        {"WP360", {}, "ITEM_POP_APPLIED", false, "HOUSE_NOT_RENTABLE", false, false},
        {"WP359", {}, "ITEM_POP_APPLY", true, "HOUSE_FOR_RENT_TITLE", true, false},
        {"JJ1208", {}, "ITEM_POP_APPLIED", false, "", false, true},
        {"JJ1231", {}, "ITEM_POP_SWITCH", true, "", false, true},
        {"DISH", {}, "ITEM_POP_EAT", true, "", false, true},
        {"WP246", {}, "ITEM_POP_USE", true, "", false, true},
        {"CHAIR", {}, "", false, "", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(String(r.id) + " " + Variant(r.props).to_string());
        pop->_show(slot(r.id, 1, r.props));
        EXPECT_TRUE(pop->is_visible() && pop->is_showing);
        EXPECT_EQ(pop->use_button()->is_visible(), r.use_label[0] != 0);
        if (r.use_label[0]) EXPECT_EQ(pop->use_label()->get_text(), tr(r.use_label));
        // Checked for a hidden button too: CHAIR has no use label, and its button must still be
        // disabled. The rent button's state is checked only when it is shown.
        EXPECT_EQ(pop->use_button()->is_disabled(), !r.use_enabled);
        EXPECT_EQ(pop->rent_button()->is_visible(), r.rent_label[0] != 0);
        if (r.rent_label[0]) {
            EXPECT_EQ(pop->rent_label()->get_text(), tr(r.rent_label));
            EXPECT_EQ(pop->rent_button()->is_disabled(), !r.rent_enabled);
        }
        EXPECT_EQ(pop->drop_button()->is_visible(), r.drop);
        // rfind at position 0 is a starts-with test: WP359 and WP360 pass and WP246 does not, so
        // only houses offer a preview.
        EXPECT_EQ(pop->preview_button()->is_visible(), String(r.id).rfind("WP3", 0) == 0 || String(r.id) == "WP403");
    }
    // Without a rental panel the rent button stays hidden.
    menus->house_rental_feature = WeakRef<Node>();
    pop->_show(slot("WP359"));
    EXPECT_FALSE(pop->rent_button()->is_visible());
}

TEST_F(ItemPopTest, ApplyingAHouseSetsItsWallpaperOrTheUniversalDefault) {
    struct Row {
        const char* house;
        Dictionary props;
        const char* wallpaper_id;  // HouseManager's afterwards
        const char* picture;       // the new room's background afterwards ("" none)
    };
    // The rows run in order on one house manager, and the last depends on the one before: a blank
    // id leaves the manager at JJ1208 from the second row, while the new room gets no picture.
    const Row rows[] = {
        {"WP359", {}, "JJ1231", "resource/background/Room_type/Wallpaper/Suite room_WP24.png"},
        {"WP360", {{"wallpaper_id", "JJ1208"}}, "JJ1208", "resource/background/Room_type/Wallpaper/Suite room_WP01.png"},
        // A blank wallpaper id hangs nothing: the new house's room stays bare.
        {"WP359", {{"wallpaper_id", ""}}, "JJ1208", ""},
    };
    double at = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.house);
        // Moves the clock to 10, 20 and 30 seconds, so each apply falls outside the five-second
        // wait after the last one.
        later_by(at += 10.0);
        pop->_show(slot(r.house, 1, r.props));
        pop->_on_use_button_pressed();
        EXPECT_TRUE(pop->use_button()->is_disabled()) << "disabled while the apply is pending";
        // The apply finishes over the next frames, so the house, the wallpaper and the closed
        // pop-up can only be checked after stepping.
        tree->step_frames(2);
        EXPECT_EQ(houses->current_house_id, r.house);
        EXPECT_EQ(houses->current_room_background_id, r.wallpaper_id);
        if (*r.picture) EXPECT_NE(wallpaper_path().find(r.picture), String::npos) << wallpaper_path();
        else EXPECT_EQ(wallpaper_path(), "");
        EXPECT_FALSE(pop->is_visible());
        EXPECT_TRUE(pop->pending_house().empty());
    }
    EXPECT_TRUE(root.logged("不存在绑定墙纸"));
}

TEST_F(ItemPopTest, TheSlotSavedAfterAMoveHoldsTheWallpaperHungAfterIt) {
    const String saved_dir = Paths::user_dir();
    const std::filesystem::path dir = std::filesystem::path(LIFESIM_BINARY_DIR) / "item_pop_saves";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The save directory is emptied and set before the slot is created, so the file read back
    // below comes from this run and not from an earlier one.
    Paths::set_user_dir(dir.string());
    SavingManager* saving = SavingManager::get();
    ASSERT_TRUE(saving);
    ASSERT_FALSE(saving->create_new_slot().empty());
    later_by(10.0);
    pop->_show(slot("WP360", 1, {{"wallpaper_id", "JJ1208"}}));
    pop->_on_use_button_pressed();
    tree->step_frames(3);
    // Saves are written later than they are requested; without the flush the file could be absent
    // or older than the move.
    saving->flush_pending_writes();
    Bytes data;
    FileAccess::read_bytes((dir / ("gamedata_" + std::string(saving->target_slot().c_str()))).string(), data);
    String saved_wallpaper;
    // The last record holding the key wins. A save taken between the move and the hanging of the
    // wallpaper would not hold JJ1208.
    for (const Dictionary& r : SaveFile::read_records(data, saving->save_json).records)
        if (r.has("current_room_background_id")) saved_wallpaper = r.get("current_room_background_id").to_string();
    EXPECT_EQ(saved_wallpaper, "JJ1208");
    Paths::set_user_dir(saved_dir);
    std::filesystem::remove_all(dir);
}

TEST_F(ItemPopTest, ApplyRefusalsKeepThePopUpOpenAndItsListenerEnds) {
    houses->current_house_id = "WP360";
    // Locked: the house manager's own message box, no signal, the button stays disabled.
    houses->change_apply_state(false);
    pop->_show(slot("WP359"));
    pop->_on_use_button_pressed();
    EXPECT_EQ(box_texts(), std::vector<String>{tr("HOUSE_APPLY_FAILED")});
    EXPECT_TRUE(pop->use_button()->is_disabled());
    EXPECT_EQ(houses->current_house_id, "WP360");
    houses->change_apply_state(true);

    // The same house, and a second apply within five seconds: refused with a text, logged.
    houses->current_house_id = "WP359";
    pop->_show(slot("WP359"));
    houses->apply_house("WP359");
    pop->_show(slot("WP403"));
    // The clock has not moved since the same-house apply above, so success here shows that a
    // refused apply does not start the five-second wait.
    pop->_on_use_button_pressed();
    tree->step_frames(2);
    EXPECT_EQ(houses->current_house_id, "WP403");
    // The apply to WP403 happened at second 0, so 5 - 2 = 3 seconds remain, the number the logged
    // text names.
    later_by(2.0);
    pop->_show(slot("WP360"));
    pop->_on_use_button_pressed();
    tree->step_frames(2);
    EXPECT_EQ(houses->current_house_id, "WP403");
    EXPECT_TRUE(root.logged("操作过于频繁,请等待3秒后再试"));
    EXPECT_TRUE(pop->is_visible());
    // Unlike the locked case above, this refusal gives the button back, so the player can try
    // again once the wait is over.
    EXPECT_FALSE(pop->use_button()->is_disabled());
    EXPECT_TRUE(pop->pending_house().empty());

    // A pop-up that moved on to another slot ignores a later apply from elsewhere.
    later_by(20.0);
    // This leaves the pop-up listening for WP359, then shows it another slot. If the listener
    // outlived that, the direct apply_house below would make the pop-up hang a wallpaper and
    // close, although it now shows the dish.
    pop->_show(slot("WP359"));
    houses->change_apply_state(false);
    pop->_on_use_button_pressed();  // refused silently: still listening
    houses->change_apply_state(true);
    pop->_show(slot("DISH"));
    const String before = houses->current_room_background_id;
    houses->apply_house("WP359");
    tree->step_frames(2);
    EXPECT_EQ(houses->current_house_id, "WP359");
    EXPECT_EQ(houses->current_room_background_id, before) << "no wallpaper step for an apply it did not ask for";
    EXPECT_TRUE(pop->is_visible());
}

TEST_F(ItemPopTest, SwitchingTheWallpaperFollowsTheRoomsList) {
    // The house id is set directly, without an apply, so no wallpaper has been hung and the id is
    // still "" when the first switch is refused.
    houses->current_house_id = "WP359";
    pop->_show(slot("JJ1123"));
    pop->_on_use_button_pressed();
    EXPECT_TRUE(pop->is_visible()) << "a wallpaper the room does not offer is refused";
    EXPECT_EQ(houses->current_room_background_id, "");
    pop->_show(slot("JJ1208"));
    // No frame is stepped before the checks: a wallpaper switch takes effect within the press,
    // where a house apply needs frames to finish.
    pop->_on_use_button_pressed();
    EXPECT_FALSE(pop->is_visible());
    EXPECT_EQ(houses->current_room_background_id, "JJ1208");
    EXPECT_NE(wallpaper_path().find("Suite room_WP01"), String::npos);
    EXPECT_EQ(items->get_item_count("JJ1208"), 1) << "the wallpaper stays in the inventory";
}

TEST_F(ItemPopTest, DroppingARottenStackTakesItWholeAndSpeedIsRefusedAsleep) {
    Ref<ItemSlot> rotten = slot("DISH", 5,
                                Dictionary{{"spoilage_created_at", 0.0}, {"spoilage_elapsed_seconds", 720.0}, {"is_rotten", true}});
    pop->_show(rotten);
    pop->_on_use_button_pressed();
    EXPECT_EQ(items->get_all_item_slots().size(), 1u) << "rotten food is not eaten";
    // The button only opens the confirm box; the stack is removed by _on_drop_confirmed, called
    // here directly. All five go at once, which leaves the inventory empty.
    pop->_on_drop_button_pressed();
    ASSERT_EQ(box_texts().size(), 1u);
    pop->_on_drop_confirmed();
    EXPECT_TRUE(items->get_all_item_slots().empty());
    EXPECT_FALSE(pop->is_visible());

    set_state("sleep");
    pop->_show(slot("WP246", 2));
    pop->_on_use_button_pressed();
    // Takes the last box because the one from the drop was never pressed and may still be among
    // the children.
    EXPECT_EQ(box_texts().back(), "当前状态不能使用神速力");
    EXPECT_EQ(items->get_item_count("WP246"), 2);
    EXPECT_TRUE(buffs->buff_list.empty());
}

TEST_F(ItemPopTest, EatenAndUsedItemsStartCopiesOfTheirBuffs) {
    set_state("idle");
    // The quality both colours the effect text and identifies the stack: the count at the end asks
    // for quality 2 and finds one of the two dishes left.
    pop->_show(slot("DISH", 2, Dictionary{{"quality", int64_t(2)}}));
    EXPECT_NE(pop->effect_label()->get_text().find("[color=green]"), String::npos);
    pop->_on_use_button_pressed();
    pop->_show(slot("WP246"));
    pop->_on_use_button_pressed();
    tree->step_frames(2);
    ASSERT_EQ(buffs->buff_list.size(), 1u) << "the dish's buff lasts no time; speed stays";
    for (const char* id : {"DISH", "WP246"}) {
        SCOPED_TRACE(id);
        // This is the buff in the item's own record, which every slot of that item refers to. A
        // change made to it while a buff runs would alter each later use.
        Ref<BuffData> record(items->get_item_ref(id)->properties->buffs.get(0));
        const double own = record->on_create.cast<FoodUseModule>()->hunger_raise;
        // Only WP246 gets past this check, since the dish's buff has already ended. Different buff
        // objects could still share one on_create module, so the active one is raised by 50 and
        // the record must keep its own value.
        if (Ref<BuffInfo> active = buffs->find_buff(record->id); active.is_valid()) {
            EXPECT_NE(active->buff_data.ptr(), record.ptr());
            active->buff_data->on_create.cast<FoodUseModule>()->hunger_raise += 50.0;
        }
        EXPECT_EQ(record->on_create.cast<FoodUseModule>()->hunger_raise, own);
    }
    EXPECT_EQ(items->get_item_count("DISH", Dictionary{{"quality", int64_t(2)}}), 1);
}

}  // namespace
