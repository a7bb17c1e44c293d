// The interface's panel registry, a global singleton: panels of the current world write
// themselves into its fields when they start and other code reaches them there (a field left by
// an older world reads as empty). It keeps submenus in groups and closes them on a tap
// elsewhere, shows and hides the main menus, opens the one-time message boxes and the loadout
// bags, offers shortcuts to panels of the main interface, and answers the platform's back
// request: the first warns, a second within quit_toast_duration quits.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/base_button.h"

class EventData;

class MenuManager : public GlobalSingleton<MenuManager, Node> {
    OBJ_CLASS(MenuManager, Node)

public:
    // The layer that holds message boxes asked for before the main interface handed over their
    // parent.
    static constexpr const char* FALLBACK_BOX_LAYER = "MessageBoxLayer";
    static constexpr int FALLBACK_BOX_LAYER_INDEX = 90;

    MenuManager();

    // --- Registry (every field empty until its panel starts) ---------------------------------
    WeakRef<Node> unfocus_button;
    WeakRef<Node> warning_panel;
    WeakRef<Node> confirm_panel;
    WeakRef<Node> confirm_panel2;
    WeakRef<Node> confirm_panel3;
    WeakRef<Node> show_main_menu_button;
    WeakRef<Node> lucky_scratch_card_panel;
    WeakRef<Node> ui_store;
    WeakRef<Node> loadout_parent;
    WeakRef<Node> onetime_confirm_panel_parent;
    WeakRef<Node> custom_preview_parent;
    WeakRef<Node> change_skin_panel;
    WeakRef<Node> make_new_friends_panel;
    WeakRef<Node> marquee_scroll_container;
    WeakRef<Node> sleep_button;
    WeakRef<Node> ds_map;
    WeakRef<Node> watch_tv_button;
    WeakRef<Node> watch_tv_panel;
    WeakRef<Node> play_game_button;
    WeakRef<Node> relationship_panel;
    WeakRef<Node> job_choice_panel;
    WeakRef<Node> house_rental_feature;
    WeakRef<Node> my_company_panel;
    WeakRef<Node> start_company_entrance;
    WeakRef<Node> recruitment_panel;
    // Group name -> true: the submenu groups opened so far (never emptied).
    Dictionary group_names;
    // Node name -> true: submenus that start open; their groups ignore the click-away.
    Dictionary default_submenu;
    // Node name -> control: the main menus.
    Dictionary main_menu;
    // Node name -> travel choice panel.
    Dictionary travel_menus;

    // --- Back request ----------------------------------------------------------------------------
    double quit_toast_duration = 10.0;
    bool ready_to_quit = false;

    // --- Registration (from the main interface unless said otherwise) ------------------------------
    void register_unfocus_button(BaseButton* button);
    void register_submenu_button(BaseButton* button, Node* submenu, const Array& groups = Array(),
                                 bool is_default = false);
    // A press queues the event with an empty context, then closes every menu. Without game
    // logic the button stays unwired and two error lines are logged.
    void register_event_button(BaseButton* button, const Ref<EventData>& event_data);
    // A press registers the event and context and opens the bag.
    void register_loadout_event_button(BaseButton* button, const Ref<EventData>& event_data, const String& bag_name,
                                       const Dictionary& event_context = Dictionary());
    void register_main_menu(Node* menu);
    void register_show_main_menu_button(BaseButton* button);
    // With a scratch-card panel registered, the button opens it in the group "luck_group".
    void register_lucky_scratch_card_button(BaseButton* button);

