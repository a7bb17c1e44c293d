// The layout of the main interface: the canvas layer with its main menus, the HUD container,
// the placement panel and mode switch, and the parents of bags, message boxes and previews.
// The menu trees are laid out from the menu definition documents.
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/dialogue_runtime.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_button.h"
#include "game/devtools/dev_tools.h"
#include "game/houses/placement_ui.h"
#include "game/houses/rental/house_rental_feature_root.h"
#include "game/interface/game_theme.h"
#include "game/interface/main_ui/bottom_right_menu.h"
#include "game/interface/main_ui/click_away_button.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/main_ui/menu_layout_builder.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/sound/install_sound.h"
#include "game/simulation/utils/file_utils.h"

namespace {

using widget_layout::part;

// The left menu's top and its margin from the screen's edges; its third level stands right of
// a second-level panel and that panel's scroll bar.
constexpr double LEFT_MENU_TOP = 130, LEFT_MENU_MARGIN = 16, LEVEL3_X = 360;

// The menu trees of the world, one document each.
const char* MENU_DOCUMENTS[] = {"menus/left_panel.json"};
// The speech bubbles lie just under it.
constexpr int CANVAS_LAYER_INDEX = DialogueRuntime::INTERFACE_LAYER;

// Scenes of other panels placed in the interface when they are registered: scene, name.
struct Slot {
    const char* scene;
    const char* name;
};
// The new-player task strip first: the HUD's cards and panels draw over it.
const Slot HUD_PANELS[] = {{"scene/ui/instructions", "instructions"}, {"scene/ui/hud/hud", "HUDPanel"}};
const Slot OPTIONAL_PANELS[] = {
    {"scene/ui/diary_panel", "diary_panel"},
    {"scene/change_skin/change_skin_panel", "change_skin_panel"},
    {"scene/watch_tv/watch_tv_panel", "watch_tv_panel"},
    {"scene/ui_food/ui_food", "UiFood"},
    {"scene/job/job_type_choice_panel", "job_choice_panel"},
    {"scene/job/current_job_panel", "current_job_panel"},
    {"scene/company/my_company_panel", "my_company_panel"},
    // After the company panel: the entrance follows the panel's signals from its start.
    {"scene/start_company/start_company_entrance", "start_company_entrance"},
    {"scene/start_company/tutorial/video_tutorial_panel", "video_tutorial_panel"},
    {"scene/lucky_scratch_card/lucky_scratch_card_panel", "lucky_scratch_card_panel"},
    {"scene/ui_inventory/ui_inventory", "UIInventory"},
    {"scene/ui/make_new_friends_panel", "make_new_friends_panel"},
    {"scene/NPC/ui/relationship_panel", "relationship_panel"},
    {"scene/ui_medicine_use/medicine_use", "MedicineUse"},
    {"scene/ui_recipe_library/food_recipe_library", "food_recipe_library"},
    {"scene/item_crafting/item_crafting", "ItemCrafting"},
    {"scene/food_crafting/food_crafting", "FoodCrafting"},
    {"scene/travel/ui/travel_choice_panel", "travel_choice_panel"},
    {"scene/travel/ui/travel_choice_panel2", "travel_choice_panel2"},
    {"scene/ui_store/ui_store", "UIStore"},
    {"scene/ui_map/ui_map", "ui_map"},
};
// The common widgets' global panels, above every other panel; each registers itself with
// MenuManager when it starts.
const Slot GLOBAL_PANELS[] = {
    {"scene/ui/common/global_warning_panel", "global_warning_panel"},
    {"scene/ui/common/global_confirm_panel", "global_confirm_panel"},
    {"scene/ui/common/global_confirm_panel_2", "global_confirm_panel_2"},
    {"scene/ui/common/global_confirm_panel_3", "global_confirm_panel_3"},
};

// With the developer tools on, on top of everything: the developer strip and the cheat console.
const Slot DEVELOPER_PANELS[] = {
    {"res://diagnostics/developer_strip", "developer_strip"},
    {"res://diagnostics/cheat_console", "debug_panel"},
};

void place_slots(Node* parent, const Slot* begin, const Slot* end, Node* owner) {
    for (const Slot* slot = begin; slot != end; ++slot)
        if (SceneRegistry::exists(slot->scene))
            if (Node* panel = SceneRegistry::instantiate(slot->scene)) part(parent, panel, slot->name, owner);
}

void place(Control* c, Control::LayoutPreset preset, double left, double top, double right, double bottom) {
    c->set_anchors_and_offsets_preset(preset);
    c->set_offset(SIDE_LEFT, left);
    c->set_offset(SIDE_TOP, top);
    c->set_offset(SIDE_RIGHT, right);
    c->set_offset(SIDE_BOTTOM, bottom);
}

Ref<Texture> picture(const char* path) {
    return TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>();
}

TextureButton* icon_button(Node* parent, const String& name, const char* texture, const String& tooltip, Node* owner) {
    auto* b = part(parent, new TextureButton(), name, owner);
    b->set_texture_normal(picture(texture));
    b->ignore_texture_size = true;
    b->stretch_mode = TextureButton::STRETCH_KEEP_ASPECT_CENTERED;
    b->set_custom_minimum_size({64, 64});
    b->set_tooltip_text(tooltip);
    b->set_default_cursor_shape(CURSOR_POINTING_HAND);
    return b;
}

Control* full_rect(Node* parent, const String& name, Node* owner, bool unique) {
    auto* c = part(parent, new Control(), name, owner, unique);
    c->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return c;
}

Ref<Animation> fade_animation(double alpha) {
    Ref<Animation> a(new Animation());
    a->set_length(0.2);
    int track = a->add_track(Animation::TYPE_VALUE, NodePath(".:modulate"));
    a->track_insert_key(track, 0.0, Color(1, 1, 1, alpha));
    return a;
}

void build_left_menu(Node* layer, Node* owner) {
    auto* menu = part(layer, new MainMenuNode(), "LeftMenu", owner);
    place(menu, Control::PRESET_LEFT_WIDE, LEFT_MENU_MARGIN, LEFT_MENU_TOP, LEFT_MENU_MARGIN + 520, -LEFT_MENU_MARGIN);
    menu->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* tree = part(menu, new VBoxContainer(), "left_panel", owner);
    tree->add_theme_constant_override("separation", 8);
    tree->set_position({0, 0});
    auto* level2 = part(menu, new Control(), "Level2", owner);
    // A submenu panel grows no taller than the menu's room on the screen.
    const double room = Renderer::LOGICAL_HEIGHT - LEFT_MENU_TOP - LEFT_MENU_MARGIN;
    level2->set_position({170, 0});
    level2->set_size({0, room});
    level2->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* level3 = part(menu, new Control(), "Level3", owner);
    level3->set_position({LEVEL3_X, 0});
    level3->set_size({0, room});
    level3->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* buffs = part(menu, new HBoxContainer(), "BuffPanelV", owner);
    buffs->add_theme_constant_override("separation", 6);
    place(buffs, Control::PRESET_BOTTOM_LEFT, 64, -64, 64 + 400, 0);
    // The row lies over the foot of the left menu: only its icons take the pointer.
    buffs->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
}

void build_bottom_right_menu(Node* layer, Node* owner) {
    auto* menu = part(layer, new BottomRightMenu(), "BottomRightMenu", owner);
    place(menu, Control::PRESET_BOTTOM_RIGHT, -140, -300, -16, -16);
    menu->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* row = part(menu, new HBoxContainer(), "HBoxContainer", owner);
    row->add_theme_constant_override("separation", 8);
    place(row, Control::PRESET_BOTTOM_RIGHT, -124, -200, 0, 0);
    auto* buff_panel = part(row, new MarginContainer(), "BuffPanel", owner);
    auto* scroll = part(buff_panel, new ScrollContainer(), "BuffPanelScroll", owner);
    scroll->set_custom_minimum_size({36, 190});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    auto* column = part(scroll, new VBoxContainer(), "BuffPanelV", owner);
    column->add_theme_constant_override("separation", 4);
    auto* placement =
        icon_button(row, "replacement01_button", "resource/menu/icon_placement", "MAIN_UI_PLACEMENT", owner);
    placement->set_v_size_flags(Control::SIZE_SHRINK_END);

    auto* cam = icon_button(menu, "change_cam_button", "resource/menu/icon_change_cam", "MAIN_UI_CHANGE_CAM", owner);
    place(cam, Control::PRESET_BOTTOM_RIGHT, -64, -280, 0, -216);
    cam->set_disabled(true);
    auto* ani = part(cam, new AnimationPlayer(), "camb_ani", owner);
    ani->add_animation("enabled", fade_animation(1.0));
    ani->add_animation("RESET", fade_animation(0.5));
    cam->set_modulate(Color(1, 1, 1, 0.5));

    // Placing pieces of furniture clicks with a sound of its own.
    auto* clicks = part(menu, new InstallSound(), "InstallSound", owner);
    clicks->self_node_list = Array{"../HBoxContainer/replacement01_button", "../change_cam_button"};
    clicks->click_sfx_res = "resource/sound/ui/pressed.wav";
}

// Decoration mode hides the left menu: the mode switch and its label take its place, clear of
// the ticker and the developer strip at the top; the placement panel runs down the right side
// from under the settings button to above the furniture bar.
void build_placement_controls(Node* layer, Node* owner) {
    auto* panel = part(layer, new PlacementUI(), "furniture_panel", owner);
    place(panel, Control::PRESET_RIGHT_WIDE, -396, 88, -16, -128);
    panel->hide();

    auto* toggle = part(layer, new CheckButton("MAIN_UI_RECYCLE_MODE"), "replacement_mode_change_button", owner, true);
    place(toggle, Control::PRESET_TOP_LEFT, LEFT_MENU_MARGIN, LEFT_MENU_TOP, LEFT_MENU_MARGIN + 240, LEFT_MENU_TOP + 44);
    // On a card of its own: it stands over the world, by day and by night.
    if (Ref<StyleBox> card = GameTheme::get()->get_stylebox("panel", GameTheme::CARD); card.is_valid())
        for (const char* state : {"normal", "hover", "pressed", "disabled"}) toggle->add_theme_stylebox_override(state, card);
    toggle->set_toggle_mode(true);
    toggle->hide();
    auto* label = part(toggle, new Label("PLACEMENT_FURNITURE_MODE_PLACEMENT"), "PlaceModeLabel", owner, true);
    label->set_theme_type_variation(GameTheme::TITLE);
    label->set_position({0, 48});
}

Node* make_main_ui() {
    auto* ui = new MainUI();
    ui->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    for (const char* path : MENU_DOCUMENTS) {
        Variant document = FileUtils::read_json(path);
        if (document.is_dict()) ui->menu_data_list.push_back(document);
    }

    auto* layer = part(ui, new CanvasLayer(), MainUI::CANVAS_LAYER, ui);
    layer->set_layer(CANVAS_LAYER_INDEX);
    auto* hide = part(layer, new ClickAwayButton(), "HideButton", ui, true);
    hide->set_flat(true);
    // The click-away cover takes taps without drawing: a flat button still lights up on hover.
    hide->set_self_modulate(Color(1, 1, 1, 0));
    hide->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    hide->set_focus_mode(Control::FOCUS_NONE);
    // The HUD displays and activity buttons go in here.
    auto* hud = full_rect(layer, "HUD", ui, true);
    place_slots(hud, std::begin(HUD_PANELS), std::end(HUD_PANELS), ui);

    build_left_menu(layer, ui);
    build_bottom_right_menu(layer, ui);
    auto* show_menus =
        icon_button(layer, "ShowMainMenuButton", "resource/menu/icon_hide_menus", "MAIN_UI_HIDE_MENUS", ui);
    show_menus->set_unique_name_in_owner(true);
    show_menus->set_toggle_mode(true);
    place(show_menus, Control::PRESET_BOTTOM_LEFT, 16, -60, 60, -16);
    show_menus->set_custom_minimum_size({44, 44});
    build_placement_controls(layer, ui);

    if (Node* rental = SceneRegistry::instantiate(HouseRentalFeatureRoot::SCENE))
        part(layer, rental, "HouseRentalFeatureRoot", ui, true);
    place_slots(layer, std::begin(OPTIONAL_PANELS), std::end(OPTIONAL_PANELS), ui);
    // The wardrobe and the current job open where the left menu's third level stands.
    for (const char* beside_menu : {"change_skin_panel", "current_job_panel"})
        if (auto* panel = layer->get_node_as<Control>(beside_menu)) panel->set_position({LEFT_MENU_MARGIN + LEVEL3_X, LEFT_MENU_TOP});
    full_rect(layer, "custom_preview_parent", ui, true);
    full_rect(layer, "loadout_parent", ui, true)->hide();
    full_rect(layer, "onetime_confirm_panel_parent", ui, true);
    place_slots(layer, std::begin(GLOBAL_PANELS), std::end(GLOBAL_PANELS), ui);
    if (DevTools::enabled()) place_slots(layer, std::begin(DEVELOPER_PANELS), std::end(DEVELOPER_PANELS), ui);

    std::vector<Control*> levels = {ui->get_node_as<Control>("CanvasLayer/LeftMenu/Level2"),
                                    ui->get_node_as<Control>("CanvasLayer/LeftMenu/Level3")};
    for (const Variant& document : ui->menu_data_list) MenuLayoutBuilder::build(ui, document.as_dict(), levels);
    return ui;
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(MainUI::SCENE, make_main_ui);
    return true;
}();

}  // namespace
