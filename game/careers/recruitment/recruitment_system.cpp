/*
 * Keeps a list of employees and turns it into dictionaries for a save and back again. Entering the
 * tree puts the node in the "persist" group and gives GameSystem a weak reference to it, so
 * GameSystem does not keep it alive.
 */
#include "game/careers/recruitment/recruitment_system.h"

#include "engine/scene/scene_registry.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(RecruitmentSystem);

RecruitmentSystem::RecruitmentSystem() { set_name("RecruitmentSystem"); }

Dictionary RecruitmentSystem::get_save_data() const {
    Array hired;
    for (const Ref<Employee>& e : hired_employees) hired.push_back(e->to_dict());
    // "self" records the node's path in the tree; load_save_data does not read it.
    return Dictionary{{"self", get_path().str()}, {"hired_employees", hired}};
}

void RecruitmentSystem::load_save_data(const Dictionary& data) {
    // Loading replaces the list, so loading the same data twice leaves no duplicates. An entry
    // that is not a dictionary is dropped and the rest still load.
    hired_employees.clear();
    for (const Variant& v : data.get("hired_employees", Array()).as_array()) {
        if (v.is_dict())
            hired_employees.push_back(Employee::from_dict(v.as_dict()));
        else
            Logger::warn("[RecruitmentSystem] a saved employee is not a dictionary, skipped");
    }
}

void RecruitmentSystem::_enter_tree() {
    add_to_group("persist");
    if (GameSystem* gs = GameSystem::get()) gs->recruitment_system = WeakRef<Node>(this);
}

void RecruitmentSystem::bind_members(ClassBinder& b) {
    b.method("get_save_data", &RecruitmentSystem::get_save_data);
    b.method("load_save_data", &RecruitmentSystem::load_save_data);
}

REGISTER_SCENE(RecruitmentSystem::SCENE, false, [] { return static_cast<Node*>(new RecruitmentSystem()); });
