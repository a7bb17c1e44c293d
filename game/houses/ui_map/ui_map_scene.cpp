// The city map's scene: the shared map with its buildings (each on its atlas region, offering
// its house items), the five shop pins, the view toggles, the house-type strip and the two
// house purchase pop-ups.
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/ui_map/map_house_button.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/houses/ui_map/ui_map_layout.h"
#include "game/houses/ui_shop/store_pop.h"
#include "game/houses/ui_shop/store_pop_house.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

namespace {

// A building: its id (the node name), its name key, its atlas region (atlas pixels; the map
// shows the atlas at 1.333) and the house items it offers.
struct BuildingRow {
    // Serves three uses at once: the node name, the house_id and the last part of the picture
    // path, so a changed id needs a picture of the same name.
    const char* id;
    // One translation key for both the tooltip and the label under the building.
    const char* name_key;
    Rect2 region;
    // Copied into building_type_ids in the order written here.
    std::vector<const char*> types;
};

// The table is built on the first call and then reused; the row order is also the order of the
// building nodes under HouseButton.
const std::vector<BuildingRow>& buildings() {
    static const std::vector<BuildingRow> rows = {
        {"租房", "MAP_BUILDING_RENT", {{143, 86}, {64, 64}}, {"WP359", "WP360", "WP361", "WP362", "WP363"}},
        {"商业住房", "MAP_BUILDING_COMMERCIAL", {{248, 86}, {64, 64}},
         {"WP364", "WP365", "WP366", "WP367", "WP368", "WP591", "WP592"}},
        {"大平层", "MAP_BUILDING_LARGE_FLAT", {{360, 86}, {64, 64}}, {"WP369", "WP370", "WP371", "WP372", "WP373"}},
        {"高级公寓", "MAP_BUILDING_APARTMENT", {{480, 86}, {64, 64}}, {"WP374", "WP375", "WP376", "WP377", "WP378"}},
        {"四代住宅", "MAP_BUILDING_FOURTH_GENERATION", {{600, 86}, {64, 64}},
         {"WP379", "WP380", "WP381", "WP382", "WP383"}},
        {"小洋楼", "MAP_BUILDING_WESTERN", {{720, 86}, {64, 64}},
         {"WP389", "WP390", "WP391", "WP392", "WP590", "WP393"}},
        {"别墅", "MAP_BUILDING_VILLA", {{203, 203}, {64, 64}}, {"WP384", "WP385", "WP386", "WP387", "WP388", "WP589"}},
        {"庄园", "MAP_BUILDING_MANOR", {{315, 203}, {64, 64}}, {"WP394", "WP395", "WP396"}},
        {"仓库", "MAP_BUILDING_WAREHOUSE", {{683, 210}, {52, 52}}, {"WP397"}},
        {"灯塔", "MAP_BUILDING_LIGHTHOUSE", {{833, 315}, {52, 52}}, {"WP398"}},
        {"崖边小屋", "MAP_BUILDING_CLIFF", {{105, 210}, {52, 52}}, {"WP399"}},
        {"林中小屋", "MAP_BUILDING_LOG_CABIN", {{233, 308}, {52, 52}}, {"WP400"}},
        {"地堡", "MAP_BUILDING_BUNKER", {{345, 308}, {52, 52}}, {"WP401"}},
        {"生态房", "MAP_BUILDING_ECO", {{585, 210}, {52, 52}}, {"WP402"}},
        {"城堡", "MAP_BUILDING_CASTLE", {{780, 206}, {56, 56}}, {"WP403"}},
        {"海景房", "MAP_BUILDING_SEA_VIEW", {{113, 308}, {52, 52}}, {"WP280"}},
        {"吊脚楼", "MAP_BUILDING_STILT", {{465, 308}, {52, 52}}, {"WP264"}},
    };
    return rows;
}

constexpr const char* CHOSEN_PICTURE = "resource/ui_map/chosen";

struct PinRow {
    const char* name;
    ShopOption::ShopType type;
    // In the pixels of MapContent, unlike a building's region, which is in atlas pixels.
    Vector2 at;
};
const PinRow PINS[] = {
    {"Supermarket", ShopOption::SUPERMARKET, {580, 150}},
    {"ClothShop", ShopOption::CLOTH, {260, 290}},
    {"Barber", ShopOption::BARBER, {880, 150}},
    {"FurnitureShop", ShopOption::FURNITURE, {900, 400}},
    {"PetShop", ShopOption::PET, {420, 440}},
};

// Needs build_base to have run, since it looks MapContent up by path. The name "HouseButton" has
// to agree with UIMap::HOUSE_BUTTONS.
void build_buildings(UIMap* map) {
    auto* box = part(map->get_node_or_null("MapController/MapContent"), new Control(), "HouseButton", map);
    box->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The box covers the whole content, so it must let the mouse through or it would block
    // dragging the map between the buildings.
    box->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    for (const BuildingRow& row : buildings()) {
        auto* building = part(box, new MapHouseButton(), row.id, map);
        building->house_id = row.id;
        building->atlas_region = row.region;
        for (const char* type : row.types) building->building_type_ids.push_back(String(type));
        const String picture = String("resource/ui_map/building/") + row.id;
        // A building without a picture stays in place with its name label and no normal texture.
        if (TextureCache::exists(picture)) building->set_texture_normal(TextureCache::load(picture));
        // Keeps the picture's own size from setting the button's size; the picture is fitted
        // inside with its proportions kept.
        building->ignore_texture_size = true;
        building->stretch_mode = TextureButton::STRETCH_KEEP_ASPECT_CENTERED;
        building->set_tooltip_text(row.name_key);
        building->set_default_cursor_shape(CURSOR_POINTING_HAND);
        auto* chosen = part(building, new TextureRect(), "Chosen", map);
        chosen->set_texture(TextureCache::exists(CHOSEN_PICTURE) ? TextureCache::load(CHOSEN_PICTURE) : Ref<Texture>());
        // Centres the 24 pixel mark over the building: for a region 64 wide, x is 32 - 12 = 20.
        // With y at -22 its lowest 2 pixels overlap the top edge.
        chosen->set_position({row.region.size.x / 2 - 12, -22});
        chosen->set_size({24, 24});
        // The mark and the name label ignore the mouse, so a click on either one is not taken from
        // the building.
        chosen->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        chosen->hide();
        auto* name = part(building, new Label(row.name_key), "Name", map);
        name->set_theme_type_variation(GameTheme::CAPTION);
        // Up to two lines under the building, as wide as the space between buildings allows.
        name->set_position({-28, row.region.size.y - 4});
        // The extra 56 matches the offset of -28, so the label sticks out equally on both sides:
        // 64 gives a label 120 wide, from -28 to 92.
        name->set_size({row.region.size.x + 56, 40});
        name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        name->set_vertical_alignment(VERTICAL_ALIGNMENT_TOP);
        name->set_autowrap_mode(Label::AUTOWRAP_WORD);
        name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    }
}

void build_pins(UIMap* map) {
    auto* pins = part(map->get_node_or_null("MapController/MapContent"), new Control(), "ShoppingUI", map);
    pins->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    pins->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    for (const PinRow& row : PINS) {
        // The cast gives null when the scene yields no node; that pin is then left out and the
        // remaining ones are still built.
        auto* pin = dynamic_cast<ShopOption*>(SceneRegistry::instantiate(ShopOption::SCENE));
        if (!pin) continue;
        // Set before the pin joins its parent, so whatever runs on joining already finds the type.
        pin->shop_type = row.type;
        part(pins, pin, row.name, map);
        pin->set_position(row.at);
    }
}

// Expects the overlay from build_base, with MainUI already in it. The strip and the pop-ups go
// directly into the overlay after MainUI, so they are drawn above the title, the toggles and the
// close button.
void build_controls(UIMap* map, Control* overlay) {
    auto* main_ui = overlay->get_node_as<Control>("MainUI");
    auto* title = part(main_ui, new Label("MAP_TITLE"), "Title", map);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_position({40, 24});
    auto* left = part(main_ui, new Control(), "Left", map);
    left->set_position({40, 80});
    left->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* toggles = part(left, new VBoxContainer(), "ButtonGroup", map);
    toggles->add_theme_constant_override("separation", 10);
    toggles->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Both toggles share this group, which makes them exclusive: pressing one releases the other.
    // Neither is pressed at this point.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    for (const auto& [name, text] : {std::pair{"Building", "MAP_VIEW_BUILDING"}, std::pair{"Shopping", "MAP_VIEW_SHOPPING"}}) {
        auto* toggle = part(toggles, new Button(text), name, map);
        toggle->set_toggle_mode(true);
        toggle->set_button_group(group);
        toggle->set_theme_type_variation(GameTheme::TAB_BUTTON);
        toggle->set_custom_minimum_size({140, 48});
    }

