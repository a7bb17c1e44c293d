/*
 * Turns a craft's run parameters into a map and back and checks their ranges. Reading does no
 * checking: from_dict stores a rate of 1.5 as it is, and it stays until validate reports it.
 */
#include "game/items/crafting/crafting_params.h"

#include "game/items/crafting/crafting_validation.h"

REGISTER_CLASS(CraftingParams);

Ref<CraftingParams> CraftingParams::from_dict(const Dictionary& data) {
    Ref<CraftingParams> p = Ref<CraftingParams>::make();
    p->duration = data.get("duration", 0.0).to_float();
    // The fallback 1.0 replaces the field's initial 0.7, so a map without this key gives a certain
    // base success, while a freshly made object has 0.7.
    p->base_success_rate = data.get("base_success_rate", 1.0).to_float();
    p->consume_on_fail = data.get("consume_on_fail", true).to_bool();
    p->proficiency_gain = data.get("proficiency_gain", 1).to_int();
    return p;
}

Dictionary CraftingParams::to_dict() const {
    return Dictionary{{"duration", duration},
                      {"base_success_rate", base_success_rate},
                      {"consume_on_fail", consume_on_fail},
                      {"proficiency_gain", proficiency_gain}};
}

Dictionary CraftingParams::validate() const {
    Array errors, warnings;
    if (duration < 0.0) errors.push_back("制作时长不能为负数");
    if (base_success_rate < 0.0 || base_success_rate > 1.0) errors.push_back("基础成功率必须在0.0-1.0之间");
    if (proficiency_gain < 0) errors.push_back("熟练度增益不能为负数");
    // A duration of 0 gives no warning, because such a craft isn't timed; 0.5 warns and 1.0
    // doesn't. A warning leaves the result successful.
    if (duration > 0.0 && duration < 1.0) warnings.push_back("制作时长过短，建议至少1秒");
    return crafting_validation_result(errors, warnings);
}

void CraftingParams::bind_members(ClassBinder& b) {
    b.property("duration", &CraftingParams::duration);
    b.property("base_success_rate", &CraftingParams::base_success_rate);
    b.property("consume_on_fail", &CraftingParams::consume_on_fail);
    b.property("proficiency_gain", &CraftingParams::proficiency_gain);
    b.method("to_dict", &CraftingParams::to_dict);
    b.method("validate", &CraftingParams::validate);
}
