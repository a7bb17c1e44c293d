/*
 * Turns a table of periodic timers into scenes that can be instantiated by path. During static
 * initialisation every row of TIMERS is registered with a factory that calls make_timer, and the
 * game logic scene is registered beside them. build_game_logic_scene later asks the same registry
 * for each row's path, so its children come in table order and pass through the same factories as
 * a timer instantiated alone. A new row in the table is therefore enough to add a timer to the
 * world.
 */
#include "game/simulation/game_logic_scene.h"

#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/timers/autosave_update_time_data.h"
#include "game/simulation/timers/company_update_time_data.h"
#include "game/simulation/timers/cooldown_update_time_data.h"
#include "game/simulation/timers/customer_visit_update_time_data.h"
#include "game/simulation/timers/day_pass_update_time_data.h"
#include "game/simulation/timers/inspire_update_time_data.h"
#include "game/simulation/timers/random_update_time_data.h"
#include "game/simulation/timers/scratch_card_update_time_data.h"

namespace {

struct TimerSpec {
    const char* name;
    const char* kind;  // class name
    double period;     // hours
    double start;      // hours left at the start of a new game
    bool enabled;
    double cool_down = 0;  // hours, the shortest period of a random timer (0: half the period)
};

// Periods in game hours; one game day is 24.
const TimerSpec TIMERS[] = {
    {"npc_spawn_time1", "RandomUpdateTimeData", 8, 6, true, 6},
    {"npc_invite_time1", "UpdateTimeData", 12, 12, true},
    {"inspire_update_time", "InspireUpdateTimeData", 48, 20, true},
    {"walkpet_cooldown_time1", "CooldownUpdateTimeData", 24, 24, false},
    {"workout_cooldown_time1", "CooldownUpdateTimeData", 24, 24, false},
    {"course_update_time1", "UpdateTimeData", 24, 24, true},
    {"course_update_time2", "UpdateTimeData", 72, 72, true},
    {"course_update_time3", "UpdateTimeData", 168, 168, true},
    // A new game's job board draws its first offers within the first ticks.
    {"job_update_time1", "UpdateTimeData", 24, 0.1, true},
    {"incident_update_time1", "RandomUpdateTimeData", 36, 24, true},
    {"investment_update_time1", "UpdateTimeData", 24, 24, true},
    {"lucky_scratch_card_update_time", "ScratchCardUpdateTimeData", 72, 48, true},
    // The company panel sets the period to its cycle length when a cycle starts.
    {"run_company_update_time", "CompanyUpdateTimeData", 120, 120, false},
    {"house_rental_update_time1", "UpdateTimeData", 120, 120, true},
    {"customer_visit_time1", "CustomerVisitUpdateTimeData", 2, 2, true},
    {"autosave_update_time", "AutosaveUpdateTimeData", 4, 4, true},
    {"day_pass_reward_time", "DayPassUpdateTimeData", 24, 24, true},
};

// Registration and building both take the path from here, so the two cannot drift apart:
// "job_update_time1" becomes "scene/world/timers/job_update_time1".
String timer_scene(const char* name) { return String("scene/world/timers/") + name; }

Node* make_timer(const TimerSpec& spec) {
    // The class is looked up by the row's kind string. A kind that gives no UpdateTimeData ends in
    // null, and build_game_logic_scene then leaves that timer out.
    auto* t = dynamic_cast<UpdateTimeData*>(ClassDB::instantiate(spec.kind));
    if (!t) return nullptr;
    t->set_name(spec.name);
    t->update_time = spec.period;
    t->enabled = spec.enabled;
    t->set("current_time", spec.start);
    if (auto* r = dynamic_cast<RandomUpdateTimeData*>(t)) {
        // npc_spawn_time1 keeps its own 6 of 8 hours; incident_update_time1 names no cool-down and
        // gets 36 / 2 = 18.
        r->cool_down_time = spec.cool_down > 0 ? spec.cool_down : spec.period / 2.0;
        if (String(spec.name) == "npc_spawn_time1") r->period_signal = "spawn_npc";
    }
    if (auto* s = dynamic_cast<ScratchCardUpdateTimeData*>(t)) {
        s->cool_down_time = 48;
        s->exist_time = 12;
    }
    return t;
}

// The factories hold a reference to their row, which stays valid because TIMERS lives as long as
// the program. TIMERS must stay above this line, since the loop reads it during start-up.
const bool timers_registered [[maybe_unused]] = [] {
    for (const TimerSpec& spec : TIMERS)
        SceneRegistry::register_scene(timer_scene(spec.name), [&spec] { return make_timer(spec); });
    SceneRegistry::register_scene(GAME_LOGIC_SCENE, [] { return static_cast<Node*>(build_game_logic_scene()); });
    return true;
}();

}  // namespace

GameLogic* build_game_logic_scene() {
    auto* logic = new GameLogic();
    logic->create_child<Timer>("GameTimer")->set_wait_time(1.0);
    for (const TimerSpec& spec : TIMERS)
        if (Node* t = SceneRegistry::instantiate(timer_scene(spec.name))) logic->add_child(t);
    return logic;
}
