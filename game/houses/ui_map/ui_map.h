// The city map: in the Building view its buildings list their house types, which open the
// house purchase pop-ups; in the Shopping view its pins open the shop screens. It pans and
// zooms through its MapController, clouds drift over it with parallax and waves play on the
// sea. A new game holds it in forced first-rental mode until a rental flat is bought. In the
// group "ui_map"; opened from the outdoor menu. The date map extends it, replacing _ready with
// its own start that calls start_map_motion.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class AnimationPlayer;
class BaseButton;
class BoxContainer;
class MapController;
class MapHouseButton;
class ParallaxLayer;
class StorePop;
class StorePopHouse;
class UIShop;

class UIMap : public Control {
    OBJ_CLASS(UIMap, Control)

public:
    enum ButtonType { Building = 0, Shopping = 1 };

    static constexpr const char* SCENE = "scene/ui_map/ui_map";
    static constexpr const char* GROUP = "ui_map";
    static constexpr const char* RENTAL_HOUSE_NODE_NAME = "租房";
    static constexpr const char* FIRST_RENTAL_HOUSE_PURCHASED = "first_rental_house_purchased";
    static constexpr const char* OCEAN_WAVES = "ocean_waves";
    static constexpr int64_t FORCED_MODE_TIP_COOLDOWN_MS = 800;
    static constexpr double PARALLAX_MOVE_RATIO = 0.3;
    static constexpr double PARALLAX_ZOOM_RATIO = 0.2;
    static constexpr double CLOUD_SCALE = 1.333;
    // Node paths of the map's parts.
    static constexpr const char* MAP_CONTENT = "MapController/MapContent";
    static constexpr const char* HOUSE_BUTTONS = "MapController/MapContent/HouseButton";
    static constexpr const char* SHOPPING_UI = "MapController/MapContent/ShoppingUI";
    static constexpr const char* TYPE_BUTTONS = "OverlayUI/BuildingUI/HBoxContainer";

    // The scenes the map instances: a house type button and the shop screen.
    String house_button_scene;
    String shop_scene;
    double parallax_autoscroll = 12.0;
    bool is_forced_first_rental_mode = false;
    String required_sub_category_id = "出租房";

    UIMap();

    // The map's parts; null when the scene lacks them.
    MapController* map_controller() const;
    AnimationPlayer* ocean_waves() const;
    ParallaxLayer* white_cloud() const;
    ParallaxLayer* blue_cloud() const;
    StorePop* store_pop() const;
    StorePopHouse* store_house_pop() const;
    std::vector<MapHouseButton*> building_buttons() const;
    MapHouseButton* current_house() const;
    int64_t current_house_type_index() const { return current_house_type_index_; }

    // Connects the controller's "map_moved" to the clouds, starts "ocean_waves" and sets the
    // clouds for the map's rest position. Every map's start runs it.
    void start_map_motion();
    // The clouds follow a move of the map: drift, position and scale.
    void _on_map_moved(Vector2 offset, double zoom_level);

    void switch_button(int64_t type);
    void enter_forced_first_rental_mode();
    void exit_forced_first_rental_mode();

    // Opens a fresh shop screen of the type as the map's child.
    UIShop* open_shop(int64_t shop_type);

    void _on_house_selected(Object* button);
    void _on_house_type_selected(const String& item_id, bool is_own);
    void _on_house_purchased(const String& item_id);
    void _on_shop_option_selected(int64_t shop_type);
    void _on_building_toggle_pressed();
    void _on_shopping_toggle_pressed();
    void _on_close_pressed();

    void _ready() override;
    void _exit_tree() override;
    void _gui_input(const InputEvent& event) override;
    void _visibility_changed() override;
    static void bind_members(ClassBinder& b);

private:
    Task forced_mode_start();
    void apply_forced_state();
    void choose_rental_house();
    MapHouseButton* rental_house_button() const;
    void rebuild_house_types(MapHouseButton* building);
    void show_forced_tip();
    void set_buildings(bool enabled, bool shown);

    WeakRef<MapHouseButton> current_house_;
    int64_t current_house_type_index_ = 0;
    int64_t last_forced_mode_tip_ms_ = -FORCED_MODE_TIP_COOLDOWN_MS;
    WeakRef<MapHouseButton> forced_rental_house_button_;
    bool reshowing_ = false;
    // Set by the city map's own start: a subclass with a start of its own skips the wiring.
    bool wired_ = false;
};
