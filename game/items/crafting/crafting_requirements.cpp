/*
 * Reads, writes and checks what a craft needs. from_dict keeps ingredient entries as they come,
 * even malformed ones, which validate then reports, while it drops facility and skill entries that
 * aren't text. Lists are copied in both directions, so later edits to a map don't reach the
 * record.
 */
#include "game/items/crafting/crafting_requirements.h"

#include "game/items/crafting/crafting_validation.h"

REGISTER_CLASS(CraftingRequirements);

namespace {
Array text_entries(const Variant& list) {
    Array out;
    for (const Variant& v : list.as_array())
        if (v.is_string()) out.push_back(v);
    return out;
}
}  // namespace

Ref<CraftingRequirements> CraftingRequirements::from_dict(const Dictionary& data) {
    Ref<CraftingRequirements> r = Ref<CraftingRequirements>::make();
    // The copy is deep because the entries are maps themselves; a shallow one would still share
    // them with the source.
    if (data.get("ingredients").is_array()) r->ingredients = data.get("ingredients").as_array().duplicate(true);
    if (data.get("facilities").is_array()) r->facilities = text_entries(data.get("facilities"));
    if (data.get("skills").is_array()) r->skills = text_entries(data.get("skills"));
    if (data.get("cost").is_dict()) r->gold = data.get("cost").as_dict().get("gold", 0).to_int();
    return r;
}

Dictionary CraftingRequirements::to_dict() const {
    Dictionary cost;
    // Zero gold leaves "cost" an empty map, which from_dict reads back as 0.
    if (gold > 0) cost["gold"] = gold;
    return Dictionary{{"ingredients", ingredients.duplicate(true)},
                      {"facilities", facilities.duplicate()},
                      {"skills", skills.duplicate()},
                      {"cost", cost}};
}

Dictionary CraftingRequirements::validate() const {
    Array errors, warnings;
    for (const Variant& entry : ingredients) {
        if (!entry.is_dict()) {
            errors.push_back("材料格式错误");
            // An entry that isn't a map counts as one error, since it has no keys to check.
            continue;
        }
        const Dictionary ingredient = entry.as_dict();
        if (!ingredient.get("item_id").is_string()) errors.push_back("材料缺少有效的item_id");
        // The type must be exactly integer: 2 passes, 2.0 and "2" don't, and a missing key fails
        // too.
        if (ingredient.get("quantity").get_type() != Variant::INT) errors.push_back("材料缺少有效的quantity");
    }
    if (ingredients.empty()) warnings.push_back("配方没有定义所需材料");
    if (gold < 0) errors.push_back("货币消耗不能为负数");
    return crafting_validation_result(errors, warnings);
}

void CraftingRequirements::bind_members(ClassBinder& b) {
    b.property("ingredients", &CraftingRequirements::ingredients);
    b.property("facilities", &CraftingRequirements::facilities);
    b.property("skills", &CraftingRequirements::skills);
    b.property("gold", &CraftingRequirements::gold);
    b.method("to_dict", &CraftingRequirements::to_dict);
    b.method("validate", &CraftingRequirements::validate);
}
