// Pets in a small headless world: the hunger step as a table, death by starving, sharing one
// portion, the random states, the thief, the walk outside and the pet's spawn record.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "game/characters/pet1.h"
#include "game/characters/pet_state_machine1.h"
#include "game/characters/pet_system.h"
#include "game/simulation/saving/saving_manager.h"

#include "../content_files.h"
#include "../simulation/game_logic_world.h"

namespace {

// A pet body baked from the cat template, as the pet generator writes them.
constexpr const char* CAT = "scene/pet/test_cat";

// Sets up home and outside spawn points, a parent for the pets and a pet system, with a private
// user directory for each test. Tests make pets through make_pet, move time with pet_consume_time
// for hunger and with step for states and movement, and may call both in one test.
class PetTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        // A fixed seed makes the random states and offsets repeat from run to run.
        Random::seed(11);
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/pets-test-XXXXXX";
        user_dir = mkdtemp(pattern);
        Paths::set_user_dir(user_dir);
        characters = world->create_child<Node2D>("characters");
        gs->character_parent = characters;
        home = world->create_child<Node2D>("home_spawn_point");
        home->set_position({0, 285});
        gs->home_spawn_point = home;
        outside = world->create_child<Node2D>("outside_spawn_point");
        outside->set_position({6000, 0});
        gs->outside_spawn_point = outside;
        write_content_record(
            CAT, "BakedScene",
            Dictionary{{"template", "scene/pet/cat_template"},
                       {"properties", Dictionary{{"item_id", "WP330"}, {"init_skin_name", "Ginger"}}}});
        pets = PetSystem::create();
        world->add_child(pets);
        step();
    }
    void TearDown() override {
        // The world is taken down before its directory is deleted, so nothing in it outlives the
        // files it uses.
        SimWorld::TearDown();
        std::filesystem::remove_all(user_dir.c_str());
    }
    void step(int frames = 1) { tree->step_frames(frames); }

    Pet1* make_pet(const char* item = "WP330") {
        auto* pet = object_cast<Pet1>(SceneRegistry::instantiate(CAT));
        EXPECT_TRUE(pet);
        EXPECT_EQ(pet->item_id, "WP330");
        // The baked record supplies WP330, checked just above. The override comes before add_child
        // so that the pet enters the tree under its final id.
        pet->item_id = item;
        characters->add_child(pet);
        step(2);  // joins the pets a frame after it starts
        return pet;
    }
    // Steps until the pet is in the state, at most a few seconds.
    void step_until(Pet1* pet, const char* state) {
        // The loop gives up silently after 600 frames, so callers must assert the state themselves
        // afterwards.
        for (int i = 0; i < 600 && state_of(pet) != state; ++i) step();
    }
    static String state_of(Pet1* pet) {
        State* s = pet->pet_state_machine()->get_current_state();
        // A machine without a current state yields an empty name, which matches no state a test
        // asks for.
        return s ? s->get_name() : String();
    }

    String user_dir;
    Node2D* characters = nullptr;
    Node2D* home = nullptr;
    Node2D* outside = nullptr;
    PetSystem* pets = nullptr;
};

TEST_F(PetTest, HungerStepAsATable) {
    // One case: the starting values, the time that passes and the values wanted after it. An empty
    // want_state accepts any of the random states, since the one picked after eating is not fixed.
    struct Row {
        const char* what;
        double hunger, starve;
        int64_t food;
        double time;
        const char* state;
        double want_hunger, want_starve;
        int64_t want_food;
        const char* want_state;
    };
    // Hunger falls by 0.188 per unit and is held between 0 and 100. Eating adds 80: 30 - 60 *
    // 0.188 = 18.72 is below 20, so one portion makes it 98.72. With an empty store 0.6 - 1.88 is
    // held at 0 and the 10 units count as starving. A time of -100 would lift 95 to 113.8, which
    // is held at 100.
    const Row rows[] = {
        {"0.188 per unit", 100, 0, 6, 100, "idle", 81.2, 0, 6, "idle"},
        {"at 20 it does not eat yet", 20.188, 0, 6, 1, "idle", 20.0, 0, 6, "idle"},
        {"eats below 20", 30, 0, 6, 60, "idle", 98.72, 0, 5, "idle"},
        {"an empty store starves it", 0.6, 0, 0, 10, "walk", 0, 10, 0, "starving"},
        {"starving time adds up", 0, 40, 0, 5, "starving", 0, 45, 0, "starving"},
        {"kept at 0.5 it never starves", 0.6, 0, 0, 0.5, "idle", 0.506, 0, 0, "idle"},
        {"eating ends starving at once", 0.2, 50, 1, 1, "starving", 80.012, 0, 0, ""},
        {"outside, hunger never sends it starving", 0.3, 0, 0, 1, "pet_outside_walk", 0.112, 1, 0, "pet_outside_walk"},
        {"hunger holds at its bounds", 95, 0, 6, -100, "idle", 100, 0, 6, "idle"},
    };
    // One pet serves all rows, so each row must set the state, hunger, starving time and store
    // anew before time passes.
    Pet1* pet = make_pet();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        pet->pet_state_machine()->change_state(r.state);
        pet->set_current_hunger(r.hunger);
        pet->starve_time = r.starve;
        pets->set_current_pet_food(r.food);
        pets->pet_consume_time(r.time);
        EXPECT_NEAR(pet->current_hunger(), r.want_hunger, 1e-9);
        EXPECT_NEAR(pet->starve_time, r.want_starve, 1e-9);
        EXPECT_EQ(pets->current_pet_food(), r.want_food);
        if (String(r.want_state).empty())
            EXPECT_TRUE(pet->pet_state_machine()->is_in_random_state()) << state_of(pet);
        else
            EXPECT_EQ(state_of(pet), r.want_state);
    }
}

