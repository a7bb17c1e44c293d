// The main interface of a world: the node "main_ui" under the world's root, in the group
// "main_ui", carrying the whole user interface on its "CanvasLayer" (main menus, the HUD, the
// placement panel, the parents of bags, message boxes and previews). When it starts it hands
// those to MenuManager, sets up the house rental and wires every menu button from the menu
// definitions in menu_data_list. It also switches furniture placement mode on and off.
//
// Menu definition (one document per menu tree, nested through "submenu"): "node_name"; a
// button named node_name + "_button" opens "connect_ui", queues "connect_event", or registers
// "connect_loadout_event" and opens the bag "bag_name"; a definition with "submenu" and a
// "button_text" or "button_texture" has a submenu of its own. Submenus at level L of the tree T
// form the group T + L.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class BaseButton;
class CanvasLayer;
class EventData;
class Label;
class TextureButton;

class MainUI : public Control {
    OBJ_CLASS(MainUI, Control)

public:
    static constexpr const char* SCENE = "scene/ui/main_ui";
    static constexpr const char* GROUP = "main_ui";
    static constexpr const char* CANVAS_LAYER = "CanvasLayer";
    static constexpr const char* BOTTOM_RIGHT_MENU = "CanvasLayer/BottomRightMenu";
    static constexpr const char* LEFT_MENU = "CanvasLayer/LeftMenu";
    static constexpr const char* FURNITURE_PANEL = "CanvasLayer/furniture_panel";
    // The container the HUD displays and activity buttons fill.
    static constexpr const char* HUD_PARENT = "CanvasLayer/HUD";
    // The copy of the placement button while placement mode is on.
    static constexpr const char* PLACEMENT_COPY = "PlacementButton";
    static constexpr const char* ROOM_GROUP = "room";
    static constexpr const char* RENTAL_TIMER = "house_rental_update_time1";
    static constexpr double PLACEMENT_DEBOUNCE = 0.3;
    static constexpr double MODE_CHANGE_DELAY = 0.3;
    static constexpr double MENU_WIRING_DELAY = 0.1;

    MainUI();

    // The menu definitions, one document per menu tree.
    Array menu_data_list;
    // Where event records lie: event id 151 names resource/event/event151.
    String event_resource_path = "resource/event/";
    // Set while a placement toggle is settling; presses are ignored meanwhile.
    bool placement_debounce = false;

    CanvasLayer* get_canvas_layer() const;
    Control* get_furniture_panel() const;
    BaseButton* get_mode_toggle() const;
    Label* get_mode_label() const;
    // Whether placement mode is on (the copy of the placement button exists).
    bool is_placement_mode() const;
    // The named node anywhere below the interface (first in tree order), or null.
    Node* find_menu_node(const String& name) const;

    // Wires every document of menu_data_list at level 1, in list order.
    void wire_menus();
    // Wires one definition at level L of the tree T (the four keys are independent).
    void wire_definition(const Dictionary& definition, const String& tree, int64_t level);
    // A button that queues the event: its press starts the event as the HUD's button of that
    // activity does (the same needs and messages), then closes the menus. Left unwired, with
    // the registry's error lines, while there is no game logic.
    void wire_event_entry(BaseButton* button, const Ref<EventData>& event);
    void _on_menu_event_pressed(const String& event_path);
    // A button that opens a bag for the event: the needs of the HUD's button of that activity
    // (its cooldown included) come first. Registered with MenuManager while there is no game logic.
    void wire_bag_entry(BaseButton* button, const Ref<EventData>& event, const String& bag_name);
    void _on_menu_bag_pressed(const String& event_path, const String& bag_name);
    // An entry of an activity with a cooldown is disabled while it runs, as its HUD button is.
    static void follow_rule_of(BaseButton* button, const Ref<EventData>& event);
    // The event record of an id, or null with an error line.
    Ref<EventData> load_event(const Variant& event_id) const;
    // Fills the rental dependencies and sets up the feature root (nothing without one).
    void setup_house_rental();

    // The placement toggle (btn: the bottom-right menu's placement button).
    void _on_bottom_right_menu_placed_button_pressed(TextureButton* btn);
    // The mode toggle: off places furniture, on recycles it.
    void _on_replacement_mode_change_button_toggled(bool toggled_on);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start();
    Task release_placement_debounce();
    Task finish_mode_change(bool toggled_on);
    void enter_placement(TextureButton* btn);
    void leave_placement();
    void show_mode_text(bool recycling);
    void on_placement_started();
    void on_placement_ended();
    Node* get_decorate_manager() const;
};
