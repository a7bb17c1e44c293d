/*
 * Fills the date map's buttons from a list of date records and keeps them in step with the current
 * companion. make_ds_map builds the node tree on the shared map base and leaves it hidden. When
 * the map becomes ready it publishes itself in MenuManager and hands the listed paths to the
 * buttons. Later, each time it is shown, the buttons recheck whether a companion is set, so the
 * companion has to be chosen before the map is shown.
 */
#include "game/characters/relationship/ds_map.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/ledger_index.h"
#include "game/characters/relationship/ds_choice_button.h"
#include "game/houses/ui_map/ui_map_layout.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace {
constexpr const char* CLOSE = "OverlayUI/MainUI/Right/Close";
}  // namespace

DSMap::DSMap() { set_name("ds_map"); }

void DSMap::_ready() {
    start_map_motion();
    // A weak reference, so the menu does not keep the map alive; users of ds_map must test the
    // pointer they get.
    if (MenuManager* menu = MenuManager::get()) menu->ds_map = WeakRef<Node>(this);
    if (auto* close = get_node_as<BaseButton>(CLOSE)) close->connect("pressed", Callable(this, "_on_close_pressed"));
    register_buttons();
}

void DSMap::register_buttons() {
    Node* container = get_node_or_null(NodePath(BUTTONS));
    if (!container) return;
    // A missing key gives an empty list, and a value that is not an array is treated the same way
    // on the next line, so bad data leaves the buttons unfilled.
    const Variant list = read_ledger_index(ds_menu_json).get(DateSceneData::LIST_KEY, Array());
    const Array dates = list.is_array() ? list.as_array() : Array();
    const std::vector<Node*> children = container->get_children();
    // Pairing goes by child position and stops at the shorter side. A child of another type still
    // uses up its index: with dates A, B, C and a plain label as second child, B is shown nowhere.
    for (size_t i = 0; i < children.size() && i < dates.size(); ++i)
        if (auto* button = dynamic_cast<DSChoiceButton*>(children[i])) button->register_ui(dates[i].to_string());
}

// Hiding needs no work. A button that never received a date stays disabled, because update_state
// also tests its path.
void DSMap::_visibility_changed() {
    if (!is_visible()) return;
    if (Node* container = get_node_or_null(NodePath(BUTTONS)))
        for (Node* child : container->get_children())
            if (auto* button = dynamic_cast<DSChoiceButton*>(child)) button->update_state();
}

void DSMap::bind_members(ClassBinder& b) {
    b.property("ds_menu_json", &DSMap::ds_menu_json);
    b.method("register_buttons", &DSMap::register_buttons);
}

REGISTER_CLASS(DSMap);

namespace {

// The node names option_icon, name_label and cost_label under Column are the paths
// DSChoiceButton::register_ui looks up; a rename here leaves that part blank.
DSChoiceButton* make_choice(Node* parent, int index, Vector2 at, Node* owner) {
    auto* button = part(parent, new DSChoiceButton(), "DSChoiceButton" + std::to_string(index), owner);
    button->set_position(at);
    button->set_size({180, 170});
    button->set_custom_minimum_size({180, 170});
    auto* column = part(button, new VBoxContainer(), "Column", owner);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The column covers the whole button, so it and its parts ignore the mouse; otherwise they
    // would catch the press meant for the button.
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_theme_constant_override("separation", 4);
    auto* icon = part(column, new TextureRect(), "option_icon", owner);
    icon->set_custom_minimum_size({96, 96});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* name = part(column, new Label(), "name_label", owner);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* cost = part(column, new Label(), "cost_label", owner);
    cost->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    cost->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    cost->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    button->connect("pressed", Callable(button, "_on_pressed"));
    return button;
}

Node* make_ds_map() {
    auto* map = new DSMap();
    Control* overlay = ui_map_layout::build_base(map);
    auto* title = part(overlay, new PanelContainer(), "TitlePanel", map);
    title->set_theme_type_variation(GameTheme::CARD);
    title->set_position({32, 22});
    part(title, new Label("DS_MAP_TITLE"), "Title", map)->set_theme_type_variation(GameTheme::TITLE);
    // The dates on the island: by the east shore, in the old town, by the lake.
    auto* buttons = part(map->get_node(NodePath("MapController/MapContent")), new Control(), "ButtonContainer", map);
    buttons->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Places in map content coordinates, in list order: the first date of the list lands at (900,
    // 430). A fourth date needs another spot here and a higher loop limit.
    const Vector2 spots[] = {{900, 430}, {430, 420}, {560, 110}};
    for (int i = 0; i < 3; ++i) make_choice(buttons, i + 1, spots[i], map);
    // Starts hidden; the relationship panel shows it by calling "show" once a date is accepted.
    map->hide();
    return map;
}

}  // namespace

REGISTER_SCENE(DSMap::SCENE, false, make_ds_map);
