/*
 * Builds a new headless game world for each test and tears it down again, with helpers that make
 * event records and read back message boxes, printed lines and queued events. Set-up goes from the
 * outside in: content root and print sink, then the tree and its singletons, then the world with
 * its box parent, the stopped game logic and the player. Tear-down deletes the tree before it
 * takes away the sink and the content root, so both still hold while nodes are destroyed.
 */
#include "game_logic_world.h"

#include "tests/game/content_files.h"
#include "tests/game/stopped_clock.h"

REGISTER_CLASS(FakeItemManager);
REGISTER_CLASS(PromptProbe);
REGISTER_CLASS(StepProbeState);

namespace {
// Grows across all tests of the process and is never reset, so no record reuses a path that an
// earlier test wrote.
int g_record_counter = 0;
}

void SimWorld::SetUp() {
    previous_root = Paths::content_root();
    Paths::set_content_root(String(LIFESIM_BINARY_DIR) + "/test-content-gamelogic");
    sink = add_print_sink([this](PrintChannel, const String& t) { lines.push_back(t); });
    // A static list that outlives each test, so leftovers have to go here.
    PromptProbe::shown.clear();
    SceneRegistry::register_scene(Player::HUD_PROMPT_SCENE, [] { return static_cast<Node*>(new PromptProbe()); });

    tree = new SceneTree();
    items = new FakeItemManager();
    tree->add_autoload("ItemManager", items);  // before the real one would be made
    register_simulation_autoloads(tree);
    gs = GameSystem::get();

    world = new Node();
    world->set_name("World");
    tree->get_root()->add_child(world);
    tree->set_current_scene(world);
    box_parent = new Node();
    box_parent->set_name("Boxes");
    world->add_child(box_parent);
    MenuManager::get()->onetime_confirm_panel_parent = box_parent;

    logic = stopped_game_logic();
    world->add_child(logic);

    player = Player::create();
    world->add_child(player);
}

void SimWorld::TearDown() {
    GameLogic::random_range = nullptr;
    delete tree;
    remove_print_sink(sink);
    Paths::set_content_root(previous_root);
}

String SimWorld::write_record(const String& cls, const Dictionary& fields) {
    String path = "resource/test/r" + std::to_string(++g_record_counter);
    Dictionary data = fields.duplicate();
    data["type"] = cls;
    EXPECT_TRUE(write_content_file(path + ".json", JSON::stringify(data)));
    return path;
}

String SimWorld::event_record(const String& name, const String& hours, const Dictionary& extra) {
    Dictionary f{{"event_name", name}, {"event_time", hours}};
    f.merge(extra, true);
    return write_record("EventData", f);
}

Ref<EventData> SimWorld::event(const String& name, const String& hours, const Dictionary& extra) {
    Dictionary f{{"event_name", name}, {"event_time", hours}};
    f.merge(extra, true);
    return EventData::create_from_data(f);
}

std::vector<ConfirmPanel*> SimWorld::boxes() const {
    std::vector<ConfirmPanel*> out;
    // A box already queued for deletion is still a child, so it has to be skipped.
    for (Node* c : box_parent->get_children())
        if (auto* p = dynamic_cast<ConfirmPanel*>(c); p && !p->is_queued_for_deletion()) out.push_back(p);
    return out;
}

int SimWorld::count_lines(const String& prefix) const {
    int n = 0;
    // Counts a match anywhere in the line, not just at its start.
    for (const String& l : lines)
        if (l.find(prefix) != String::npos) ++n;
    return n;
}

std::vector<String> SimWorld::queue_names() const {
    std::vector<String> out;
    for (const auto& e : logic->event_queue) out.push_back(e->event_name);
    return out;
}

void SimWorld::set_state(const String& name) {
    PlayerStateMachine* sm = player->character_sm();
    // An empty context keeps flags of an earlier state from reaching the next one.
    sm->state_context = Dictionary();
    // Straight into the state, as a loaded save would put the player there.
    sm->change_state("idle");
    if (name != "idle") {
        State* s = sm->get_state(name);
        ASSERT_NE(s, nullptr) << name;
        sm->change_state(name);
    }
}
