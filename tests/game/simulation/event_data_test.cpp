/*
 * Checks how an event record is built from a dictionary, written back, copied for the queue and
 * weighed. The copying tests turn on one split: a read-only container may be shared between record
 * and copy, while a writable one must be copied all the way down. A copy can also be poured into a
 * used event passed as a spare, and must then match a fresh one. The last part is a table of
 * weight conditions evaluated against a context.
 */
#include "game/simulation/event_data.h"

#include <gtest/gtest.h>

namespace {

TEST(EventData, SerialiseListsEveryFieldInOrderAndRoundTrips) {
    Ref<EventData> e = EventData::create_from_data(Dictionary{{"eid", "12"},
                                                              {"type", "work"},
                                                              {"event_name", "n"},
                                                              {"chance", Dictionary{{"default", 2.0}}},
                                                              {"child_events", Array{"resource/event/event13"}},
                                                              {"event_time", "3"},
                                                              {"reward", Dictionary{{"gold", 5}}},
                                                              {"tags", Dictionary{{"repeatable", 1}}},
                                                              {"event_sound", "resource/event/sound/s"},
                                                              {"event_context", Dictionary{{"job", "j"}}},
                                                              {"execute_time", 99.5},
                                                              {"not_a_field", 1}});
    Dictionary d = e->serialise();
    // Fields absent from the input, such as prerequisite and end_state, still appear in the
    // output, and the comparison fixes their order as well as their names. A new serialised field
    // has to be added here at its place.
    EXPECT_EQ(d.keys(), (Array{"eid", "type", "event_name", "chance", "child_events", "event_time", "prerequisite",
                               "reward", "end_state", "end_state_context", "dialog_list", "tags", "event_sound",
                               "event_context", "execute_time", "event_duration"}));
    EXPECT_EQ(EventData::create_from_data(d)->serialise(), d);
    EXPECT_EQ(d.get("execute_time"), Variant(99.5));
    EXPECT_FALSE(d.has("not_a_field"));
}

TEST(EventData, MissingTagsAndSoundRestoreEmpty) {
    Ref<EventData> e = EventData::create_from_data(Dictionary{{"event_name", "old"}, {"execute_time", 3}});
    EXPECT_TRUE(e->tags.empty());
    EXPECT_EQ(e->event_sound, "");
    EXPECT_DOUBLE_EQ(e->execute_time, 3.0);
}

TEST(EventData, QueuedCopySharesOnlyReadOnlyContainers) {
    Ref<EventData> e = EventData::create_from_data(Dictionary{{"reward", Dictionary{{"g", Dictionary{{"x", 1}}}}}});
    Ref<EventData> copy = e->queued_copy(Dictionary{{"job", "j"}});
    // Writes two levels down: a copy of the outer dictionary alone would still share g, and the
    // source would read 2 instead of 1.
    copy->reward["g"].as_dict()["x"] = 2;
    EXPECT_EQ(e->reward.get("g").as_dict().get("x"), Variant(1)) << "a writable record is copied deep";
    EXPECT_EQ(copy->event_context.get("job"), Variant("j"));

    e->reward.make_read_only();
    Ref<EventData> shared = e->queued_copy(Dictionary());
    // Once read-only, the container is shared by identity and not just equal in content, so the
    // write below goes to the very object that the record holds.
    EXPECT_TRUE(shared->reward.same_as(e->reward));
    shared->reward["gold"] = 5;  // refused with an error line
    EXPECT_FALSE(e->reward.has("gold"));
}

TEST(EventData, ACopyRefilledFromASpareIsTheFreshCopyOfItsNewRecord) {
    // The spare comes from a record with every field set and was changed while queued; the new
    // record has other values, some containers read-only and some empty.
    Ref<EventData> old_record = EventData::create_from_data(
        Dictionary{{"eid", "1"}, {"type", "work"}, {"event_name", "old"}, {"chance", Dictionary{{"default", 2.0}}},
                   {"child_events", Array{"resource/event/a"}}, {"event_time", "3"}, {"prerequisite", "hunger > 1"},
                   {"reward", Dictionary{{"gold", 5}}}, {"end_state", "work"},
                   {"end_state_context", Dictionary{{"end_state", "work"}}}, {"dialog_list", Array{"d1"}},
                   {"tags", Dictionary{{"repeatable", 1}}}, {"event_sound", "resource/event/sound/s"},
                   {"event_duration", 4}});
    old_record->set_path("resource/event/old");
    Ref<EventData> spare = old_record->queued_copy(Dictionary{{"job", "j"}});
    spare->execute_time = 500;
    spare->event_name = "changed while queued";
    spare->event_context["late"] = 1;
    // Taken before the move, which gives spare up; comparing addresses is what tells a refill from
    // a new object with equal content.
    EventData* spare_object = spare.ptr();

    Ref<EventData> record = EventData::create_from_data(Dictionary{{"event_name", "new"},
                                                                   {"event_time", "1"},
                                                                   {"chance", Dictionary{{"hunger < 30", 9.0}}},
                                                                   {"reward", Dictionary{{"g", Dictionary{{"x", 1}}}}},
                                                                   {"tags", Dictionary{{"t", 1}}}});
    record->set_path("resource/event/new");
    // One container is read-only while the reward stays writable, so a single refill takes both
    // the sharing and the deep-copy path.
    record->chance.make_read_only();
    const Dictionary ctx{{"course", "c"}};
    Ref<EventData> refilled = record->queued_copy(ctx, std::move(spare));
    ASSERT_EQ(refilled.ptr(), spare_object) << "a spare nobody else holds is refilled";
    // Anything left behind from the spare, such as execute_time 500, the late key or the old
    // dialog_list, makes the two dictionaries differ.
    EXPECT_EQ(refilled->serialise(), record->queued_copy(ctx)->serialise());
    EXPECT_EQ(refilled->get_path(), "resource/event/new");
    EXPECT_TRUE(refilled->chance.same_as(record->chance));
    refilled->reward["g"].as_dict()["x"] = 2;
    EXPECT_EQ(record->reward.get("g").as_dict().get("x"), Variant(1)) << "a writable record is still copied deep";
}

TEST(EventData, ASpareHeldElsewhereIsLeftAlone) {
    Ref<EventData> record = EventData::create_from_data(Dictionary{{"event_name", "e"}});
    Ref<EventData> held = record->queued_copy(Dictionary{{"n", 1}});
    // held is passed without a move, so the test keeps its reference during the call. Refilling
    // that object would change n from 1 to 2 under its holder.
    Ref<EventData> copy = record->queued_copy(Dictionary{{"n", 2}}, held);
    EXPECT_NE(copy.ptr(), held.ptr());
    EXPECT_EQ(held->event_context.get("n"), Variant(1));
    EXPECT_EQ(copy->event_context.get("n"), Variant(2));
}

struct ChanceCase {
    Dictionary chance;
    Dictionary context;
    double weight;
};
class ChanceTest : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(ChanceTest, FirstHoldingConditionElseDefault) {
    Ref<EventData> e = Ref<EventData>::make();
    e->chance = GetParam().chance;
    EXPECT_DOUBLE_EQ(e->get_current_chance(GetParam().context), GetParam().weight);
}

// With hunger 10 the 40 wins although default is listed first, so default counts only when no
// condition holds. When both hunger < 30 and hunger < 60 hold, the earlier one gives 40, not 7.
// With no holding condition and no default the weight is 0, and a broken expression is passed
// over, leaving the default of 3.
INSTANTIATE_TEST_SUITE_P(
    Weights, ChanceTest,
    ::testing::Values(
        ChanceCase{Dictionary(), Dictionary{{"hunger", 10}}, 0.0},
        ChanceCase{Dictionary{{"default", 10.0}, {"hunger < 30", 40.0}}, Dictionary{{"hunger", 10}}, 40.0},
        ChanceCase{Dictionary{{"default", 10.0}, {"hunger < 30", 40.0}}, Dictionary{{"hunger", 50}}, 10.0},
        ChanceCase{Dictionary{{"hunger < 30", 40.0}, {"hunger < 60", 7.0}}, Dictionary{{"hunger", 10}}, 40.0},
        ChanceCase{Dictionary{{"hunger < 30", 40.0}}, Dictionary{{"hunger", 50}}, 0.0},
        ChanceCase{Dictionary{{"broken ((", 40.0}, {"default", 3.0}}, Dictionary(), 3.0}));

}  // namespace