    auto* strip = part(overlay, new Panel(), "BuildingUI", map);
    strip->set_theme_type_variation(GameTheme::DIALOG);
    strip->set_position({200, 530});
    // Centred on a 1280 wide screen, as (1280 - 880) / 2 = 200, and ending at y 706, 14 pixels
    // above the bottom of 720.
    strip->set_size({880, 176});
    // Starts empty, and is reached through UIMap::TYPE_BUTTONS, so the names of the strip and of
    // this box must stay as they are. Its size leaves equal margins in the strip: 14 + 852 + 14 =
    // 880 across and 13 + 150 + 13 = 176 down.
    auto* types = part(strip, new HBoxContainer(), "HBoxContainer", map);
    types->add_theme_constant_override("separation", 10);
    types->set_position({14, 13});
    types->set_size({852, 150});
    types->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    types->set_mouse_filter(Control::MOUSE_FILTER_PASS);

    // The pop-ups come last so that they cover the strip. A scene that cannot be made is skipped,
    // so the map may exist without one of them.
    if (Node* pop = SceneRegistry::instantiate(StorePopHouse::SCENE)) part(overlay, pop, "StoreHousePop", map);
    if (Node* pop = SceneRegistry::instantiate(StorePop::SCENE)) part(overlay, pop, "StorePop", map);
}

// The order is fixed: build_base creates MapContent and the overlay that the three later steps add
// to. Ownership of the finished map passes to the caller.
Node* make_ui_map() {
    auto* map = new UIMap();
    Control* overlay = ui_map_layout::build_base(map);
    build_buildings(map);
    build_pins(map);
    build_controls(map, overlay);
    map->hide();  // opened from the outdoor menu
    return map;
}

}  // namespace

REGISTER_SCENE(UIMap::SCENE, false, make_ui_map);
