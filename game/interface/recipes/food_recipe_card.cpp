/*
 * Builds a recipe card and fills it from a recipe, masked or plain. The owner sets
 * use_mask_shader, then calls set_data(), which reads the flag for both picture and caption. A
 * press on the button covering the card is passed on as the food_pressed signal with the shown
 * texture and name, unless the card is masked.
 */
#include "game/interface/recipes/food_recipe_card.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/utf8_text.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(FoodRecipeCard);

using widget_layout::part;

FoodRecipeCard::FoodRecipeCard() { set_name("FoodRecipeCard"); }

TextureRect* FoodRecipeCard::picture() const { return get_node_as<TextureRect>("Column/Picture"); }
Label* FoodRecipeCard::name_label() const { return get_node_as<Label>("Column/Name"); }

void FoodRecipeCard::_ready() {
    if (auto* button = get_node_as<BaseButton>("Button"))
        button->connect("pressed", Callable([this](const Array&) { on_pressed(); }, this));
}

String FoodRecipeCard::question_marks(const String& text) {
    return String(utf8::length(text), '?');
}

// Changing use_mask_shader later has no effect on the caption until this runs again. A null recipe
// leaves an empty name and no picture.
void FoodRecipeCard::set_data(const Ref<CraftingRecipe>& p_recipe) {
    recipe = p_recipe;
    ItemManager* items = ItemManager::get();
    Ref<Item> output = items && recipe.is_valid() ? items->get_item_ref(recipe->crafting_output) : Ref<Item>();
    if (TextureRect* pic = picture()) {
        pic->set_texture(output.is_valid() && output->icon.is_valid() ? output->icon->load_texture() : Ref<Texture>());
        pic->masked = use_mask_shader;
        // masked is assigned as a plain field, so the redraw is asked for explicitly.
        pic->queue_redraw();
    }
    const String name = recipe.is_valid() ? atr(recipe->display_name_key()) : String();
    if (Label* l = name_label()) l->set_text(use_mask_shader ? question_marks(name) : name);
}

void FoodRecipeCard::on_pressed() {
    // The flag is checked at press time, so a masked card gives neither its picture nor its name
    // away through the signal.
    if (use_mask_shader) return;
    TextureRect* pic = picture();
    Label* l = name_label();
    emit("food_pressed", Variant(pic ? pic->get_texture() : Ref<Texture>()), l ? l->get_text() : String());
}

void FoodRecipeCard::bind_members(ClassBinder& b) {
    b.property("use_mask_shader", &FoodRecipeCard::use_mask_shader);
    b.method("set_data", &FoodRecipeCard::set_data);
    b.signal("food_pressed");
}

namespace {

Node* make_food_recipe_card() {
    auto* card = new FoodRecipeCard();
    card->set_theme_type_variation(GameTheme::CARD);
    card->set_custom_minimum_size({150, 150});
    auto* column = part(card, new VBoxContainer(), "Column", card);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    auto* pic = part(column, new TextureRect(), "Picture", card);
    pic->set_custom_minimum_size({88, 88});
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    pic->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* name = part(column, new Label(), "Name", card);
    // set_data() has already translated the name, so the label must not translate it a second
    // time.
    name->set_auto_translate(false);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Added after the column, the flat button lies over the picture and name and takes the presses
    // for the whole card.
    auto* button = part(card, new Button(), "Button", card);
    button->set_flat(true);
    button->set_focus_mode(Control::FOCUS_NONE);
    return card;
}

}  // namespace

REGISTER_SCENE(FoodRecipeCard::SCENE, false, make_food_recipe_card);