TEST_F(PetTest, StarvingPastTheLimitKillsThePetWithItsMessageAndTheItem) {
    Pet1* dying = make_pet("WP330");
    Pet1* next = make_pet("WP331");
    ASSERT_EQ(pets->pets.size(), 2u);
    EXPECT_DOUBLE_EQ(dying->starve_limit(), 1080.0);
    pets->set_current_pet_food(0);
    pets->is_remainder_show = true;  // no empty-store reminder in between
    for (Pet1* p : {dying, next}) p->set_current_hunger(0);
    // The limit must be passed, not reached: 1000 + 80 = 1080 keeps the pet alive, and one more
    // unit kills it.
    dying->starve_time = 1000;
    pets->pet_consume_time(80);
    EXPECT_EQ(pets->pets.size(), 2u) << "exactly at the limit it still lives";
    EXPECT_TRUE(boxes().empty());

    // The weak reference can be asked about the pet after it is freed, which the raw pointer
    // cannot.
    WeakRef<Node> gone(dying);
    const double emotion = player->character_status()->current_emotion();
    pets->pet_consume_time(1);
    // The first pet leaves the list during this same pass, and the second must still get its unit:
    // 80 + 1 = 81.
    EXPECT_DOUBLE_EQ(next->starve_time, 1.0 + 80.0) << "the next pet keeps its turn";
    ASSERT_EQ(pets->pets.size(), 1u);
    EXPECT_EQ(pets->pets[0].as_object(), next);
    EXPECT_EQ(items->removed.get("WP330", 0).to_int(), 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, format(tr(Pet1::STARVED_TEXT), "WP330"));
    // The death costs 90 emotion, held at zero: 95 would become 5, and 50 would become 0.
    EXPECT_DOUBLE_EQ(player->character_status()->current_emotion(), std::max(0.0, emotion - 90));
    step();
    EXPECT_FALSE(gone.get());
}

TEST_F(PetTest, TwoHungryPetsAndOnePortion) {
    Pet1* first = make_pet();
    Pet1* second = make_pet();
    // Both fall to 25 - 30 * 0.188 = 19.36, just under the eating mark. The first takes the only
    // portion and reaches 99.36, while the second finds the store empty and stays at 19.36.
    for (Pet1* p : {first, second}) p->set_current_hunger(25);
    pets->set_current_pet_food(1);
    pets->pet_consume_time(30);
    EXPECT_NEAR(first->current_hunger(), 25 - 5.64 + 80, 1e-9);
    EXPECT_NEAR(second->current_hunger(), 25 - 5.64, 1e-9);
    EXPECT_EQ(pets->current_pet_food(), 0);
}

TEST_F(PetTest, ARandomPickIsNeverTheCurrentState) {
    Pet1* pet = make_pet();
    PetStateMachine1* sm = pet->pet_state_machine();
    // With fewer than two states, a pick that differs from the current one would be impossible.
    EXPECT_GE(sm->random_states.size(), 2u);
    for (const char* fixed : {"starving", "hostile", "pet_go_outside", "pet_outside_walk"})
        EXPECT_FALSE(sm->random_states.has(fixed)) << fixed;
    for (int i = 0; i < 40; ++i) {
        const String before = state_of(pet);
        sm->change_random_state();
        EXPECT_NE(state_of(pet), before);
        EXPECT_TRUE(sm->random_states.has(state_of(pet)));
    }
    // A state ends by itself after its duration, into a random one.
    sm->change_state("idle");
    // The duration is turned into frames at 60 per second, with 15 frames to spare: 2 seconds
    // would give 135 frames.
    step(int(sm->get_state("idle")->get("state_duration").to_float() * 60) + 15);
    EXPECT_NE(state_of(pet), "idle");
}

TEST_F(PetTest, TheThiefTurnsOnlyPetsAtHomeAndItsDefeatCalmsOnlyHostileOnes) {
    Pet1* idle = make_pet();
    Pet1* starving = make_pet();
    Pet1* out = make_pet();
    // Only the first pet is left in a state the thief may change. The other two show that starving
    // and being outside both keep a pet out of it.
    starving->pet_state_machine()->change_state("starving");
    out->pet_state_machine()->change_state("pet_outside_walk");
    pets->pet_be_hostail();
    EXPECT_EQ(state_of(idle), "hostile");
    EXPECT_EQ(state_of(starving), "starving");
    EXPECT_EQ(state_of(out), "pet_outside_walk");
    pets->pet_not_hostail();
    // The calmed pet goes to idle itself, not to a random state, so the exact name can be checked.
    EXPECT_EQ(state_of(idle), "idle");
    EXPECT_EQ(state_of(starving), "starving");
    EXPECT_EQ(state_of(out), "pet_outside_walk");
}

