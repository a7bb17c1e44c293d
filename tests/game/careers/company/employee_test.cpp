// The employee record: its salary requirement, attitude offset and its saved dictionary.
#include <gtest/gtest.h>

#include "engine/core/paths.h"
#include "game/careers/employee.h"
#include "game/careers/recruitment/recruitment_panel.h"

namespace {

// Sets the three stats and the talents by hand; the other fields keep what Employee starts with,
// so a test that depends on one of them must set it itself.
Ref<Employee> employee(double leadership, double management, double work, Array talents = Array()) {
    Ref<Employee> e = Ref<Employee>::make();
    e->leadership = leadership;
    e->management_power = management;
    e->work_power = work;
    e->talent = talents;
    return e;
}

TEST(Employee, SalaryRequirementGrowsWithStatsAndATalent) {
    RecruitmentPanel board;
    struct Case {
        double l, m, w;
        bool talented;
        int64_t salary;
    };
    // The figures fit (20 + 2 x the sum of the stats) x 5, times 1.1 with a talent, cut down to a
    // whole number. For 3.5, 2 and 6 the sum is 11.5, giving 43 x 5 = 215, and 236.5 with the
    // talent is 236.
    for (const Case& c : {Case{3.5, 2, 6, true, 236}, Case{3.5, 2, 6, false, 215}, Case{0, 0, 0, true, 110},
                          Case{0, 0, 0, false, 100}}) {
        SCOPED_TRACE(testing::Message() << c.l << "/" << c.m << "/" << c.w << " talented " << c.talented);
        EXPECT_EQ(board.calculate_salary_req(*employee(c.l, c.m, c.w, c.talented ? Array{"INTERNET"} : Array())),
                  c.salary);
    }
}

TEST(Employee, AttitudeOffsetFollowsSalaryLeadershipAndPerkOnlyWhenSeated) {
    struct Case {
        int64_t salary;
        double offset;
    };
    // With 200 asked for, the cases sit on the band edges: 200 gives 0 but 199 already -2, and 140
    // still gives -15 while 139 drops to -25. An edge salary thus belongs to the better band.
    for (const Case& c : {Case{300, 7}, Case{240, 5}, Case{220, 3}, Case{210, 2}, Case{200, 0}, Case{199, -2},
                          Case{180, -4}, Case{170, -6}, Case{160, -8}, Case{140, -15}, Case{139, -25}}) {
        SCOPED_TRACE(c.salary);
        Ref<Employee> e = employee(1, 1, 1);
        e->salary_req = 200;
        e->current_salary = c.salary;
        e->role_id = Employee::ROLE_WORKER;
        e->calculate_attitude_offset(0.0);
        EXPECT_DOUBLE_EQ(e->attitude_offset, c.offset);
        // Managers of leadership 6 and 4 add 2; the job perk adds its own.
        e->calculate_attitude_offset(6 + 4, Dictionary{{"attitude_offset", 3}});
        EXPECT_DOUBLE_EQ(e->attitude_offset, c.offset + 2 + 3);
        e->role_id = "";
        // A leftover 9 proves that an employee without a role gets the offset written back to 0,
        // not merely left alone, even when leadership and a perk are passed in.
        e->attitude_offset = 9;
        e->calculate_attitude_offset(10, Dictionary{{"attitude_offset", 3}});
        EXPECT_DOUBLE_EQ(e->attitude_offset, 0);
    }
}

TEST(Employee, DictionaryRoundTripsEverythingButTheOffsetAndRestoredIdsRaiseTheCounter) {
    Ref<Employee> e = employee(3.5, 2, 6, Array{"HOSPITAL"});
    e->employee_name = "FX_NAME";
    e->generate_from = "resource/start_company/employee_data/employee1";
    e->potential = 3;
    e->attitude = 12.5;
    e->salary_req = 236;
    // Differs from salary_req so that two swapped keys would show in the round trip.
    e->current_salary = 250;
    e->base_skin = "Man2";
    e->hair = "hair1";
    e->role_id = Employee::ROLE_MANAGER;
    e->is_learning = true;
    e->learning_item = Ref<ItemSlot>::make("WP74", 1);
    e->attitude_offset = 4;
    const Dictionary saved = e->to_dict();
    EXPECT_FALSE(saved.has("attitude_offset"));
    // The key order is pinned too: the id comes first and the role last.
    EXPECT_EQ(saved.keys().front(), Variant("employee_id"));
    EXPECT_EQ(saved.keys().back(), Variant("role_id"));

    Ref<Employee> back = Employee::from_dict(saved);
    EXPECT_EQ(back->to_dict(), saved);
    // The dictionary comparison above cannot see the offset, since to_dict leaves it out, so it
    // gets its own check.
    EXPECT_EQ(back->attitude_offset, 0);
    ASSERT_TRUE(back->learning_item.is_valid());
    EXPECT_EQ(back->learning_item->item_id, "WP74");

    // An id restored from a later game comes before any fresh one.
    Dictionary later = saved.duplicate();
    // A number far above those handed out so far. Restoring it moves the shared counter, so the
    // next fresh employee gets 900001 and cannot collide with a loaded one; employees made later
    // in the same process count on from there.
    later["employee_id"] = "employee_900000";
    EXPECT_EQ(Employee::from_dict(later)->employee_id, "employee_900000");
    EXPECT_EQ(Ref<Employee>::make()->employee_id, "employee_900001");
}

TEST(Employee, AMissingOrMistypedKeyTakesItsDefault) {
    Dictionary saved = Ref<Employee>::make()->to_dict();
    saved.erase("current_salary");
    saved.erase("role_id");
    // A value of the wrong type is not converted: text for a number reads as 0, and a bare string
    // for the talents gives an empty array, not an array of one.
    saved["leadership"] = "tall";
    saved["talent"] = "HOSPITAL";
    // An empty dictionary stands for no item and must come back as a null reference, not as a slot
    // without an id.
    saved["learning_item"] = Dictionary();
    Ref<Employee> back = Employee::from_dict(saved);
    EXPECT_EQ(back->current_salary, 0);
    EXPECT_EQ(back->role_id, "");
    EXPECT_EQ(back->leadership, 0);
    EXPECT_TRUE(back->talent.empty());
    EXPECT_TRUE(back->learning_item.is_null());
}

}  // namespace
