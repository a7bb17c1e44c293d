/*
 * Builds a recipe from its map form, writes it back and answers questions about it. from_dict
 * fills both sub-records even when the map lacks them, but they are public references and may be
 * null, so the getters supply fallbacks and to_dict leaves out a null one. Names and descriptions
 * are held as translation keys and translated at each read. validate collects problems without
 * changing the recipe.
 */
#include "game/items/crafting/crafting_recipe.h"

#include "engine/core/string_case.h"
#include "engine/core/translation.h"
#include "game/items/crafting/crafting_validation.h"

REGISTER_CLASS(CraftingRecipe);

String CraftingRecipe::display_name() const { return tr(display_name_); }
String CraftingRecipe::description() const { return tr(description_); }

Ref<CraftingRecipe> CraftingRecipe::from_dict(const Dictionary& data) {
    Ref<CraftingRecipe> r = Ref<CraftingRecipe>::make();
    r->id = data.get("id", "").to_string();
    // Case doesn't matter, but the word must match: "ITEM" gives ITEM, while "items" becomes FOOD
    // without an error.
    r->craft_type =
        ascii_lower(data.get("craft_type", "food").to_string()) == "item" ? CraftingEnums::ITEM : CraftingEnums::FOOD;
    r->display_name_ = data.get("display_name", "").to_string();
    r->description_ = data.get("description", "").to_string();
    r->self_text_path = data.get("self_text_path", "").to_string();
    r->sort_order = data.get("sort_order", 0).to_int();
    // A value that isn't a map counts as missing and gives a default record, so a recipe read here
    // has non-null requirements.
    const Variant requirements = data.get("crafting_requirements");
    r->crafting_requirements = requirements.is_dict() ? CraftingRequirements::from_dict(requirements.as_dict())
                                                      : Ref<CraftingRequirements>::make();
    // Without the key the output stays empty, which validate reports as an error.
    if (data.has("crafting_output")) r->crafting_output = data.get("crafting_output").to_string();
    r->output_amount = data.get("output_amount", 1).to_int();
    const Variant params = data.get("crafting_params");
    // No map here gives a success rate of 0.7 from the field default; an empty map goes through
    // CraftingParams::from_dict and gives 1.0.
    r->crafting_params = params.is_dict() ? CraftingParams::from_dict(params.as_dict()) : Ref<CraftingParams>::make();
    for (const Variant& tag : data.get("tags").as_array())
        if (tag.is_string()) r->tags.push_back(tag);
    return r;
}

Dictionary CraftingRecipe::to_dict() const {
    Dictionary d;
    d["id"] = id;
    d["craft_type"] = craft_type == CraftingEnums::ITEM ? "item" : "food";
    // The getter puts translated text in the map; display_name_key() is what returns the key
    // itself.
    d["display_name"] = display_name();
    d["description"] = description();
    d["self_text_path"] = self_text_path;
    d["sort_order"] = sort_order;
    if (crafting_requirements) d["crafting_requirements"] = crafting_requirements->to_dict();
    d["crafting_output"] = crafting_output;
    d["output_amount"] = output_amount;
    if (crafting_params) d["crafting_params"] = crafting_params->to_dict();
    d["tags"] = tags.duplicate();
    return d;
}

Array CraftingRecipe::get_ingredients() const {
    return crafting_requirements ? crafting_requirements->ingredients : Array();
}
Array CraftingRecipe::get_facilities() const {
    return crafting_requirements ? crafting_requirements->facilities : Array();
}
int64_t CraftingRecipe::get_gold_cost() const { return crafting_requirements ? crafting_requirements->gold : 0; }
double CraftingRecipe::get_duration() const { return crafting_params ? crafting_params->duration : 0.0; }
// The fallback 1.0 applies only while crafting_params is null, as in a recipe made directly and
// not yet given parameters.
double CraftingRecipe::get_base_success_rate() const {
    return crafting_params ? crafting_params->base_success_rate : 1.0;
}
bool CraftingRecipe::is_consume_on_fail() const { return crafting_params ? crafting_params->consume_on_fail : true; }
int64_t CraftingRecipe::get_proficiency_gain() const { return crafting_params ? crafting_params->proficiency_gain : 1; }

Dictionary CraftingRecipe::validate() const {
    Array errors, warnings;
    if (id.empty()) errors.push_back("配方ID不能为空");
    // Tests the stored key and not its translation, so the answer doesn't depend on the language.
    if (display_name_.empty()) warnings.push_back("配方名称为空");
    if (crafting_output.empty()) errors.push_back("配方必须有一个产出");
    if (get_ingredients().empty()) warnings.push_back("配方没有定义所需材料");
    // Read through the getter, so null parameters count as 1.0 and pass. Both ends, 0 and 1, are
    // allowed.
    const double rate = get_base_success_rate();
    if (rate < 0.0 || rate > 1.0) errors.push_back("成功率必须在0-1之间");
    return crafting_validation_result(errors, warnings);
}

void CraftingRecipe::bind_members(ClassBinder& b) {
    b.property("id", &CraftingRecipe::id);
    b.property("craft_type", &CraftingRecipe::craft_type);
    // Reading and writing differ: the getter translates, the setter takes a translation key.
    // Writing back a value just read would store the translated text as the key.
    b.property("display_name", &CraftingRecipe::display_name, &CraftingRecipe::set_display_name);
    b.property("description", &CraftingRecipe::description, &CraftingRecipe::set_description);
    b.property("self_text_path", &CraftingRecipe::self_text_path);
    b.property("sort_order", &CraftingRecipe::sort_order);
    b.property("crafting_requirements", &CraftingRecipe::crafting_requirements);
    b.property("crafting_output", &CraftingRecipe::crafting_output);
    b.property("output_amount", &CraftingRecipe::output_amount);
    b.property("crafting_params", &CraftingRecipe::crafting_params);
    b.property("tags", &CraftingRecipe::tags);
    b.method("to_dict", &CraftingRecipe::to_dict);
    b.method("get_ingredients", &CraftingRecipe::get_ingredients);
    b.method("get_facilities", &CraftingRecipe::get_facilities);
    b.method("get_gold_cost", &CraftingRecipe::get_gold_cost);
    b.method("is_proficiency_enabled", &CraftingRecipe::is_proficiency_enabled);
    b.method("get_duration", &CraftingRecipe::get_duration);
    b.method("get_base_success_rate", &CraftingRecipe::get_base_success_rate);
    b.method("is_consume_on_fail", &CraftingRecipe::is_consume_on_fail);
    b.method("get_proficiency_gain", &CraftingRecipe::get_proficiency_gain);
    b.method("validate", &CraftingRecipe::validate);
}
