/*
 * Drives the city map, its house pop-ups and the map controller in a headless world built from a
 * small catalogue written for each test. The fixture writes item records, wallpapers and
 * categories first, then starts the world and connects a log to the purchase signal. Tests call a
 * pop-up's _show() and its buy handler directly, then read the outcome from the inventory, the
 * toast counts and that log. Map tests feed input events to the controller, or press building and
 * type buttons, and follow the selection into the pop-up that opens. Anything that depends on time
 * advances through step() or the overridden clock, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/ui/gui_router.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/parallax_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/houses/room_background_map.h"
#include "game/houses/shop_loader.h"
#include "game/houses/ui_map/house_type_button.h"
#include "game/houses/ui_map/map_controller.h"
#include "game/houses/ui_map/map_house_button.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/houses/ui_shop/store_pop.h"
#include "game/houses/ui_shop/store_pop_house.h"
#include "game/houses/ui_shop/ui_shop.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_control.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

#include "tests/game/items/item_world.h"

namespace {

// SetUp() joins this prefix, a name and ".png" into the full path that RoomBackgroundMap is asked
// about, so it has to match the keys of that map exactly, trailing slash included.
const char* WALLS = "resource/background/Room_type/Wallpaper/";

// Counts house purchase announcements and what the inventory held at each.
class PurchaseLog : public RefCounted {
    OBJ_CLASS(PurchaseLog, RefCounted)
public:
    std::vector<String> ids;
    std::vector<String> rentals;
    // Grows in step with ids: entry i is the count of the watched item at the moment ids[i] was
    // announced.
    std::vector<int64_t> held_at_announcement;
    // Has to be set before the purchase, because the count is taken inside the signal handler and
    // cannot be reconstructed afterwards.
    String watched;
    void on_purchase(const String& id) {
        ids.push_back(id);
        // Reading the inventory here, not after the purchase returns, is what proves the order: a
        // bundle handed out after the signal would be logged as 0 even though the final count is
        // right.
        held_at_announcement.push_back(ItemManager::get()->get_item_count(watched));
    }
    void on_rental(const String& id) { rentals.push_back(id); }
    // The signals reach this object through Callable(log.ptr(), "on_purchase") and "on_rental",
    // which look the handler up by name, so a new handler needs an entry here as well.
    static void bind_members(ClassBinder& b) {
        b.method("on_purchase", &PurchaseLog::on_purchase);
        b.method("on_rental", &PurchaseLog::on_rental);
    }
};
REGISTER_CLASS(PurchaseLog);

// World shared by all the tests below. Each test gets a fresh instance with 100000 gold, enough
// for any house here, and tests that need a refusal lower the gold themselves.
class CityMap : public ItemWorld {
protected:
    CityMap() : ItemWorld("city_map") {}
    void SetUp() override {
        // Writes one house record. The extra text lands inside "properties", right after
        // "is_stackable", so it must begin with a comma and hold complete JSON members; the
        // default adds nothing.
        auto house = [&](const char* id, const char* sub, int price, const char* extra = "") {
            root.item(String("resource/items_data/items/") + id, id,
                      format(R"("category_id": "房型", "sub_category_id": "%s", "icon": {"record_type": "UiIcon", "type": 0,
                             "path": "resource/pictureRes/item/64/house"}, "properties": {"record_type":
                             "ItemProperties", "price": %d, "is_stackable": false%s})",
                             sub, price, extra));
        };
        house("WP359", "出租房", 30);
        house("WP360", "出租房", 40);
        // The bundle covers the four kinds of entry: a normal one (2 SOFA), an empty id, a
        // quantity of 0, and a LAMP without a quantity. Only the first and the last hand anything
        // out, giving 2 SOFA and 1 LAMP.
        house("WP374", "高级公寓", 30,
              R"(, "custom_data": {"bundled_items": [{"item_id": "SOFA", "quantity": 2}, {"item_id": "", "quantity": 1},
                 {"item_id": "LAMP", "quantity": 0}, {"item_id": "LAMP"}]})");
        house("WP395", "庄园", 100);
        house("WP389", "小洋楼", 100);
        house("WP398", "灯塔", 100);
        // Has a bundle whose single entry is invalid, which differs from having no bundle at all:
        // the furniture toast appears for this house but not for WP359.
        house("WP364", "商业住房", 100, R"(, "custom_data": {"bundled_items": [{"item_id": "", "quantity": 1}]})");
        root.item("resource/items_data/furnitures/SOFA", "SOFA", R"("category_id": "家具", "sub_category_id": "桌椅")");
        root.item("resource/items_data/furnitures/LAMP", "LAMP", R"("category_id": "家具", "sub_category_id": "灯")");
        // Manor02 and the lighthouse offer three wallpapers, the townhouse two.
        const std::vector<std::pair<const char*, std::vector<String>>> rooms = {
            {"Manor02", {"Manor02_WP01", "Manor02_WP02", "Manor02_WP03"}},
            {"Lighthouse", {"Lighthouse_WP01", "Lighthouse_WP02", "Lighthouse_WP03"}},
            {"Western_style_building01", {"Western-style building01_WP01", "Western-style building01_WP02"}},
        };
        // Collects the members of "exclusive_room_backgrounds", one "room": [paths] pair per room.
        // The empty() checks place commas only between entries, since JSON allows no trailing one.
        String exclusive;
        for (const auto& [room, names] : rooms) {
            String list;
            for (const String& n : names) {
                const String path = String(WALLS) + n + ".png";
                list += (list.empty() ? "" : ", ") + String("\"") + path + "\"";
                // The id is looked up from the path, not written out here, so the item records
                // agree with the game's own table. A path the table does not know ends SetUp() at
                // the assertion, naming that path.
                const String id = RoomBackgroundMap::wallpaper_for_background(path);
                ASSERT_FALSE(id.empty()) << path;
                walls[room].push_back(id);
                wallpaper_item(id, path);
            }
            exclusive += (exclusive.empty() ? "" : ", ") + format("\"%s\": [%s]", String(room), list);
        }
        // The universal wallpaper belongs to no exclusive room, so the loop above does not create
        // its item. It needs a record of its own because buying a house hands it out.
        wallpaper_item("JJ1231", RoomBackgroundMap::WALLPAPER_MAP.get("JJ1231", String()).to_string());
        root.write("resource/room_background/room_background_map.json",
                   format(R"({"record_type": "RoomBackgroundMap", "universal_room_ids": ["Rent_house01",
                          "Rent_house02", "Apartment01", "Commercial_housing01"], "universal_backgrounds": [],
                          "exclusive_room_backgrounds": {%s}})",
                          exclusive));
        // Hairstyles as a category of their own, as the game's catalogue keeps them.
        root.write("resource/data/default_json/inventory_categories.json",
                   R"({"categories": [{"id": "服装", "display_name": "P", "tabs": [{"id": "上衣", "display_name": "T"}]},
                       {"id": "发型", "display_name": "H", "tabs": [{"id": "发型", "display_name": "H"}]}]})");
        // House and lock get different glyphs so that their textures differ; the building test
        // tells an owned type from a locked one by comparing texture pointers.
        root.write("art/glyphs.csv", "path,emoji,background,size\nresource/pictureRes/item/64/house,🏠,,64\n"
                                     "resource/ui_map/lock,🔒,,64\n");
        // The table is read again because the file was only just written. This comes before the
        // world starts and scenes begin asking for icons.
        GlyphTable::reload();
        GameTheme::install();
        start_world();
        // The fixture's Ref keeps the log alive while the signal is connected, since the Callable
        // is built from the bare pointer.
        log = Ref<PurchaseLog>::make();
        SignalManager::get()->connect(SignalManager::HOUSE_PURCHASED, Callable(log.ptr(), "on_purchase"));
        player->set_current_gold(100000);
    }
    // The clock override is global, so it is cleared here and not at the end of a test: TearDown()
    // also runs when a failed assertion leaves the test early, and the next test would otherwise
    // inherit a frozen clock.
    void TearDown() override {
        Clock::clear_override();
        ItemWorld::TearDown();
    }
    void wallpaper_item(const String& id, const String& path) {
        root.item(String("resource/items_data/inddor_background/") + id, id,
                  format(R"("category_id": "家具", "sub_category_id": "墙面背景", "image": "%s")", path));
    }
    // One frame is 1/60 s, so delays are counted in frames: 0.1 s takes 6 of them.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree->step(1.0 / 60.0);
    }
    UIMap* open_map() {
        auto* map = dynamic_cast<UIMap*>(SceneRegistry::instantiate(UIMap::SCENE));
        world->add_child(map);
        return map;
    }
    // Creates a pop-up on its own, outside any map, so purchase rules can be tested without
    // selecting a building first. The type must fit the scene's root, otherwise the cast yields
    // null.
    template <class T>
    T* pop(const char* scene) {
        auto* p = dynamic_cast<T*>(SceneRegistry::instantiate(scene));
        world->add_child(p);
        return p;
    }
    // The perk is the mere presence of the key in the job's context. Assigning an empty
    // Ref<JobData> takes it away again.
    void give_perk() {
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = Dictionary{{ItemControl::DISCOUNT_PERK, 1}};
        player->current_job()->current_job_data = job;
    }
    // Counts shown and queued toasts together, so one that waits behind another is not missed.
    // Tests compare two readings with no step() between them, so none can expire in the meantime.
    int toasts() const { return ToastManager::get()->get_active_count() + ToastManager::get()->get_pending_count(); }
    Ref<Item> record(const char* id) const { return items->get_item_ref(id); }
    // Buttons already queued for deletion stay children until they are freed, so they are left
    // out; otherwise a list read just after a change of building could mix old and new types.
    // Fetch the list again after each such change, as the old pointers may dangle.
    static std::vector<HouseTypeButton*> type_buttons(UIMap* map) {
        std::vector<HouseTypeButton*> out;
        for (Node* n : map->get_node_or_null(UIMap::TYPE_BUTTONS)->get_children())
            if (auto* b = dynamic_cast<HouseTypeButton*>(n); b && !b->is_queued_for_deletion()) out.push_back(b);
        return out;
    }
    MapHouseButton* building(UIMap* map, const char* id) const {
        return map->get_node_as<MapHouseButton>(String(UIMap::HOUSE_BUTTONS) + "/" + id);
    }

    // Wallpaper ids by room, in the order written to the JSON. Index i therefore matches choose
    // button i in StorePopHouse.
    std::map<String, std::vector<String>> walls;
    Ref<PurchaseLog> log;
};

TEST_F(CityMap, HousePopUpsPriceWithThePerkAndRefuseOwnedHouses) {
    auto* plain = pop<StorePop>(StorePop::SCENE);
    auto* with_choice = pop<StorePopHouse>(StorePopHouse::SCENE);
    // Both pop-ups go through the same steps by way of the base class, so StorePopHouse must not
    // change how the price is worked out.
    for (StorePop* p : std::vector<StorePop*>{plain, with_choice}) {
        SCOPED_TRACE(p->get_class());
        p->_show(record("WP359"));
        EXPECT_EQ(p->actual_price, 30);  // the list price: no shop markup on houses
        EXPECT_EQ(p->item.ptr(), record("WP359").ptr());
        give_perk();
        p->_show(record("WP359"));
        EXPECT_EQ(p->actual_price, 25);  // whole part of 25.5, whatever the sub-category
        EXPECT_EQ(p->price_label()->get_text(), "25");
        p->_show(record("WP359"), true);
        EXPECT_EQ(p->price_label()->get_text(), tr("ITEM_STORE_POP_OWNED"));
        EXPECT_TRUE(p->buy_button()->is_disabled());
        // Takes the perk away so that the second pop-up also starts at the list price; left in
        // place, its first check would find 25 instead of 30.
        player->current_job()->current_job_data = Ref<JobData>();
    }
}

TEST_F(CityMap, ABoughtHouseComesWithTheUniversalWallpaperAndItsBundleBeforeTheAnnouncement) {
    auto* p = pop<StorePop>(StorePop::SCENE);
    log->watched = "SOFA";

    // Refused for gold: nothing handed out, nothing announced, the pop-up stays.
    player->set_current_gold(10);
    // The price is 30 and the player holds 10, so the purchase must stop before any of its
    // effects.
    p->_show(record("WP374"));
    p->_on_buy_button_pressed();
    EXPECT_TRUE(p->is_visible());
    EXPECT_EQ(items->get_item_count("WP374"), 0);
    EXPECT_EQ(items->get_item_count("JJ1231"), 0);
    EXPECT_TRUE(log->ids.empty());

    player->set_current_gold(1000);
    int before = toasts();
    p->_on_buy_button_pressed();
    EXPECT_FALSE(p->is_visible());
    EXPECT_EQ(items->get_item_count("WP374"), 1);
    EXPECT_EQ(items->get_item_count("JJ1231"), 1);
    EXPECT_EQ(items->get_item_count("SOFA"), 2);
    EXPECT_EQ(items->get_item_count("LAMP"), 1);  // quantity 1 by default; 0 and empty ids skipped
    EXPECT_EQ(log->ids, std::vector<String>{"WP374"});
    // The 2 shows that both sofas were in the inventory before HOUSE_PURCHASED went out, so a
    // listener may rely on the bundle being there.
    EXPECT_EQ(log->held_at_announcement, std::vector<int64_t>{2});
    EXPECT_EQ(toasts() - before, 2);  // the purchase's and "HOUSE_FURNITURE_GET"

    // A second house: "JJ1231" is held already. A bundle with no valid entry still toasts;
    // a house without one does not.
    before = toasts();
    p->_show(record("WP364"));
    p->_on_buy_button_pressed();
    EXPECT_EQ(toasts() - before, 2);
    before = toasts();
    p->_show(record("WP359"));
    p->_on_buy_button_pressed();
    // Only the purchase's own toast: WP359 has no bundle, so the furniture message is not shown.
    EXPECT_EQ(toasts() - before, 1);
    EXPECT_EQ(items->get_item_count("JJ1231"), 1);
    EXPECT_EQ(log->ids.size(), 3u);
}

TEST_F(CityMap, TheWallpaperChoiceHangsInTheBoughtHousesSlot) {
    auto* p = pop<StorePopHouse>(StorePopHouse::SCENE);
    // Choose buttons are named by their zero-based index, so choose(2) presses the third. Emitting
    // the signal runs the connected handler as a click would.
    auto choose = [&](int i) {
        p->get_node_as<BaseButton>(String(StorePopHouse::CHOOSE_BUTTONS) + "/" + String(std::to_string(i)))
            ->emit_signal("pressed");
    };
    // Three wallpapers: the first previewed, the pressed one kept and handed out.
    const std::vector<String>& manor = walls["Manor02"];
    p->_show(record("WP395"));
    EXPECT_EQ(p->current_house_wallpaper_ids, (Array{manor[0], manor[1], manor[2]}));
    EXPECT_EQ(p->preview_picture()->get_texture().is_valid(), true);
    choose(2);
    EXPECT_EQ(p->selected_wallpaper_index, 2);
    p->_on_buy_button_pressed();
    Ref<ItemSlot> slot = items->get_item_slot_without_properties("WP395");
    ASSERT_TRUE(slot.is_valid());
    EXPECT_EQ(slot->custom_properties.get("wallpaper_id", String()).to_string(), manor[2]);
    EXPECT_EQ(items->get_item_count(manor[2]), 1);
    EXPECT_EQ(items->get_item_count(manor[0]), 0);
    // The universal wallpaper comes on top of the chosen one; the choice does not replace it.
    EXPECT_EQ(items->get_item_count("JJ1231"), 1);

    // Two wallpapers: no choice offered, nothing written.
    p->_show(record("WP389"));
    EXPECT_EQ(p->current_house_wallpaper_ids.size(), 2);
    EXPECT_FALSE(p->get_node_as<Control>(StorePopHouse::WALLPAPER_ROW)->is_visible());
    p->_on_buy_button_pressed();
    slot = items->get_item_slot_without_properties("WP389");
    ASSERT_TRUE(slot.is_valid());
    EXPECT_FALSE(slot->custom_properties.has("wallpaper_id"));

    // A special class: the inventory's default gives way to the choice, and is not given twice.
    const std::vector<String>& light = walls["Lighthouse"];
    p->_show(record("WP398"));
    choose(1);
    p->_on_buy_button_pressed();
    slot = items->get_item_slot_without_properties("WP398");
    ASSERT_TRUE(slot.is_valid());
    EXPECT_EQ(slot->custom_properties.get("wallpaper_id", String()).to_string(), light[1]);
    EXPECT_EQ(items->get_item_count(light[0]), 1);  // the inventory's default, already handed out
    EXPECT_EQ(items->get_item_count(light[1]), 1);
    // Clears the house and both wallpapers so that the second purchase starts from zero. Without
    // this the count of light[0] below would include the one from the first purchase.
    for (const String& id : {String("WP398"), light[0], light[1]})
        ASSERT_TRUE(items->force_remove_item_slot(items->get_item_slot_without_properties(id), 1));
    p->_show(record("WP398"));
    p->_on_buy_button_pressed();  // the default chosen: one of it, not two
    EXPECT_EQ(items->get_item_count(light[0]), 1);
}

TEST_F(CityMap, TheBarberOffersTheHairstyleCategorysTabWhenTheClothesHaveNone) {
    // In the fixture's catalogue the clothes category has only the "上衣" tab, so the single tab
    // expected here can come only from the separate "发型" category.
    std::vector<Ref<Tab>> tabs = logic->shop_loader->get_tabs("发型");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0]->id, "发型");
}

TEST_F(CityMap, ControllerPinchesWheelsAndClampsTheOffset) {
    UIMap* map = open_map();
    map->show();
    step();
    MapController* c = map->map_controller();
    ASSERT_NE(c, nullptr);
    std::vector<std::pair<Vector2, double>> moves;
    c->connect(MapController::MAP_MOVED,
               Callable([&](const Array& a) { moves.push_back({a[0].as_vector2(), a[1].to_float()}); }, map));
    // Two fingers start 100 apart and the second is dragged until they are spread apart by the
    // given distance, so from zoom 1 the requested zoom is spread / 100: 150 gives 1.5, while 300
    // asks for 3 and is held at 2. The zoom is read before the fingers lift, and both are released
    // so the next gesture starts without leftover touches.
    auto pinch_to = [&](double spread) {
        c->_gui_input(InputEvent::touch(0, {500, 300}, true));
        c->_gui_input(InputEvent::touch(1, {600, 300}, true));
        c->_gui_input(InputEvent::drag(1, {500 + spread, 300}, {spread - 100, 0}));
        const double z = c->get_zoom();
        c->_gui_input(InputEvent::touch(1, {500 + spread, 300}, false));
        c->_gui_input(InputEvent::touch(0, {500, 300}, false));
        return z;
    };
    EXPECT_DOUBLE_EQ(pinch_to(150), 1.5);
    c->reset_map();
    EXPECT_DOUBLE_EQ(pinch_to(300), 2.0);

    // At zoom 2 the map moves by up to half its size; a wheel step up stays at 2.
    c->_gui_input(InputEvent::touch(0, {100, 100}, true));
    // A drag of 2000 on both axes goes far past the limit. The map centre is (640, 360), and at
    // zoom 2 the limit is that same half size, so the offset stops exactly there.
    c->_gui_input(InputEvent::drag(0, {2100, 2100}, {2000, 2000}));
    c->_gui_input(InputEvent::touch(0, {2100, 2100}, false));
    EXPECT_EQ(c->get_offset_(), Vector2(640, 360));
    c->_gui_input(InputEvent::wheel({640, 360}, MOUSE_BUTTON_WHEEL_UP, true));
    EXPECT_DOUBLE_EQ(c->get_zoom(), 2.0);
    // Wheel steps down to zoom 1 pull the offset back to the bounds.
    for (int i = 0; i < 12; ++i) c->_gui_input(InputEvent::wheel({640, 360}, MOUSE_BUTTON_WHEEL_DOWN, true));
    EXPECT_DOUBLE_EQ(c->get_zoom(), 1.0);
    EXPECT_EQ(c->get_offset_(), Vector2(0, 0));
    ASSERT_FALSE(moves.empty());
    // The last signal must carry the clamped offset, since listeners place the map by what they
    // receive and not by asking the controller.
    EXPECT_EQ(moves.back().first, Vector2(0, 0));
    auto* content = map->get_node_as<Control>(UIMap::MAP_CONTENT);
    EXPECT_EQ(content->get_scale(), Vector2(1, 1));
    EXPECT_EQ(content->get_pivot_offset(), Vector2(640, 360));

    // Through the interface: the wheel over the map reaches the controller.
    GuiRouter router;
    // Earlier events went straight to _gui_input(). From here they pass through dispatch and the
    // router, so anything lying over the map that swallows the wheel would make this fail. The
    // press adds one step of 0.1 and the release adds nothing.
    router.attach(tree);
    InputRouter::dispatch(InputEvent::wheel({640, 300}, MOUSE_BUTTON_WHEEL_UP, true));
    InputRouter::dispatch(InputEvent::wheel({640, 300}, MOUSE_BUTTON_WHEEL_UP, false));
    EXPECT_DOUBLE_EQ(c->get_zoom(), 1.1);

    // The clouds follow: drift by the zoom, parallax position and scale.
    map->_on_map_moved({100, 0}, 2.0);
    // At the same zoom the white cloud drifts twice as fast as the blue one, which keeps the two
    // layers apart in depth.
    EXPECT_EQ(map->white_cloud()->autoscroll, Vector2(48, 0));
    EXPECT_EQ(map->blue_cloud()->autoscroll, Vector2(24, 0));
    auto* white = map->white_cloud()->get_node_as<Node2D>("Cloud");
    // An offset of 100 shifts the cloud by only 30, from 640 to 670, so it lags behind the map.
    // Its scale grows more slowly too: doubling the zoom multiplies it by 1.2, not 2.
    EXPECT_EQ(white->get_position(), Vector2(670, 360));
    EXPECT_NEAR(white->get_scale().x, 1.333 * 1.2, 1e-9);
    EXPECT_TRUE(map->ocean_waves()->is_playing());
}

TEST_F(CityMap, BuildingsListTheirTypesAndOpenThePopUpOfTheirRoom) {
    UIMap* map = open_map();
    map->show();  // outside forced mode the rental building is chosen at once
    step();
    ASSERT_EQ(map->current_house(), building(map, "租房"));
    std::vector<HouseTypeButton*> types = type_buttons(map);
    ASSERT_EQ(types.size(), 5u);
    EXPECT_TRUE(types[0]->is_pressed());
    EXPECT_FALSE(map->store_pop()->is_visible());  // choosing a building opens no pop-up
    EXPECT_FALSE(types[0]->get_node_as<Control>("ClickTooltip")->is_visible());

    // Universal rooms open StorePop; the bought type turns from the lock to the house's icon.
    const Ref<Texture> lock = types[0]->get_node_as<TextureRect>("HouseIcon")->get_texture();
    types[0]->emit_signal("pressed");
    // _pressed() is the call that opens the pop-up; further down it is used alone on types[1].
    types[0]->_pressed();
    EXPECT_TRUE(map->store_pop()->is_visible());
    EXPECT_EQ(map->store_pop()->item.ptr(), record("WP359").ptr());
    map->store_pop()->_on_buy_button_pressed();
    EXPECT_TRUE(types[0]->is_own);
    // The lock texture is still held by a Ref, so its address cannot have been reused and unequal
    // pointers really mean another texture.
    EXPECT_NE(types[0]->get_node_as<TextureRect>("HouseIcon")->get_texture().ptr(), lock.ptr());
    EXPECT_FALSE(types[1]->is_own);

    // Rooms with their own wallpapers open StorePopHouse.
    building(map, "庄园")->set_pressed(true);
    step();
    // Selecting another building replaces the type buttons, so the vector from the rental building
    // must not be used any more.
    types = type_buttons(map);
    ASSERT_EQ(types.size(), 3u);
    types[1]->_pressed();
    EXPECT_TRUE(map->store_house_pop()->is_visible());
    EXPECT_EQ(map->store_house_pop()->item.ptr(), record("WP395").ptr());

    // A building without types lists none; a shop pin opens its shop screen.
    MapHouseButton* empty = building(map, "仓库");
    // The types are emptied before the press because the list is built when the building is
    // selected.
    empty->building_type_ids = Array();
    empty->set_pressed(true);
    step();
    EXPECT_TRUE(type_buttons(map).empty());
    map->_on_shop_option_selected(ShopOption::PET);
    auto* shop = map->get_node_as<UIShop>(UIShop::NAME);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->current_shop_type, ShopOption::PET);
}

TEST_F(CityMap, ForcedModeHoldsTheMapUntilARentalFlatIsBought) {
    UIMap* map = open_map();
    map->connect(UIMap::FIRST_RENTAL_HOUSE_PURCHASED, Callable(log.ptr(), "on_rental"));
    // Pausing first shows that the delayed opening does not depend on the tree running.
    tree->set_paused(true);
    Clock::set_override(std::nullopt, 10000);
    map->enter_forced_first_rental_mode();
    // Three frames are 0.05 s, short of the delay; the five that follow bring the total to about
    // 0.13 s, past it.
    step(3);
    EXPECT_FALSE(map->is_visible());  // opens 0.1 s later, also while paused
    step(5);
    ASSERT_TRUE(map->is_visible());
    ASSERT_EQ(map->current_house(), building(map, "租房"));
    ASSERT_FALSE(type_buttons(map).empty());
    EXPECT_TRUE(type_buttons(map)[0]->get_node_as<Control>("ClickTooltip")->is_visible());

    // Refusals show the tip at most once in 800 ms of the engine clock.
    int before = toasts();
    map->_on_close_pressed();
    // The first refusal at 10000 shows the tip and this one, 500 ms later, is silent. The third at
    // 10900 shows it again: 900 ms after the last tip shown, though only 400 ms after the silent
    // refusal, so a suppressed tip does not restart the 800 ms.
    Clock::set_override(std::nullopt, 10500);
    map->_on_shopping_toggle_pressed();
    EXPECT_EQ(toasts() - before, 1);
    Clock::set_override(std::nullopt, 10900);
    map->_on_shop_option_selected(ShopOption::SUPERMARKET);
    EXPECT_EQ(toasts() - before, 2);
    // The refusal has to stop the action as well as show the tip: no shop screen was created.
    EXPECT_EQ(map->get_node_or_null(UIShop::NAME), nullptr);
    EXPECT_TRUE(map->get_node_as<Control>(UIMap::SHOPPING_UI)->is_visible() == false);
    EXPECT_TRUE(map->is_visible());

    // Another building gives way to the rental one; hiding brings the map back.
    building(map, "庄园")->set_pressed(true);
    // Checked without a step(), so the selection must return to the rental building within the
    // press itself.
    EXPECT_EQ(map->current_house(), building(map, "租房"));
    map->hide();
    EXPECT_TRUE(map->is_visible());
    EXPECT_EQ(map->current_house(), building(map, "租房"));

    // Another class keeps the mode; a rental flat ends it and is announced once.
    SignalManager::get()->emit(SignalManager::HOUSE_PURCHASED, String("WP395"));
    // No item record has this id, so the handler must cope with a failed lookup and leave the mode
    // on.
    SignalManager::get()->emit(SignalManager::HOUSE_PURCHASED, String("NOPE"));
    EXPECT_TRUE(map->is_forced_first_rental_mode);
    auto* p = map->store_pop();
    // A real purchase this time, not a bare signal, so the whole path from the buy button through
    // HOUSE_PURCHASED to the end of the mode is covered.
    p->_show(record("WP360"));
    p->_on_buy_button_pressed();
    EXPECT_FALSE(map->is_forced_first_rental_mode);
    EXPECT_EQ(log->rentals, std::vector<String>{"WP360"});
    // The mode has already ended, so another rental flat must not be announced as the first one
    // again.
    SignalManager::get()->emit(SignalManager::HOUSE_PURCHASED, String("WP359"));
    EXPECT_EQ(log->rentals.size(), 1u);
    EXPECT_TRUE(map->is_visible());  // the overlay closes it
    // The same call that was refused earlier now closes the map, which shows that the block went
    // away together with the mode.
    map->_on_close_pressed();
    EXPECT_FALSE(map->is_visible());
    tree->set_paused(false);
}

}  // namespace
