// The company's business cycle in the main world with the shipped content: what a cycle costs at
// its start and pays at its end, the perks of the player's job, study and quitting at the end,
// the staff cap, moving and closing the company, and a save taken while a cycle runs.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/ui/base_button.h"
#include "game/careers/company/company_scene.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/settlement_list.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/interface/confirm_panel.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/time_units.h"
#include "game/simulation/timers/update_time_data.h"

#include "tests/game/careers/company/message_boxes.h"
#include "tests/game/simulation/menu/menu_test_world.h"

namespace {

using widget_layout::unique;

// Resource paths of two shipped company records. The record behind a path decides the company's
// type and scene: the first gives an INTERNET company, the second a MEDIA_COMPANY.
const String INTERNET_COMPANY = "resource/start_company/company_data/company1";
const String MEDIA_COMPANY = "resource/start_company/company_data/company2";

// Opens a world on the shipped content with one running business panel, so that a test starts with
// an open company, a player and the cycle timer. The content is declared before the world, so it
// is built first and destroyed last. The three pointers are borrowed from the world and hold only
// until another world is opened.
struct CycleWorld {
    ShippedContent content;
    MenuTestWorld w;
    MyCompanyPanel* company = nullptr;
    Player* player = nullptr;
    UpdateTimeData* timer = nullptr;

    // The save slot is chosen before the world opens, so a later save and reopening use the same
    // slot. If the panel is not found the constructor stops early and company stays null, which is
    // why the tests assert it before they touch anything else. The reputation is fixed at 50
    // because it enters the profit; the expected sums of 1000 and 1250 hold for that value.
    CycleWorld() {
        w.saving()->set_slot("1");
        w.open_world(12);
        find();
        if (!company) return;
        company->register_ui(INTERNET_COMPANY, "WP359");
        player->set_current_reputation(50);
    }
    // Looks the pointers up anew. It has to run again after another open_world, since the panel,
    // player and timer of the earlier world are not those of the new one.
    void find() {
        company = object_cast<MyCompanyPanel>(MenuManager::get()->my_company_panel.get());
        player = Player::current();
        timer = GameSystem::get()->game_logic.get()->get_timer(MyCompanyPanel::TIMER_NAME);
    }
    // Hires a new employee and seats it; the seat gives the role, as the seat view does.
    Ref<Employee> seat(int64_t seat, const char* role, double work, double management, int64_t salary,
                       bool learning = false, Array talent = Array()) {
        Ref<Employee> e(new Employee());
        e->work_power = work;
        e->management_power = management;
        e->current_salary = salary;
        // The salary asked for equals the salary paid, and the attitude starts at 30, well above
        // the 15 below which staff may quit, so tests of other rules begin with staff willing to
        // stay.
        e->salary_req = double(salary);
        e->attitude = 30;
        e->potential = 3;
        e->is_learning = learning;
        e->talent = talent;
        // The employee joins the hired list first, then gets its role, then the seat. Seating
        // recomputes the company's salary and produce power from the fields above, so they have to
        // be filled in by now.
        company->hire_candidate(e);
        e->role_id = role;
        company->place_employee(e, seat);
        return e;
    }
    bool box_shown(const String& text) { return message_box_count(w.tree, text) > 0; }
    // Game hours on the cycle timer until the cycle ends (at most limit).
    int hours_until_end(int limit = 200) {
        int hours = 0;
        while (company->get_is_running() && hours < limit) {
            timer->consume_time(TIME_UNITS_PER_HOUR);
            ++hours;
        }
        return hours;
    }
    // New settlements are appended, so the last entry belongs to the cycle that ended most
    // recently. Without history an empty dictionary comes back, and the checks on its keys fail
    // instead of reading past the end.
    const Dictionary last_settlement() const {
        return company->history_revenue.empty() ? Dictionary() : company->history_revenue.back().as_dict();
    }
};

TEST(CompanyCycle, OneWorkerPaysSalaryAndMaterialAtTheStartAndTheProfitAtTheEnd) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    ASSERT_NE(c.timer, nullptr);
    c.seat(0, "worker", 10, 0, 120);
    EXPECT_EQ(c.company->get_total_salary(), 120);
    // Work power counts five times here: 10 gives a produce power of 50. A cycle uses up as much
    // material as that power, so 50 is also the material needed below.
    EXPECT_DOUBLE_EQ(c.company->get_total_produce_power(), 50);
    c.company->set_total_material_value(80);
    c.player->set_current_gold(500);
    bool ran = false, stopped = false;
    c.company->connect("on_run_company", Callable([&](const Array&) { ran = true; return Variant(); }));
    c.company->connect("on_stop_company", Callable([&](const Array&) { stopped = true; return Variant(); }));

