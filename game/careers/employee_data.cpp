/*
 * Checks an employee template and exposes its fields to the engine by name. validate gathers
 * readable problems instead of stopping at the first, so one call reports every bad pool. It
 * changes nothing in the template, and an empty list means no problem was found.
 */
#include "game/careers/employee_data.h"

#include "engine/runtime/figure_skeleton.h"

std::vector<String> EmployeeData::validate() const {
    std::vector<String> problems;
    // A template modelled on an NPC doesn't need the pools, so they aren't checked even if they
    // are filled.
    if (!npc_id.empty()) return problems;
    const Ref<SkeletonData>& figure = FigureSkeleton::shared();
    const std::pair<const char*, const Array*> pools[] = {{"name_pool", &name_pool}, {"eye_pool", &eye_pool},
                                                          {"hair_pool", &hair_pool}, {"torso_pool", &torso_pool},
                                                          {"legs_pool", &legs_pool}, {"foot_pool", &foot_pool}};
    for (const auto& [field, pool] : pools) {
        if (pool->empty()) {
            problems.push_back(String(field) + " is empty");
            continue;
        }
        // Names aren't skins, so this pool is only checked for being empty; looking its entries up
        // in the figure would report them as unknown skins.
        if (pool == &name_pool) continue;
        // Each unknown entry gives its own message, so two bad skins in eye_pool add two lines.
        for (const Variant& skin : *pool)
            if (figure->find_skin(skin.to_string()).is_null())
                problems.push_back(String(field) + ": unknown skin \"" + skin.to_string() + "\"");
    }
    return problems;
}

void EmployeeData::bind_members(ClassBinder& b) {
    b.property("eid", &EmployeeData::eid);
    b.property("npc_id", &EmployeeData::npc_id);
    b.property("name_pool", &EmployeeData::name_pool);
    b.property("leadership", &EmployeeData::leadership);
    b.property("management_power", &EmployeeData::management_power);
    b.property("work_power", &EmployeeData::work_power);
    b.property("potential", &EmployeeData::potential);
    b.property("attitude", &EmployeeData::attitude);
    b.property("salary_req", &EmployeeData::salary_req);
    b.property("talent", &EmployeeData::talent);
    b.property("eye_pool", &EmployeeData::eye_pool);
    b.property("hair_pool", &EmployeeData::hair_pool);
    b.property("torso_pool", &EmployeeData::torso_pool);
    b.property("legs_pool", &EmployeeData::legs_pool);
    b.property("foot_pool", &EmployeeData::foot_pool);
}

REGISTER_CLASS(EmployeeData);
