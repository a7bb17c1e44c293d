/*
 * Fills a pop-up from a recipe: _show() looks up the output item for the picture, writes the
 * texts, and hands the ingredient list to _show_ingredients(), which turns it into one rich text
 * string. Item data comes from ItemManager at each call. Missing child nodes are skipped.
 */
#include "game/interface/recipes/food_detail_pop.h"

#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(FoodDetailPop);

FoodDetailPop::FoodDetailPop() { set_name("FoodDetail"); }

RichTextLabel* FoodDetailPop::ingredient_text() const { return get_node_as<RichTextLabel>("Box/Column/Ingredients"); }

void FoodDetailPop::_show(const Ref<CraftingRecipe>& recipe) {
    if (recipe.is_null()) return;
    ItemManager* items = ItemManager::get();
    // Without a manager or a known output item the picture is cleared, so the previous recipe's
    // dish does not stay beside the new name.
    Ref<Item> output = items ? items->get_item_ref(recipe->crafting_output) : Ref<Item>();
    if (auto* pic = get_node_as<TextureRect>("Box/Column/Picture"))
        pic->set_texture(output.is_valid() ? TextureCache::load(output->image) : Ref<Texture>());
    if (auto* name = get_node_as<Label>("Box/Column/Name")) name->set_text(atr(recipe->display_name_key()));
    if (auto* desc = get_node_as<Label>("Box/Column/Description")) desc->set_text(recipe->description());
    show();
    is_showing = true;
    _show_ingredients(recipe->get_ingredients());
}

void FoodDetailPop::_show_ingredients(const Array& ingredients) {
    RichTextLabel* text = ingredient_text();
    if (!text) return;
    ItemManager* items = ItemManager::get();
    String out;
    for (const Variant& v : ingredients) {
        const Dictionary entry = v.as_dict();
        Ref<Item> item = items ? items->get_item_ref(entry.get("item_id", String()).to_string()) : Ref<Item>();
        const String icon = item.is_valid() && item->icon.is_valid() ? item->icon->path : String();
        // An unknown item still gets its line, with its raw id as name and an empty icon path. An
        // entry of "egg" with quantity 2 and no such item ends in "egg x 2"; a missing quantity
        // prints 0.
        const String name = item.is_valid() ? atr(item->display_name_key()) : entry.get("item_id", String()).to_string();
        out += format("[img=64]%s[/img] [color=black]%s x %s[/color]\n", icon, name, entry.get("quantity", 0).to_string());
    }
    text->set_text(out);
}

void FoodDetailPop::_gui_input(const InputEvent& event) { close_on_left_press(event); }

void FoodDetailPop::bind_members(ClassBinder& b) {
    b.method("_show", &FoodDetailPop::_show);
    b.method("_show_ingredients", &FoodDetailPop::_show_ingredients);
}