    // The start takes both costs at once: 500 gold less the salary of 120 leaves 380, and 80 of
    // material less 50 leaves 30.
    c.company->checkrun_company();
    ASSERT_TRUE(c.company->get_is_running());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(unique<BaseButton>(c.company, "run_company_button")->is_disabled());
    EXPECT_EQ(c.player->current_gold(), 380);
    EXPECT_DOUBLE_EQ(c.company->get_total_material_value(), 30);
    // The snapshot is what the end of the cycle is settled from. It is filled after the material
    // is deducted, so it holds the 50 consumed next to the 30 left over.
    const Dictionary& snap = c.company->start_business_context;
    EXPECT_DOUBLE_EQ(snap.get("profit").to_float(), 1000);
    EXPECT_DOUBLE_EQ(snap.get("mistake_cost").to_float(), 200);
    EXPECT_DOUBLE_EQ(snap.get("consumed_material_value").to_float(), 50);
    EXPECT_DOUBLE_EQ(snap.get("total_material_value").to_float(), 30);
    EXPECT_EQ(snap.get("current_company_path"), Variant(INTERNET_COMPANY));
    EXPECT_EQ(snap.get("in_desk_employee").as_dict().size(), 1u);
    EXPECT_TRUE(c.timer->enabled);
    EXPECT_DOUBLE_EQ(c.timer->update_time, 120);
    // The timer counts down: its current time is the number of game hours left, and it begins at
    // the full 120.
    EXPECT_DOUBLE_EQ(c.timer->get_current_time(), 120);
    ASSERT_NE(c.company->cache_company_scene.get(), nullptr);
    EXPECT_EQ(c.company->cache_company_scene.get()->walkers().size(), 20u) << "walkers walk while it runs";

    // Half the cycle fills half the ring; the timer ends the cycle after its 120 hours.
    for (int h = 0; h < 60; ++h) c.timer->consume_time(TIME_UNITS_PER_HOUR);
    EXPECT_NEAR(c.company->get_business_progress(), 50, 1e-9);
    // The 60 hours already consumed are added to the rest, so the range is for the whole cycle.
    // One tick beyond 120 is tolerated.
    const int hours = 60 + c.hours_until_end();
    EXPECT_GE(hours, 120);
    EXPECT_LE(hours, 121);
    EXPECT_FALSE(c.timer->enabled) << "the timer switches itself off";
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(unique<BaseButton>(c.company, "run_company_button")->is_disabled());
    EXPECT_DOUBLE_EQ(c.company->get_business_progress(), 0) << "the ending tick fills nothing";
    // The gold grows by the whole profit, from 380 to 1380. Salary and material were settled at
    // the start, and the mistake cost stands in the record without being taken from the gold.
    EXPECT_EQ(c.player->current_gold(), 1380);

    const Dictionary s = c.last_settlement();
    EXPECT_EQ(s.get("title"), Variant("INTERNET"));
    // A search that may match only at position 0 is a test for the prefix: the id has to begin
    // with the company's type, whatever follows it.
    EXPECT_EQ(s.get("id").to_string().rfind("INTERNET", 0), 0u);
    EXPECT_EQ(s.get("profit"), Variant(1000));
    EXPECT_EQ(s.get("salary_cost"), Variant(120));
    EXPECT_EQ(s.get("raw_material_cost").to_int(), 50);
    EXPECT_EQ(s.get("mistake_cost").to_int(), 200);
    // The record's net value subtracts the three costs from the profit: 1000 - 120 - 50 - 200 =
    // 630.
    EXPECT_EQ(s.get("net_profit"), Variant(630)) << "the settlement list opened on the record";
    EXPECT_TRUE(c.company->settlement_list()->is_visible());
    // One frame passes before the walkers are counted again, so their removal is complete.
    c.w.step();
    EXPECT_EQ(c.company->cache_company_scene.get()->walkers().size(), 0u);
}

