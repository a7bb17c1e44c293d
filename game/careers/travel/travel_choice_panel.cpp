/*
 * Builds the two travel menus from one function and links price buttons to destination panels by
 * name. A price button's node name is its level, which serves as the key into the price file and,
 * through TravelData::destination_panel, gives the name of the panel to show. _ready fills the two
 * lookup dictionaries and shows a first level; register_later then reads the menu file and hands
 * each panel its destinations. update_ui and show_level work from those dictionaries, so they have
 * an effect only after _ready.
 */
#include "game/careers/travel/travel_choice_panel.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/careers/travel/travel_address_choice_panel.h"
#include "game/careers/travel/travel_price_button.h"
#include "game/careers/travel_data.h"
#include "game/characters/relationship/companion_travel_button.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(TravelChoicePanel);

using widget_layout::part;

namespace {

// A file that does not hold a dictionary is logged and becomes an empty one, so callers can look
// up keys without checking first.
Dictionary json_dict(const String& path) {
    const Variant v = FileUtils::read_json(path);
    if (!v.is_dict()) Logger::error("[Travel] cannot read %s", path);
    return v.is_dict() ? v.as_dict() : Dictionary();
}

}  // namespace

void TravelChoicePanel::_ready() {
    // The heading is not marked unique, so it is searched for among the labels by name. It is
    // filled here because title is a property that may be set after construction.
    for (Node* node : find_children_of_class("Label"))
        if (node->get_name() == "title_label") static_cast<Label*>(node)->set_text(title);
    // Loaded before the loop below, which takes each button's icon and price from it, and kept for
    // update_ui. A level missing from the file gets no icon and the price 0.
    levels_ = json_dict(price_data);
    if (Node* buttons = get_node_or_null(NodePath("%ButtonParent")))
        for (Node* child : buttons->get_children()) {
            auto* button = dynamic_cast<TravelPriceButton*>(child);
            if (!button) continue;
            const String level = button->get_name();
            price_buttons[level] = Variant(static_cast<Object*>(button));
            const Dictionary data = levels_.get(level, Dictionary()).as_dict();
            button->register_ui(data.get("icon", "").to_string());
            button->update_ui(data.get("base", 0).to_int());
            // The level is bound to the signal, so one method serves all the price buttons.
            button->connect("pressed", Callable(this, "show_level").bind(Array{level}));
        }
    if (Node* panels = get_node_or_null(NodePath("%SubMenuParent")))
        for (Node* child : panels->get_children())
            if (dynamic_cast<Control*>(child))
                travel_address_choice_panels[child->get_name()] = Variant(static_cast<Object*>(child));
    // Runs after both loops because show_level reads both dictionaries. It leaves one level
    // selected and the panels of the other levels hidden before the player presses anything.
    if (price_buttons.size() > 0) show_level(price_buttons.keys()[0].to_string());
    start_task(this, register_later());
}

Task TravelChoicePanel::register_later() {
    // Everything below waits a frame, so the destination buttons are still disabled when the menu
    // first starts.
    co_await next_frame();
    // The key is the node's name, so the near and the far menu, which are named differently, do
    // not replace each other.
    if (MenuManager* menu = MenuManager::get()) menu->travel_menus[get_name()] = Variant(static_cast<Object*>(this));
    const Dictionary menu_file = json_dict(tmenu_json);
    for (const Variant& name : travel_address_choice_panels.keys()) {
        // The menu file is keyed by destination panel name. A panel without an entry is passed
        // over and keeps its disabled buttons.
        if (!menu_file.has(name)) continue;
        if (auto* panel = dynamic_cast<TravelAddressChoicePanel*>(travel_address_choice_panels.get(name).as_object()))
            panel->register_buttons(menu_file.get(name).as_array());
    }
}

void TravelChoicePanel::update_ui() {
    GameSystem* gs = GameSystem::get();
    // A base of 100 reads 200 with a companion. The job perk is not part of this number;
    // TravelAddressChoicePanel applies it when it works out the cost of a pressed destination.
    // _ready writes the plain base, so the doubling appears once this method is called.
    const int64_t factor = gs && !gs->current_companion.empty() ? 2 : 1;
    for (const Variant& level : price_buttons.keys())
        if (auto* button = dynamic_cast<TravelPriceButton*>(price_buttons.get(level).as_object()))
            button->update_ui(levels_.get(level, Dictionary()).as_dict().get("base", 0).to_int() * factor);
}

