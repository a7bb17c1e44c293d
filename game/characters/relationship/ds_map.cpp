#include "game/characters/relationship/ds_map.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/ledger_index.h"
#include "game/characters/relationship/ds_choice_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

DSMap::DSMap() { set_name("ds_map"); }

void DSMap::_ready() {
    if (MenuManager* menu = MenuManager::get()) menu->ds_map = WeakRef<Node>(this);
    if (auto* close = get_node_as<BaseButton>("CloseButton")) close->connect("pressed", Callable(this, "_on_close_pressed"));
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    register_buttons();
}

void DSMap::register_buttons() {
    Node* container = get_node_or_null(NodePath("ButtonContainer"));
    if (!container) return;
    const Variant list = read_ledger_index(ds_menu_json).get(DateSceneData::LIST_KEY, Array());
    const Array dates = list.is_array() ? list.as_array() : Array();
    const std::vector<Node*> children = container->get_children();
    for (size_t i = 0; i < children.size() && i < dates.size(); ++i)
        if (auto* button = dynamic_cast<DSChoiceButton*>(children[i])) button->register_ui(dates[i].to_string());
}

void DSMap::_on_visibility_changed() {
    if (!is_visible()) return;
    if (Node* container = get_node_or_null(NodePath("ButtonContainer")))
        for (Node* child : container->get_children())
            if (auto* button = dynamic_cast<DSChoiceButton*>(child)) button->update_state();
}

void DSMap::bind_members(ClassBinder& b) {
    b.property("ds_menu_json", &DSMap::ds_menu_json);
    b.method("register_buttons", &DSMap::register_buttons);
    b.method("_on_visibility_changed", &DSMap::_on_visibility_changed);
}

REGISTER_CLASS(DSMap);

namespace {

DSChoiceButton* make_choice(Node* parent, int index, Node* owner) {
    auto* button = part(parent, new DSChoiceButton(), "DSChoiceButton" + std::to_string(index), owner);
    button->set_custom_minimum_size({240, 230});
    auto* column = part(button, new VBoxContainer(), "Column", owner);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->add_theme_constant_override("separation", 6);
    auto* icon = part(column, new TextureRect(), "option_icon", owner);
    icon->set_custom_minimum_size({96, 120});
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
    map->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    map->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* ground = part(map, new Panel(), "Ground", map);
    ground->set_theme_type_variation(GameTheme::DIALOG);
    ground->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* title = part(map, new Label("DS_MAP_TITLE"), "Title", map);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_position({40, 24});
    auto* close = part(map, new Button("DS_MAP_CLOSE"), "CloseButton", map);
    close->set_position({1140, 20});
    auto* buttons = part(map, new HBoxContainer(), "ButtonContainer", map);
    buttons->add_theme_constant_override("separation", 40);
    buttons->set_position({220, 220});
    for (int i = 0; i < 3; ++i) make_choice(buttons, i + 1, map);
    map->hide();
    return map;
}

}  // namespace

REGISTER_SCENE(DSMap::SCENE, false, make_ds_map);