// The mistake cost is a share of the final profit that falls as management rises: 20 % without a
// manager (200 of 1000), nothing at 40, and minus 10 % at 60 (-137.5 of 1375). The profit moves
// with it, from 1250 without mistakes to 1250 * 0.8 = 1000 or 1250 * 1.1 = 1375. The learner's
// matching talent adds 5 %, giving 1050 and a mistake cost of 210.
TEST(CompanyCycle, ProfitFollowsManagementLearnersAndTalents) {
    struct Case {
        const char* name;
        double management;   // of one manager, 0: none
        bool learner;        // a second, learning worker of talent INTERNET, salary 100
        double profit, mistake;
        int64_t salary;
    };
    const Case cases[] = {
        {"no manager", 0, false, 1000, 200, 120},
        {"management 40 makes no mistakes", 40, false, 1250, 0, 120},
        {"management 60 gains from them", 60, false, 1375, -137.5, 120},
        {"a learner is paid, produces nothing and counts for talent", 0, true, 1050, 210, 220},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CycleWorld c;
        ASSERT_NE(c.company, nullptr);
        c.seat(0, "worker", 10, 0, 120);
        if (k.management > 0) c.seat(1, "manager", 0, k.management, 0);
        if (k.learner) c.seat(2, "worker", 10, 0, 100, true, Array{"INTERNET"});
        // The produce power is the same in the four cases: the manager has no work power, and the
        // learner's 10 do not count while it studies. What differs in the profit is therefore due
        // to management and talent alone.
        EXPECT_DOUBLE_EQ(c.company->get_total_produce_power(), 50);
        EXPECT_EQ(c.company->get_total_salary(), k.salary);
        // Material and gold are set to exactly what the cycle needs, so this also checks that the
        // comparison lets equal amounts through. Afterwards no gold is left.
        c.company->set_total_material_value(50);
        c.player->set_current_gold(k.salary);
        c.company->checkrun_company();
        ASSERT_TRUE(c.company->get_is_running()) << "equal gold and material start a cycle";
        EXPECT_EQ(c.player->current_gold(), 0);
        EXPECT_DOUBLE_EQ(c.company->start_business_context.get("profit").to_float(), k.profit);
        EXPECT_DOUBLE_EQ(c.company->start_business_context.get("mistake_cost").to_float(), k.mistake);
    }
}

TEST(CompanyCycle, TooLittleGoldOrMaterialRefusesAndNobodySeatedRunsForNothing) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    c.seat(0, "worker", 10, 0, 120);
    c.company->set_total_material_value(200);
    // One gold short of the salary of 120. The material is ample, so the refusal can only come
    // from the gold, and a refused start must take nothing.
    c.player->set_current_gold(119);
    c.company->checkrun_company();
    EXPECT_FALSE(c.company->get_is_running());
    EXPECT_TRUE(c.box_shown("INFO_NOT_ENOUGH_MONEY_TEXT"));
    EXPECT_EQ(c.player->current_gold(), 119);

    c.player->set_current_gold(500);
    // The reverse case: enough gold, and one short of the 50 of material that a produce power of
    // 50 needs. Neither stock may change.
    c.company->set_total_material_value(49);
    c.company->checkrun_company();
    EXPECT_FALSE(c.company->get_is_running());
    EXPECT_TRUE(c.box_shown("MATERIAL_VALUE_LESS_MESSAGE"));
    EXPECT_EQ(c.player->current_gold(), 500);
    EXPECT_DOUBLE_EQ(c.company->get_total_material_value(), 49);

    // Placing a null employee empties the seat. The worker stays hired but no longer counts for
    // the salary, which is summed over the seats.
    c.company->place_employee(Ref<Employee>(), 0);
    EXPECT_EQ(c.company->get_total_salary(), 0);
    c.company->checkrun_company();
    // With nobody producing, the need for material and gold is 0, so the 49 that were too little a
    // moment ago no longer stand in the way. The cycle runs its full time and still leaves a
    // settlement, with a profit of 0.
    ASSERT_TRUE(c.company->get_is_running());
    c.hours_until_end();
    EXPECT_EQ(c.player->current_gold(), 500);
    EXPECT_EQ(c.last_settlement().get("profit"), Variant(0));

    // The gold paid is the snapshot's profit cut to a whole number.
    c.company->start_business_context = Dictionary{{"profit", 999.9}};
    // Settles a snapshot written by hand, without a cycle and with no key but the profit, so the
    // settlement has to cope with absent keys. 999.9 pays 999: 500 + 999 = 1499, where rounding
    // would give 1500.
    c.company->execute_run_result();
    EXPECT_EQ(c.player->current_gold(), 1499);
}

