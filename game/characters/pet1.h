// A pet: a character body with its own small state machine ("pet_state_machine") that idles,
// walks and runs about the home, gets hungry as game time passes and eats from the shared store
// of the pet system, starves when the store stays empty and dies after max_starve_hour game
// hours of starving. It barks at a thief, follows the player's walks and hops when tapped.
// It saves itself as a spawn record of its scene.
//
// Parts made by the pet's scene: those of YPC1, "pet_state_machine" (a PetStateMachine1) and
// "interact_parent" holding the tap button "interact_button".
#pragma once

#include "engine/scene/coroutine.h"
#include "game/characters/ypc1.h"

class BaseButton;
class PetStateMachine1;

class Pet1 : public YPC1 {
    OBJ_CLASS(Pet1, YPC1)

public:
    static constexpr const char* STARVED_TEXT = "INFO_PET_STARVED";
    static constexpr double RUN_SPEED = 12000.0;
    // Hunger below this is starving.
    static constexpr double STARVING_HUNGER = 0.5;

    double max_hunger = 100.0;
    // The inventory item standing for this pet ("" for none).
    String item_id;
    double hunger_change_rate = 0.188;  // per time unit
    double max_starve_hour = 72.0;
    double food_increase_hunger = 80.0;
    double eat_food_thres = 20.0;
    // Sound file played when tapped.
    String barking_sound;
    String interact_ani = "Fun";
    double player_emotion_effect = 90.0;
    // Sound name -> sound file, for the states.
    Dictionary pet_sfx_lib;
    // Time units spent starving.
    double starve_time = 0.0;

    double current_hunger() const { return hunger_; }
    // Clamped to 0 .. max_hunger.
    void set_current_hunger(double v);
    // Time units of starving after which the pet dies (max_starve_hour game hours).
    double starve_limit() const;

    PetStateMachine1* pet_state_machine() const;
    BaseButton* interact_button() const;

    // One hunger step of time units: hunger falls, the pet eats below eat_food_thres, starves
    // below STARVING_HUNGER and dies once starving has lasted past the limit.
    void consume_time(double time);
    // Takes a portion from the store: hunger rises and the pet stops starving. False when the
    // store is empty (or there is no pet system).
    bool eat_petfood();
    // The thief: "hostile" unless starving or out on a walk; calmed back to "idle".
    void change_hostile_state();
    void unchange_hostile_state();
    // Changes the pet's state by name.
    void change_pet_state(const String& name);
    // The tap: the interact animation once over the running one, and the barking sound.
    void pet_interact();
    // A sound of pet_sfx_lib on the pet's own player, or through the shared player when global;
    // a name the library lacks plays nothing.
    void play_sfx(const String& sfx_name, bool global = false) override;
    // The pet rig faces +x: x < 0 mirrors it, otherwise it shows unmirrored.
    void flip_character(double x) override;
    void stop_sfx();

    // The spawn record: scene, parent, hunger, starving time, position and state.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void die();
    Task join_pets_later();

    double hunger_ = 100.0;
};
