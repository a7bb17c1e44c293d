// The player's pets and the pet-food store they all eat from: ages every pet as game time
// passes, hands out portions, reminds the player when the store has stayed empty, turns the pets
// on a thief and sends them out on the player's walks. One node in each world, reached as
// GameSystem::pet_system; it saves itself as a self record (the store and the empty time).
//
// Signal: on_current_pet_food_changed(count) on every change of the store.
#pragma once

#include "engine/scene/node.h"

class PetSystem : public Node {
    OBJ_CLASS(PetSystem, Node)

public:
    static constexpr const char* SCENE = "scene/pet/pet_system";
    static constexpr const char* FOOD_EMPTY_TEXT = "INFO_PET_FOOD_EMPTY";

    // The live pets: each joins a frame after it starts and leaves when it dies or is freed.
    Array pets;
    int64_t max_pet_food = 6;
    // Time units the store must have been empty before the reminder shows.
    double food_empty_remainder_cooldown = 20.0;
    // Time units counted while the store is empty, since it became empty or the last reminder.
    double current_fer_time = 0.0;
    // A reminder is open (not saved: closed at every start).
    bool is_remainder_show = false;

    // Portions in the store; the setter clamps to 0 .. max_pet_food and announces the count.
    int64_t current_pet_food() const { return current_pet_food_; }
    void set_current_pet_food(int64_t count);

    // Ages every pet by time units; a pet that dies in its turn costs no other pet its turn.
    // Then, while the store is empty, current_fer_time grows by the same time.
    void pet_consume_time(double time);
    // Takes one portion: true when there was one. Without one, shows the empty-store reminder
    // once the store has been empty for longer than the cooldown and none is open.
    bool pet_consume_food();
    // The reminder's confirm action: it is closed.
    void on_confirm_petfoodempty();
    // Every pet turns on a thief (change_hostile_state) or calms down (unchange_hostile_state).
    void pet_be_hostail();
    void pet_not_hostail();
    // The player sets out on a pet walk: every pet goes out ("pet_go_outside"); the walk ends:
    // every pet turns "idle".
    void start_walk_pet();
    void end_walk_pet();

    // Membership of pets, kept free of doubles; both drop the entries of pets already freed
    // (remove_pet(nullptr) drops only those).
    void add_pet(Object* pet);
    void remove_pet(Object* pet);

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    // The world's node, in the persist group.
    static PetSystem* create();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // A new game starts with a full store, so the first pet does not starve before it is refilled.
    int64_t current_pet_food_ = 6;
};