// A perk is text of the form mask, V, value; it takes effect when the mask has the bit of the
// company's type. 8V2 reaches INTERNET but not HOSPITAL, which answers to 4, and 255 covers both
// types tried with it. The text 12 contains the bit 8 and still does nothing, because without a V
// there is no value. Empty text, nil and a mask that is no number also leave the effect alone.
TEST(CompanyCycle, PerksSelectCompanyTypesByMask) {
    struct Case {
        Variant perk;
        const char* type;
        Variant expect;  // nil: untouched
    };
    const Case cases[] = {
        {"8V2", "INTERNET", 2},         {"8V2", "HOSPITAL", Variant()}, {"255V3", "ARCHITECTURAL_DESIGN", 3},
        {"255V3", "TECHNOLOGY_COMPANY", 3}, {"12", "INTERNET", Variant()}, {"", "INTERNET", Variant()},
        {Variant(), "INTERNET", Variant()}, {"xV2", "INTERNET", Variant()}, {"4V-5", "HOSPITAL", -5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.perk.stringify() << " on " << k.type);
        Dictionary effect;
        MyCompanyPanel::apply_perk(effect, "talent_offset", k.perk, k.type);
        // The effect starts empty and nil is the default of the lookup, so an untouched key can be
        // told from one that was written.
        EXPECT_EQ(effect.get("talent_offset", Variant()), k.expect);
    }
    EXPECT_EQ(MyCompanyPanel::company_mask("MEDIA_COMPANY"), 32);
    // An unknown type has the mask 0, which shares no bit with any perk.
    EXPECT_EQ(MyCompanyPanel::company_mask("NOT_A_TYPE"), 0);

    // The player's job: production and reputation perks alone make a profit with nobody seated,
    // and the attitude perk reaches the staff's offsets when the company recomputes.
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    Ref<JobData> job(new JobData());
    job->job_context = Dictionary{{"com_production_offset", "8V10"},
                                  {"com_reputation_base", "255V100"},
                                  {"com_attitude_offset", "8V4"},
                                  {"com_talent_offset", "16V9"}};
    // The job has to be in place before the employee is seated, since it is the recompute on
    // seating that carries the attitude perk into the employee's offset.
    c.player->current_job()->current_job_data = job;
    // A worker without work power or pay adds nothing to production and costs nothing, so the
    // profit below comes from the perks alone.
    Ref<Employee> e = c.seat(0, "worker", 0, 0, 0);
    EXPECT_DOUBLE_EQ(e->attitude_offset, 4 + Employee::salary_attitude_term(0, 0));
    c.company->checkrun_company();
    ASSERT_TRUE(c.company->get_is_running());
    // The 10 of the production perk enter directly, without the factor of 5 that work power gets.
    // 1.5 comes from the reputation perk and 0.8 is the loss of a company without a manager, which
    // makes 240. The talent perk has the mask 16, which is not this company's, so it adds no
    // factor.
    EXPECT_DOUBLE_EQ(c.company->start_business_context.get("profit").to_float(), 10 * 20 * 1.5 * 0.8);
}