TEST_F(PetTest, AWalkTakesThePetsOutAndBringsThemHome) {
    Pet1* pet = make_pet();
    Pet1* late = make_pet();
    pets->start_walk_pet();
    EXPECT_EQ(state_of(pet), "pet_go_outside");
    // At the door it goes out.
    step_until(pet, "pet_outside_walk");
    ASSERT_EQ(state_of(pet), "pet_outside_walk");
    EXPECT_EQ(pet->get_parent(), outside);
    // The position is relative to the new parent, the outside spawn point, so these bounds limit
    // the offset around that point: at most 50 sideways and 10 up or down.
    EXPECT_LE(std::abs(pet->get_position().x), 50.0);
    EXPECT_LE(std::abs(pet->get_position().y), 10.0);
    EXPECT_GT(pet->skin_2()->get_scale().x, 0) << "out with the player it faces right, unmirrored";
    step(600);
    EXPECT_EQ(state_of(pet), "pet_outside_walk") << "no timed change outside";

    // This pet was sent out too and may have arrived during the long wait, so it is put back on
    // its way before the walk ends.
    late->pet_state_machine()->change_state("pet_go_outside");
    const Vector2 where = late->get_global_position();
    pets->end_walk_pet();
    EXPECT_EQ(state_of(pet), "idle");
    EXPECT_EQ(pet->get_parent(), characters);
    EXPECT_EQ(pet->get_global_position(), home->get_global_position());
    EXPECT_EQ(state_of(late), "idle");
    EXPECT_EQ(late->get_global_position(), where) << "one still on its way turns idle where it is";
}

TEST_F(PetTest, APetComesBackFromItsSpawnRecordOutsideAtANewOffset) {
    SavingManager* saving = SavingManager::get();
    // The slot has to be chosen before loading, and the load comes before the pet is made, so the
    // pet is added to a game already loaded.
    saving->set_slot("1");
    saving->load_game();
    Pet1* pet = make_pet();
    pet->set_current_hunger(42.5);
    pet->starve_time = 3;
    pets->start_walk_pet();
    step_until(pet, "pet_outside_walk");
    ASSERT_EQ(state_of(pet), "pet_outside_walk");
    const Vector2 offset = pet->get_position();
    const Dictionary record = pet->get_save_data();
    // The record names the scene to rebuild the pet from, so a load can only bring it back if that
    // scene counts as spawnable.
    EXPECT_TRUE(SceneRegistry::is_spawnable(record.get("filename").to_string()));
    saving->save_game();
    step();
    // Saving leaves writes pending. Flushing them makes sure the load below reads this save.
    saving->flush_pending_writes();

    // The live pet is brought home first, so being outside after the load can only come from the
    // record.
    pets->end_walk_pet();
    saving->load_game();
    // Loading runs over several frames. The limit of 20 keeps a load that never finishes from
    // hanging the test.
    for (int i = 0; i < 20 && saving->is_loading(); ++i) step();
    step(2);
    ASSERT_EQ(pets->pets.size(), 1u);
    auto* back = object_cast<Pet1>(pets->pets[0].as_object());
    ASSERT_TRUE(back);
    // Only the addresses are compared. The old pointer must not be followed here, since the load
    // puts a new object in the pet's place.
    EXPECT_NE(back, pet);
    EXPECT_DOUBLE_EQ(back->current_hunger(), 42.5);
    EXPECT_DOUBLE_EQ(back->starve_time, 3.0);
    EXPECT_EQ(back->item_id, "WP330");
    EXPECT_EQ(state_of(back), "pet_outside_walk");
    EXPECT_EQ(back->get_parent(), outside);
    // The state and the parent are restored, but the exact place is not: the offset is drawn
    // afresh on return.
    EXPECT_NE(back->get_position(), offset) << "a new random offset";
}

TEST_F(PetTest, ATapPlaysFunOnceOverTheRunningAnimation) {
    Pet1* pet = make_pet();
    // The frames give the pet's own animation time to start on track 0, so there is something for
    // the tap to leave alone.
    step(30);
    SkeletonSprite* sprite = pet->skin_2();
    const String running = sprite->get_track(0).animation;
    EXPECT_FALSE(running.empty());
    pet->pet_interact();
    // The tap plays on track 1, above the running animation, so when it ends nothing has to be
    // restored underneath.
    EXPECT_EQ(sprite->get_track(1).animation, "Fun");
    EXPECT_EQ(sprite->get_track(0).animation, running);
    step(90);
    EXPECT_TRUE(sprite->get_track(1).animation.empty()) << "the overlay ends by itself";
}

}  // namespace
