/*
 * Holds the pets and their shared food, and passes orders to the pets by method name. Time flows
 * in through pet_consume_time, which also counts how long the food has been out; pet_consume_food
 * takes one unit or, once that count is high enough, raises a reminder. A single flag keeps a
 * second reminder back until the first is confirmed.
 */
#include "game/characters/pet_system.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/scene_registry.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"

namespace {

// Pets are reached by name alone, so one that lacks the method is passed over without an error.
void call_each(const Array& pets, const char* method, const Array& args = Array()) {
    // A copy: a pet may leave the list while it acts.
    const Array live = pets.duplicate(false);
    for (const Variant& v : live)
        if (Object* pet = v.as_object(); pet && pet->has_method(method)) pet->call(method, args);
}

}  // namespace

void PetSystem::set_current_pet_food(int64_t count) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when the
    // bounds cross. With a maximum of 20, 25 becomes 20 and -3 becomes 0.
    current_pet_food_ = std::clamp<int64_t>(count, 0, std::max<int64_t>(max_pet_food, 0));
    emit("on_current_pet_food_changed", current_pet_food_);
}

void PetSystem::pet_consume_time(double time) {
    // A null argument removes no particular pet and just drops the entries that no longer give an
    // object.
    remove_pet(nullptr);
    call_each(pets, "consume_time", Array{time});
    // Checked after the pets have had their time, so food that runs out during the calls already
    // counts this whole step as empty.
    if (current_pet_food_ <= 0) current_fer_time += time;
}

bool PetSystem::pet_consume_food() {
    if (current_pet_food_ > 0) {
        set_current_pet_food(current_pet_food_ - 1);
        return true;
    }
    // The reminder needs a failed meal as well as enough empty time; time alone does not raise it.
    if (current_fer_time > food_empty_remainder_cooldown && !is_remainder_show) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(FOOD_EMPTY_TEXT, this, "on_confirm_petfoodempty", "",
                                             Dictionary{{"force_confirm", true}});
        is_remainder_show = true;
        current_fer_time = 0.0;
    }
    return false;
}

// Called by name from the confirm panel, so it must stay bound under this name. Empty time keeps
// adding up while the panel is open, so the next failed meal may raise it again.
void PetSystem::on_confirm_petfoodempty() { is_remainder_show = false; }

void PetSystem::pet_be_hostail() { call_each(pets, "change_hostile_state"); }

void PetSystem::pet_not_hostail() { call_each(pets, "unchange_hostile_state"); }

// The text must equal PetStateMachine1::GO_OUTSIDE, and the one below IDLE.
void PetSystem::start_walk_pet() { call_each(pets, "change_pet_state", Array{"pet_go_outside"}); }

// Pets that are already out are brought home by the exit of their outside state.
void PetSystem::end_walk_pet() { call_each(pets, "change_pet_state", Array{"idle"}); }

void PetSystem::add_pet(Object* pet) {
    remove_pet(nullptr);
    // Null and pets already listed are refused, so an order reaches a pet once.
    if (!pet || pets.has(Variant(pet))) return;
    pets.push_back(Variant(pet));
}

void PetSystem::remove_pet(Object* pet) {
    Array kept;
    for (const Variant& v : pets)
        if (Object* o = v.as_object(); o && o != pet) kept.push_back(v);
    pets = kept;
}

Dictionary PetSystem::get_save_data() const {
    return Dictionary{
        {"self", get_path().str()}, {"current_pet_food", current_pet_food_}, {"current_fer_time", current_fer_time}};
}

// A record with no numeric food count skips the setter. A saved 30 against a maximum of 20 loads
// as 20, so the maximum has to be in place before this runs.
void PetSystem::load_save_data(const Dictionary& data) {
    static constexpr std::string_view OWN[] = {"self", "current_pet_food"};
    SavingManager::apply_saved_record(this, data, get_save_data(), OWN);
    // Through the setter: the count is clamped and announced.
    if (const Variant* food = data.getptr("current_pet_food"); food && food->is_num())
        set_current_pet_food(food->to_int());
}

PetSystem* PetSystem::create() {
    auto* pets = new PetSystem();
    pets->set_name("PetSystem");
    pets->set_scene_file_path(SCENE);
    // Joined at creation, so the saving group already includes the node when it enters the tree.
    pets->add_to_group(SavingManager::PERSIST_GROUP);
    return pets;
}

void PetSystem::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->pet_system = this;
}

void PetSystem::bind_members(ClassBinder& b) {
    b.property("pets", &PetSystem::pets, PROPERTY_NONE);
    b.property("max_pet_food", &PetSystem::max_pet_food);
    b.property("current_pet_food", &PetSystem::current_pet_food, &PetSystem::set_current_pet_food, PROPERTY_SETTABLE);
    b.property("food_empty_remainder_cooldown", &PetSystem::food_empty_remainder_cooldown);
    b.property("current_fer_time", &PetSystem::current_fer_time);
    b.property("is_remainder_show", &PetSystem::is_remainder_show, PROPERTY_NONE);
    b.method("pet_consume_time", &PetSystem::pet_consume_time);
    b.method("pet_consume_food", &PetSystem::pet_consume_food);
    b.method("on_confirm_petfoodempty", &PetSystem::on_confirm_petfoodempty);
    b.method("pet_be_hostail", &PetSystem::pet_be_hostail);
    b.method("pet_not_hostail", &PetSystem::pet_not_hostail);
    b.method("start_walk_pet", &PetSystem::start_walk_pet);
    b.method("end_walk_pet", &PetSystem::end_walk_pet);
    b.method("get_save_data", &PetSystem::get_save_data);
    b.method("load_save_data", &PetSystem::load_save_data);
    b.signal("on_current_pet_food_changed");
}

REGISTER_CLASS(PetSystem);
REGISTER_SCENE(PetSystem::SCENE, false, [] { return static_cast<Node*>(PetSystem::create()); });