// The learner starts with work power 10, management 2, leadership 1 and potential 3, values the
// checks at the end subtract or compare with. The second worker does not study and shows that the
// end leaves the others as they were.
TEST(CompanyCycle, LearnersStudyAndUseUpTheirItemAtTheEnd) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    Ref<Employee> learner = c.seat(0, "worker", 10, 2, 0, true);
    learner->leadership = 1;
    learner->learning_item = Ref<ItemSlot>(new ItemSlot());
    learner->learning_item->item_id = "WP74";
    learner->learning_item->quantity = 1;
    Ref<Employee> plain = c.seat(1, "worker", 4, 0, 0);
    c.company->set_total_material_value(100);
    c.company->checkrun_company();
    ASSERT_TRUE(c.company->get_is_running());
    // Changes during the cycle do not reach the result: the snapshot holds the start.
    learner->potential = 9;
    c.hours_until_end();

    // The start value of 3 less 1. Had the end read the live employee, the 9 set during the cycle
    // would have given 8.
    EXPECT_EQ(learner->potential, 2);
    EXPECT_FALSE(learner->is_learning);
    EXPECT_TRUE(learner->learning_item.is_null()) << "the employee's own item is used up";
    // Which of the three properties rises is left open; the sum of the differences has to be 1
    // whichever it is.
    const double gains = (learner->leadership - 1) + (learner->management_power - 2) + (learner->work_power - 10);
    EXPECT_DOUBLE_EQ(gains, 1) << "one property of the start rose by 1";
    EXPECT_EQ(plain->potential, 3);
    const Array study = c.last_settlement().get("study_people").as_array();
    ASSERT_EQ(study.size(), 1u);
    const Dictionary entry = study[0].as_dict();
    EXPECT_EQ(entry.get("employee").as_dict().get("employee_id"), Variant(learner->employee_id));
    // The record keeps the employee as it was at the start, so it shows potential 3 although the
    // employee itself now has 2.
    EXPECT_EQ(entry.get("employee").as_dict().get("potential"), Variant(3));
    EXPECT_EQ(entry.size(), 2u);
    // Back at work, the former learner's production counts at once.
    EXPECT_DOUBLE_EQ(c.company->get_total_produce_power(), (learner->work_power + plain->work_power) * 5.0);
}

TEST(CompanyCycle, SeatedStaffBelowFifteenAttitudeMayQuit) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    // A fixed seed makes the draws the same on every run, so the counts below do not vary.
    Random::seed(45);
    // Trials of one seated employee of the total attitude; how many quit.
    auto quits = [&](double total, int trials) {
        int gone = 0;
        for (int i = 0; i < trials; ++i) {
            Ref<Employee> e = c.seat(0, "worker", 0, 0, 0);
            // Total attitude is attitude plus offset. Both are overwritten after the seating,
            // because seating computes the offset anew and would shift the total.
            e->attitude = total;
            e->attitude_offset = 0;
            c.company->start_business_context =
                Dictionary{{"in_desk_employee", Dictionary{{int64_t(0), e->to_dict()}}}, {"profit", 0.0}};
            // Runs the settlement directly on a snapshot with this one employee at seat 0, which
            // spares 120 hours of timer ticks per trial.
            c.company->execute_run_result();
            const bool stayed = std::find(c.company->hired_employees.begin(), c.company->hired_employees.end(), e) !=
                                c.company->hired_employees.end();
            if (!stayed) ++gone;
            // Clears the employee away even if it has already quit, so seat 0 is free and the
            // hired list stays below its cap over hundreds of trials.
            c.company->fire_employee(e);
            c.company->history_revenue.clear();
        }
        return gone;
    };
    // The chance of quitting is 3 % for each point below 15, so at 15 itself nobody leaves.
    EXPECT_EQ(quits(15, 200), 0);
    const int at14 = quits(14, 200);  // 3 %
    // 200 trials at 3 % give about 6 and, below, 200 at 45 % about 90. The bounds are wide, so a
    // change in the order of random draws need not break them.
    EXPECT_GE(at14, 1);
    EXPECT_LE(at14, 16);
    const int at0 = quits(0, 200);  // 45 %
    EXPECT_GE(at0, 65);
    EXPECT_LE(at0, 115);
    // 34 points below 15 make 102 %, so quitting is certain and the count is exact.
    EXPECT_EQ(quits(-19, 50), 50);
    EXPECT_TRUE(c.box_shown(": " + tr("I quit!")));
    EXPECT_TRUE(c.company->in_desk_employee.empty()) << "who quits leaves the seat";
}

// The cap applies to hired staff, seated or not; none of these is seated. The refused candidate
// must not appear in the list.
TEST(CompanyCycle, TheSixteenthHireIsRefused) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    for (int i = 0; i < 15; ++i) c.company->hire_candidate(Ref<Employee>(new Employee()));
    EXPECT_EQ(c.company->get_hired_count(), 15);
    c.company->hire_candidate(Ref<Employee>(new Employee()));
    EXPECT_EQ(c.company->hired_employees.size(), 15u);
    EXPECT_TRUE(c.box_shown("MAX_HIRED_COUNT_EXCEEDED_MESSAGE"));
}