    // --- Menu visibility -------------------------------------------------------------------------
    // Shows (with "on_enable" of an "AnimationPlayer" child when there is one) or hides (its
    // close(), else "on_disable", else a plain hide) one node; nothing when it already is so.
    void toggle_node_with_animation(Node* node, bool toggle);
    // Shows the submenu, hides every other node of its groups and shows the click-away button.
    void open_submenu_ingroup(Node* submenu, const Array& groups = Array());
    // Hides every node of the group unless it holds a default submenu.
    void hide_nodes_ingroup(const String& group_name, bool force = true);
    void hide_nodes_ingroup_except(const String& group_name, Node* exclude_node, bool force = true);
    // Closes every known group (but those holding a default submenu), the click-away button and
    // the bag parent.
    void hide_all_nodes();
    void _on_unfocus_button_pressed();
    void toggle_show_main(bool v);
    void hide_main_menu_and_all();
    void show_placement_ui();
    void show_main_menu();

    // --- Bags ----------------------------------------------------------------------------------
    void set_current_event_and_open_bag(const Ref<EventData>& event, const Dictionary& context, const String& bag_name,
                                        int64_t warning_style = 1);
    // Opens the loadout panel for the bag under node_parent (default: loadout_parent).
    void open_bag_ui(const String& bag_name, Node* node_parent = nullptr);
    // Opens the loadout panel under loadout_parent with a callback target; returns the panel (null
    // when the loadout scene does not exist yet).
    Node* open_bag_with_callback(const String& bag_name, Object* target_obj, const String& target_action,
                                 const String& cancel_action = "");

    // --- Message boxes -----------------------------------------------------------------------------
    // A new box on top of the earlier ones; confirming calls confirm_action on the target.
    void show_onetime_confirm_panel(const String& confirm_text, Object* target_object, const String& confirm_action,
                                    const String& deny_action, const Dictionary& custom_data = Dictionary());
    // Where one-time panels go: the interface's parent, else (before the interface hands it over)
    // a top layer of the current scene; null outside a tree.
    Node* box_parent();
    // Whether a message box or another one-time panel is showing under the interface's parent.
    bool box_showing() const;
    // The same with the reward box; custom_data is reward panel data.
    void show_onetime_reward_confirm_panel(const String& confirm_text, Object* target_object,
                                           const String& confirm_action, const String& deny_action,
                                           const Dictionary& custom_data = Dictionary());

    // --- Shortcuts ---------------------------------------------------------------------------------
    // The item crafting panel of the main interface ("main_ui/CanvasLayer/ItemCrafting"), or null.
    Node* crafting_panel() const;
    // Shows the item crafting panel; false, with a log line, when there is none.
    bool _on_crafting_start();
    // The cooking panel of the main interface, or null (not built yet).
    Node* food_crafting_panel() const;
    void show_food_crafting();
    void show_eat_ui();
    void update_job_ui();
    void open_house_rental_panel();
    void close_house_rental_panel();

    // --- Back request --------------------------------------------------------------------------------
    // First request: warns with "MOBILE_QUIT_WARNING" and opens the quit window. A request inside
    // the window quits; in a world with a save slot it asks for a save first.
    void _handle_back_button_pressed();
    void _on_quit_timeout();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void open_box(const char* scene, const String& text, Object* target, const String& confirm, const String& deny,
                  const Dictionary& data);
    Node* instance_loadout(Node* parent, const String& bag_name);
    void show_hidden_panel(const String& path, const char* missing_line);
    bool group_holds_default(const String& group) const;
    std::vector<Node*> group_members(const String& group) const;
    void add_group_name(const String& group);
    bool in_world_with_save_slot() const;
    void on_event_button(const Variant& button_id);
    void on_loadout_event_button(const Variant& button_id);
    void on_scratch_card_button();

    // Buttons wired by register_event_button / register_loadout_event_button.
    struct EventButton {
        Ref<EventData> event;
        String bag_name;
        Dictionary context;
    };
    std::map<ObjectID, EventButton> event_buttons_;
    // Keeps the wiring and connects the press to handler (with the button's id); refused with an
    // error line before game logic exists.
    void wire_event_button(BaseButton* button, const EventButton& wiring, const char* handler);
    uint64_t quit_window_ = 0;  // counts warnings, so an old timer does not close a newer window
};