void TravelChoicePanel::show_level(const String& level) {
    // Every panel's visibility is set by comparing names, so a level whose panel does not exist
    // hides them all.
    const String shown = TravelData::destination_panel(level);
    for (const Variant& name : travel_address_choice_panels.keys())
        if (auto* panel = dynamic_cast<Control*>(travel_address_choice_panels.get(name).as_object()))
            panel->set_visible(name.to_string() == shown);
    // Marks the button without emitting a signal, which lets _ready select the first level without
    // faking a press.
    if (auto* button = dynamic_cast<TravelPriceButton*>(price_buttons.get(level, Variant()).as_object()))
        button->set_pressed_no_signal(true);
}

void TravelChoicePanel::bind_members(ClassBinder& b) {
    b.property("title", &TravelChoicePanel::title);
    b.property("tmenu_json", &TravelChoicePanel::tmenu_json);
    b.property("price_data", &TravelChoicePanel::price_data);
    b.method("update_ui", &TravelChoicePanel::update_ui);
    b.method("show_level", &TravelChoicePanel::show_level);
}

namespace {

// A menu of the price levels first_level .. last_level.
Node* make_travel_choice_panel(const char* name, const char* title, int first_level, int last_level) {
    auto* menu = new TravelChoicePanel();
    menu->set_name(name);
    // Set before the menu enters the tree, since _ready copies the title into the heading once.
    menu->title = title;
    menu->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The full-screen root lets the mouse through while the frame stops it, so the area around the
    // frame does not block what lies below.
    menu->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* frame = widget_layout::modal_frame(menu, "Frame", menu);
    frame->set_custom_minimum_size({900, 400});
    frame->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* column = part(frame, new VBoxContainer(), "Column", menu);
    column->add_theme_constant_override("separation", 14);

    auto* header = part(column, new HBoxContainer(), "Header", menu);
    header->add_theme_constant_override("separation", 10);
    auto* heading = part(header, new Label(), "title_label", menu);
    heading->set_theme_type_variation(GameTheme::TITLE);
    heading->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(header, new CompanionTravelButton(), "companion_travel_button", menu);
    part(header, new CloseOwnerParentButton(), "CloseButton", menu)->set_text("TRAVEL_MENU_CLOSE");

    auto* body = part(column, new HBoxContainer(), "Body", menu);
    body->add_theme_constant_override("separation", 24);
    // Marked unique, like SubMenuParent further down, because _ready finds both by "%" name.
    // Renaming either would leave its dictionary empty.
    auto* levels = part(body, new GridContainer(), "ButtonParent", menu, true);
    levels->set_columns(2);
    levels->add_theme_constant_override("h_separation", 10);
    levels->add_theme_constant_override("v_separation", 10);
    // One group for all the price buttons makes them exclusive: pressing one releases the one
    // pressed before.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    // Both ends are included: 1 and 4 give price1, price2, price3 and price4.
    for (int n = first_level; n <= last_level; ++n) {
        auto* button = part(levels, new TravelPriceButton(), format("price%d", int64_t(n)), menu);
        button->set_button_group(group);
    }
    auto* side = part(body, new VBoxContainer(), "DestinationColumn", menu);
    side->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    side->add_theme_constant_override("separation", 8);
    part(side, new Label(), "DestinationCaption", menu)->set_text("TRAVEL_MENU_DESTINATIONS");
    auto* destinations = part(side, new VBoxContainer(), "SubMenuParent", menu, true);
    for (int n = first_level; n <= last_level; ++n) {
        // The panel's name comes from the same function show_level uses, so the two agree for each
        // level.
        const String panel = TravelData::destination_panel(format("price%d", int64_t(n)));
        part(destinations, new TravelAddressChoicePanel(), panel, menu);
    }
    return menu;
}

}  // namespace

REGISTER_SCENE(TravelChoicePanel::SCENE, false,
               [] { return make_travel_choice_panel("travel_choice_panel", "TRAVEL_MENU_NEAR", 1, 4); });
// The far menu differs from the near one in its node name, title and level range; both read the
// same default files.
REGISTER_SCENE(TravelChoicePanel::SCENE_FAR, false,
               [] { return make_travel_choice_panel("travel_choice_panel2", "TRAVEL_MENU_FAR", 5, 8); });
