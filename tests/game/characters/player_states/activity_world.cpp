/*
 * Builds the small scene in which the activity states are tested and the helpers that drive it.
 * SetUp adds markers, parents and probes to the game-logic world and publishes them through gs,
 * where the states under test find them. The probes bind their methods by name, so they can stand
 * where the real managers would, and they keep a record of calls for the tests to read. A test
 * then enters a state, lets frames or game time pass and looks at the current state.
 */
#include "tests/game/characters/player_states/activity_world.h"

#include "engine/runtime/figure_skeleton.h"
#include "game/characters/change_skin_panel.h"
#include "game/houses/house_manager.h"

#include "tests/game/content_files.h"

REGISTER_CLASS(BedProbe);
REGISTER_CLASS(IncidentProbe);
REGISTER_CLASS(EmoteProbe);

void EmoteProbe::bind_members(ClassBinder& b) { b.method("push_emo_state", &EmoteProbe::push_emo_state); }

void BedProbe::bind_members(ClassBinder& b) {
    b.method("get_random_bed", &BedProbe::get_random_bed);
    b.method("select_bed_for_sleep", &BedProbe::select_bed_for_sleep);
    b.method("set_bed_sleeping", &BedProbe::set_bed_sleeping);
}

void IncidentProbe::bind_members(ClassBinder& b) {
    b.method("execute_incident", &IncidentProbe::execute_incident);
    b.method("remove_incident", &IncidentProbe::remove_incident);
}

namespace {

template <typename T>
T* marker(Node* parent, const char* name, Vector2 pos) {
    auto* n = parent->create_child<T>(name);
    n->set_position(pos);
    return n;
}

}  // namespace

void ActivityWorld::SetUp() {
    SimWorld::SetUp();
    character_parent = marker<Node2D>(world, "character_parent", {});
    home_spawn = marker<Node2D>(world, "home_spawn_point", {0, 285});
    room_spawn = marker<Node2D>(world, "room_spawn_point", {120, 285});
    outside_parent = marker<Node2D>(world, "outside_scene_parent", {6000, 0});
    outside_spawn = marker<Node2D>(world, "outside_spawn_point", {6000, 0});
    // A scale other than 1 lets a test see that the player takes on the scale of this marker when
    // it becomes its child.
    outside_spawn->set_scale({1.2, 1.2});
    gs->character_parent = character_parent;
    gs->home_spawn_point = home_spawn;
    gs->room_spawn_point = room_spawn;
    gs->outside_scene_parent = outside_parent;
    gs->outside_spawn_point = outside_spawn;

    beds = world->create_child<BedProbe>("Decorate");
    bed = marker<Node2D>(world, "Bed", {-330, 200});
    beds->bed = bed;
    gs->decorate_manager = beds;
    incidents = world->create_child<IncidentProbe>("Incidents");
    gs->incident_system = incidents;

    player->reparent(character_parent, false);
    // Well to the left of the home marker at x = 0, so a return to the marker shows up as a change
    // of place.
    player->set_position({-500, 285});
    sprite = player->skin_2();
    wardrobe = SceneRegistry::instantiate(ChangeSkinPanel::SCENE);
    world->add_child(wardrobe);
    frames(1);
}

void ActivityWorld::enter(const String& name, const Dictionary& context) {
    PlayerStateMachine* sm = player->character_sm();
    // Going through idle first matters because a busy state such as work refuses most other
    // activities. A dead player refuses idle as well and stays dead.
    sm->change_state_with_context("idle", Dictionary());
    sm->change_state_with_context(name, context);
}

String ActivityWorld::current() const {
    State* s = player->character_sm()->get_current_state();
    return s ? s->get_name() : String();
}

String ActivityWorld::record(const String& cls, const String& rel, const Dictionary& fields) {
    return write_content_record(rel, cls, fields);
}

void ActivityWorld::frames(int n, double delta) {
    for (int i = 0; i < n; ++i) tree->step(delta);
}
