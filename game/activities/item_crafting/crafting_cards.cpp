#include "game/activities/item_crafting/crafting_cards.h"

#include "engine/core/translation.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

using widget_layout::add;

REGISTER_CLASS(RecipeTypeSelect);
REGISTER_CLASS(ItemRecipe);
REGISTER_CLASS(SyntheticMaterials);

RecipeTypeSelect::RecipeTypeSelect() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::TAB_BUTTON);
    set_type(GENERAL);
}

void RecipeTypeSelect::set_type(int64_t t) {
    type = t;
    set_text(format("ITEM_CRAFT_TYPE_%d", t));
}

void RecipeTypeSelect::_toggled(bool pressed) {
    if (pressed) emit("type_selected", type, recipe_tag);
}

void RecipeTypeSelect::bind_members(ClassBinder& b) {
    b.property("type", &RecipeTypeSelect::type);
    b.property("recipe_tag", &RecipeTypeSelect::recipe_tag);
    b.signal("type_selected");
}

ItemRecipe::ItemRecipe() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::PICK_TILE);
    set_custom_minimum_size({220, 64});
    auto* column = add(this, new VBoxContainer(), "Column");
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    column->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    column->set_offset(SIDE_LEFT, 8);
    column->set_offset(SIDE_TOP, 4);
    column->set_offset(SIDE_RIGHT, -8);
    auto* row = add(column, new HBoxContainer(), "Row");
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    name_ = add(row, new Label(""), "RecipeName");
    name_->set_h_size_flags(SIZE_EXPAND_FILL);
    mark_ = add(row, new Label("ITEM_CRAFT_CAN_MAKE"), "CanMake");
    mark_->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    mark_->hide();
    effect_ = add(column, new Label(""), "Effect");
    effect_->set_theme_type_variation(GameTheme::CAPTION);
    effect_->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    for (Control* c : {static_cast<Control*>(name_), static_cast<Control*>(mark_), static_cast<Control*>(effect_)})
        c->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void ItemRecipe::set_recipe_table(const Ref<CraftingRecipe>& r, bool make) {
    recipe = r;
    can_make = make;
    if (r.is_null()) return;
    name_->set_text(r->display_name());
    ItemManager* items = ItemManager::get();
    Ref<Item> out = items ? items->get_item_ref(r->crafting_output) : Ref<Item>();
    const String effect = out.is_valid() ? out->description() : String();
    effect_->set_text(effect);
    set_tooltip_text(effect);
    mark_->set_visible(make);
}

void ItemRecipe::bind_members(ClassBinder& b) {
    b.method("set_recipe_table", &ItemRecipe::set_recipe_table);
}

SyntheticMaterials::SyntheticMaterials() {
    set_theme_type_variation(GameTheme::CARD);
    set_custom_minimum_size({84, 100});
    auto* column = add(this, new VBoxContainer(), "Column");
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    icon_ = add(column, new TextureRect(), "Icon");
    icon_->set_custom_minimum_size({64, 64});
    icon_->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon_->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon_->set_mouse_filter(MOUSE_FILTER_IGNORE);
    count_ = add(column, new Label(""), "Count");
    count_->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    count_->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

void SyntheticMaterials::set_synthetic_material(const Ref<Item>& item, int64_t quantity) {
    needed = quantity;
    show_count();
    if (item.is_null()) return;
    if (item->icon.is_valid()) icon_->set_texture(item->icon->load_texture());
    String tip = item->display_name();
    if (!item->source_place_key().empty()) tip += "\n" + tr("SOURCE_PLACE_TITLE") + " " + item->source_place();
    set_tooltip_text(tip);
}

void SyntheticMaterials::update_quantity(int64_t quantity) {
    owned = quantity;
    show_count();
}

void SyntheticMaterials::show_count() {
    count_->set_text(format("%d/%d", owned, needed));
    count_->set_theme_type_variation(owned >= needed ? String() : String(GameTheme::CAPTION));
}

void SyntheticMaterials::bind_members(ClassBinder& b) {
    b.property("item_id", &SyntheticMaterials::item_id);
    b.method("set_synthetic_material", &SyntheticMaterials::set_synthetic_material);
    b.method("update_quantity", &SyntheticMaterials::update_quantity);
}
