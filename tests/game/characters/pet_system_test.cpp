// The pet-food store: clamping and its signal, portions handed out, the empty-store reminder and
// the store's save record.
#include "game/characters/pet_system.h"

#include <gtest/gtest.h>

#include "../simulation/game_logic_world.h"

namespace {

// Records each announced value in order, so a test can check how often the signal fired as well as
// what it carried. The method is bound by name because the Callable refers to it by the string
// "on_count".
class CountProbe : public Node {
    OBJ_CLASS(CountProbe, Node)

public:
    std::vector<int64_t> counts;
    void on_count(int64_t n) { counts.push_back(n); }
    static void bind_members(ClassBinder& b) { b.method("on_count", &CountProbe::on_count); }
};
REGISTER_CLASS(CountProbe);

// Adds a pet system to the simulated world. The base SetUp must run first because it provides the
// world and tree used here, and the step lets the new node start before a test touches it.
class PetSystemTest : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        pets = PetSystem::create();
        world->add_child(pets);
        step();
    }
    void step(int frames = 1) { tree->step_frames(frames); }
    PetSystem* pets = nullptr;
};

TEST_F(PetSystemTest, TheStoreClampsEveryChangeAndAnnouncesIt) {
    EXPECT_EQ(gs->pet_system.get(), pets);
    EXPECT_EQ(pets->current_pet_food(), 6) << "a new game starts full";
    auto* probe = world->create_child<CountProbe>("probe");
    pets->connect("on_current_pet_food_changed", Callable(probe, "on_count"));
    // The store holds 0 to 6: 3 passes unchanged, 9 is held to 6 and -2 to 0. The probe sees the
    // clamped values.
    for (int64_t set : {3, 9, -2}) pets->set_current_pet_food(set);
    // Setting the property by name goes through the same setter, so it is announced as well.
    pets->set("current_pet_food", int64_t(4));
    EXPECT_EQ(probe->counts, (std::vector<int64_t>{3, 6, 0, 4}));

    EXPECT_TRUE(pets->pet_consume_food());
    EXPECT_EQ(pets->current_pet_food(), 3);
}

TEST_F(PetSystemTest, TheReminderShowsOnlyAfterAConfirmAndTwentyMoreEmptyUnits) {
    pets->set_current_pet_food(0);
    // The empty time must exceed 20, not just reach it: 20 shows nothing, while 21 opens the
    // reminder and resets the count to 0.
    pets->pet_consume_time(20);
    EXPECT_FALSE(pets->pet_consume_food());
    EXPECT_TRUE(boxes().empty()) << "20 units are not more than the cooldown";
    pets->pet_consume_time(1);
    EXPECT_FALSE(pets->pet_consume_food());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->confirm_text, PetSystem::FOOD_EMPTY_TEXT);
    EXPECT_FALSE(boxes()[0]->is_deny_visible()) << "a single button";
    EXPECT_DOUBLE_EQ(pets->current_fer_time, 0.0);

    // These 50 units are counted although the box blocks a second reminder, so the next failed
    // request after the confirm opens one at once.
    pets->pet_consume_time(50);
    EXPECT_FALSE(pets->pet_consume_food());
    EXPECT_EQ(boxes().size(), 1u) << "not while one is open";
    boxes()[0]->on_confirm();
    EXPECT_FALSE(pets->is_remainder_show);
    EXPECT_FALSE(pets->pet_consume_food());
    EXPECT_EQ(boxes().size(), 2u) << "the time counted while it was open has passed the cooldown";

    boxes()[1]->on_confirm();
    // The count restarted at 0 with the last reminder: 15 is too little, and 15 + 10 = 25 passes
    // the limit.
    pets->pet_consume_time(15);
    EXPECT_FALSE(pets->pet_consume_food());
    pets->pet_consume_time(10);
    EXPECT_FALSE(pets->pet_consume_food());
    EXPECT_EQ(boxes().size(), 3u);

    // A full store counts no empty time.
    pets->set_current_pet_food(1);
    pets->current_fer_time = 0;
    pets->pet_consume_time(30);
    EXPECT_DOUBLE_EQ(pets->current_fer_time, 0.0);
}

TEST_F(PetSystemTest, TheSaveRecordRestoresTheStoreThroughTheSetter) {
    pets->set_current_pet_food(2);
    pets->current_fer_time = 7.5;
    // The flag is set so that its absence from the record below proves something.
    pets->is_remainder_show = true;
    Dictionary record = pets->get_save_data();
    EXPECT_EQ(record.get("self").to_string(), pets->get_path().str());
    EXPECT_FALSE(record.has("is_remainder_show"));

    auto* probe = world->create_child<CountProbe>("probe");
    pets->connect("on_current_pet_food_changed", Callable(probe, "on_count"));
    // The store and the time are moved away from the saved values, so the load has something to
    // restore. The probe then ends on 2, which only the load can have announced.
    pets->set_current_pet_food(6);
    pets->current_fer_time = 0;
    pets->load_save_data(record);
    EXPECT_EQ(pets->current_pet_food(), 2);
    EXPECT_DOUBLE_EQ(pets->current_fer_time, 7.5);
    EXPECT_EQ(probe->counts.back(), 2);

    record["current_pet_food"] = int64_t(40);
    pets->load_save_data(record);
    EXPECT_EQ(pets->current_pet_food(), 6) << "a saved count beyond the store is held to it";
}

}  // namespace