TEST(CompanyCycle, AMoveKeepsStaffAndMaterialAndClosingDismissesTheStaff) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    bool started = false, closed = false;
    c.company->connect("on_start_company", Callable([&](const Array&) { started = true; return Variant(); }));
    c.company->connect("on_close_company", Callable([&](const Array&) { closed = true; return Variant(); }));
    // Staff, material and one settlement are set up before the move, to see which of them survive
    // it and which survive the closing.
    Ref<Employee> manager = c.seat(2, "manager", 0, 10, 50);
    c.company->set_total_material_value(300);
    c.company->history_revenue.push_back(Dictionary{{"id", "X1"}});
    const Array walkers_before = c.company->company_walker;

    // A new company is ignored while one is open; a move goes through register_ui2.
    c.company->register_ui(MEDIA_COMPANY, "WP360");
    EXPECT_EQ(c.company->current_company_path, INTERNET_COMPANY);
    c.company->register_ui2(MEDIA_COMPANY, "WP360");
    // A frame passes before the scene is checked; by then the viewport must hold the new scene
    // alone.
    c.w.step();
    EXPECT_TRUE(started);
    EXPECT_EQ(c.company->current_company_path, MEDIA_COMPANY);
    EXPECT_EQ(c.company->start_company_key, "WP360");
    EXPECT_EQ(c.company->cache_company_data->type, "MEDIA_COMPANY");
    EXPECT_EQ(unique<Label>(c.company, "company_type_label")->get_text(), "MEDIA_COMPANY");
    EXPECT_EQ(c.company->hired_employees.size(), 1u);
    // The seats belong to the old scene and are cleared, while the employee stays hired. With
    // nobody seated the salary falls to 0.
    EXPECT_TRUE(c.company->in_desk_employee.empty());
    EXPECT_EQ(c.company->get_total_salary(), 0);
    EXPECT_EQ(manager->role_id, "manager") << "a moved employee keeps its last role";
    EXPECT_DOUBLE_EQ(c.company->get_total_material_value(), 300);
    EXPECT_EQ(c.company->company_walker.size(), 20u);
    CompanyScene* scene = c.company->cache_company_scene.get();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->get_scene_file_path(), "scene/start_company/inner_scene/company_scene_media");
    EXPECT_EQ(c.company->get_node("%company_scene_viewport")->get_child_count(), 1);

    // Closing: refused while running, confirmed otherwise.
    c.company->set_is_running(true);
    c.company->checkdo_unregister_company();
    EXPECT_TRUE(c.box_shown("NO_CLOSE_DURING_RUNNING_MESSAGE"));
    c.company->register_ui2(INTERNET_COMPANY, "WP359");
    EXPECT_EQ(c.company->current_company_path, MEDIA_COMPANY) << "no move while running";
    c.company->set_is_running(false);
    // Asking to close changes nothing yet. The company stays open until the confirm panel is
    // accepted.
    c.company->checkdo_unregister_company();
    EXPECT_EQ(c.company->current_company_path, MEDIA_COMPANY);
    ConfirmPanel* confirm = nullptr;
    // Other confirm panels may be in the tree, so the right one is picked by its text.
    for (Node* n : c.w.tree.get_root()->find_children_of_class("OnetimeConfirmPanel"))
        if (object_cast<ConfirmPanel>(n)->confirm_text == "ARE_YOU_SURE_TO_CLOSE_MESSAGE") confirm = object_cast<ConfirmPanel>(n);
    ASSERT_NE(confirm, nullptr);
    // Added just before the confirmation to show that the list of the dismissed outlives the
    // company, as the history does, while staff and material are wiped.
    c.company->fired_npc.push_back("resource/start_company/employee_data/employee1");
    confirm->on_confirm();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(c.company->get_is_current_company_changeable());
    EXPECT_EQ(c.company->current_company_path, "");
    EXPECT_EQ(c.company->start_company_key, "");
    EXPECT_TRUE(c.company->hired_employees.empty());
    EXPECT_EQ(c.company->get_hired_count(), 0);
    EXPECT_DOUBLE_EQ(c.company->get_total_material_value(), 0);
    EXPECT_EQ(c.company->history_revenue.size(), 1u);
    EXPECT_EQ(c.company->fired_npc.size(), 1u);
    EXPECT_EQ(c.company->cache_company_data->type, "MEDIA_COMPANY") << "the last record stays";
    EXPECT_EQ(c.company->cache_company_scene.get(), nullptr);
    EXPECT_FALSE(unique<BaseButton>(c.company, "run_company_button")->is_visible());

    // A new company after closing starts with nothing invested.
    c.company->set_total_material_value(40);
    c.company->register_ui(INTERNET_COMPANY, "WP359");
    EXPECT_DOUBLE_EQ(c.company->get_total_material_value(), 0);
}

