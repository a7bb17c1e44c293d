// A template that employees are rolled from: either modelled on one of the game's NPCs (npc_id)
// or a random one with pools of names and skin parts; value ranges for each property and the
// talents it hands out. Records live in resource/start_company/employee_data/ as "employee"
// followed by the id; the pool index "employee_pool.json" beside them weights them.
#pragma once

#include <vector>

#include "engine/scene/resource.h"

class EmployeeData : public Resource {
    OBJ_CLASS(EmployeeData, Resource)

public:
    static constexpr const char* FOLDER = "resource/start_company/employee_data/";
    static constexpr const char* FILE_PREFIX = "employee";
    static constexpr const char* POOL_FILE = "resource/start_company/employee_data/employee_pool.json";
    static constexpr const char* NPC_POOL = "npc_pool";
    static constexpr const char* RANDOM_POOL = "random_pool";

    String eid;  // left empty by the generator; not read
    // NPC record path the employee is modelled on; "" for a random template.
    String npc_id;
    Array name_pool;
    // Value ranges: {"fixed": x}, {"range_min", "range_max"[, "step"]} or {} (0).
    Dictionary leadership;
    Dictionary management_power;
    Dictionary work_power;
    Dictionary potential;
    Dictionary attitude;
    Dictionary salary_req;  // kept; the requirement is always computed
    // Reward notation: plain talent names, and groups ("group...") one talent is drawn from.
    Dictionary talent;
    Array eye_pool;
    Array hair_pool;
    Array torso_pool;
    Array legs_pool;
    Array foot_pool;

    // What is wrong with the template, in words: an empty pool of a random template or a skin
    // part the avatar's figure lacks.
    std::vector<String> validate() const;

    static void bind_members(ClassBinder& b);
};