TEST(CompanyCycle, ASaveTakenWhileRunningEndsTheCycleAfterItsRemainingTime) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    Ref<Employee> worker = c.seat(1, "worker", 10, 0, 120);
    // Material and gold are just enough and both drop to 0 at the start, so gold found after the
    // reload can only come from the settlement.
    c.company->set_total_material_value(50);
    c.player->set_current_gold(120);
    c.company->checkrun_company();
    ASSERT_TRUE(c.company->get_is_running());
    for (int h = 0; h < 100; ++h) c.timer->consume_time(TIME_UNITS_PER_HOUR);
    const double progress = c.company->get_business_progress();
    c.w.save_and_wait();

    // The world is built anew from the save, and the pointers are fetched again before they are
    // used.
    c.w.open_world(12);
    c.find();
    ASSERT_NE(c.company, nullptr);
    EXPECT_TRUE(c.company->get_is_running());
    EXPECT_TRUE(unique<BaseButton>(c.company, "run_company_button")->is_disabled());
    EXPECT_FALSE(c.company->get_is_current_company_changeable());
    EXPECT_EQ(c.company->start_company_key, "WP359");
    EXPECT_NEAR(c.company->get_business_progress(), progress, 1e-9);
    ASSERT_EQ(c.company->hired_employees.size(), 1u);
    ASSERT_TRUE(c.company->in_desk_employee.has(1));
    // The seat and the hired list must refer to one and the same object after loading. Two copies
    // would drift apart, since a change to the seated one would not reach the list.
    EXPECT_EQ(variant_as<Employee>(c.company->in_desk_employee.get(1)), c.company->hired_employees[0].ptr());
    EXPECT_EQ(c.company->get_total_salary(), 120);
    ASSERT_NE(c.company->cache_company_scene.get(), nullptr);
    EXPECT_EQ(c.company->cache_company_scene.get()->walkers().size(), 0u) << "a load places no walkers";
    EXPECT_TRUE(c.timer->enabled);
    // 100 of the 120 hours were used up before the save, so 20 are left and the cycle goes on from
    // there.
    EXPECT_NEAR(c.timer->get_current_time(), 20, 1e-9);

    const int hours = c.hours_until_end();
    EXPECT_GE(hours, 20);
    EXPECT_LE(hours, 21);
    // Exactly the profit: loading neither charged the salary a second time nor paid anything in
    // advance.
    EXPECT_EQ(c.player->current_gold(), 1000);
    EXPECT_EQ(c.last_settlement().get("profit"), Variant(1000));
}

TEST(CompanyCycle, ASavedCompanyPathWithoutItsRecordBuildsNoCompany) {
    CycleWorld c;
    ASSERT_NE(c.company, nullptr);
    Ref<Employee> e = c.seat(0, "worker", 1, 0, 5);
    Dictionary saved = c.company->get_save_data();
    // Alters one key of otherwise valid save data, so the path names no existing record while
    // staff and seats are still present.
    saved["current_company_path"] = "resource/start_company/company_data/company404";
    c.company->load_save_data(saved);
    c.w.step();
    EXPECT_EQ(c.company->cache_company_scene.get(), nullptr);
    EXPECT_EQ(c.company->cache_employee_ui.get(), nullptr);
    // The path is emptied on loading. Kept, it would make the panel look occupied and block the
    // opening of another company.
    EXPECT_EQ(c.company->current_company_path, "");
    EXPECT_TRUE(c.company->get_is_current_company_changeable()) << "a company can be opened anew";
    EXPECT_EQ(c.company->hired_employees.size(), 1u) << "the staff stay hired";
}

}  // namespace
