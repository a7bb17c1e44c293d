/*
 * Moves an NPC in straight lines to a stored target, lets it speak through the dialog manager, and
 * answers taps and lover actions by changing its state machine. The target setters only store
 * target_position; move_to_target_straight then takes one step per call, and
 * check_target_reached_straight tells when to stop. For a lover, unlock_actions adds a ring menu
 * whose entries name wait_for_kiss and wait_for_hookup, which set the NPC's state before they call
 * the player over. Partners are looked up at the time of use, and a missing one ends the action
 * quietly.
 */
#include "game/characters/non_player_character.h"

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "game/characters/hurt_box.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/player.h"
#include "game/houses/decorate_manager.h"
#include "game/interface/ring_menu.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/zoom_manager.h"
#include "game/simulation/utils/random_utils.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"

REGISTER_CLASS(NonPlayerCharacter);

// One script of eight lines, each starting with its speaker's tag; the two speakers take turns.
const char* const NonPlayerCharacter::GIBBERISH_CHAT =
    "npc_dc1: #%&@!...\n"
    "dialog_character1: ?!~*...\n"
    "npc_dc1: &*$#%@?...\n"
    "dialog_character1: !!@#...\n"
    "npc_dc1: ~%^&*!...\n"
    "dialog_character1: ?#$%&...\n"
    "npc_dc1: @!*~#...\n"
    "dialog_character1: &^%$!...";

namespace {

// Looked up on each use and not kept, so callers must expect null.
Node* dialog_manager() {
    GameSystem* gs = GameSystem::get();
    return gs ? gs->dialog_manager.get() : nullptr;
}

String random_line(const Dictionary& words, const char* list) {
    Array lines = words.get(list, Array()).as_array();
    // An empty or missing list gives an empty string, which say() turns into silence.
    return lines.empty() ? String() : RandomUtils::pick_one(lines).to_string();
}

}  // namespace

NPCStateMachine1* NonPlayerCharacter::npc_state_machine_1() const {
    return get_node_as<NPCStateMachine1>("npc_state_machine_1");
}
Node2D* NonPlayerCharacter::dialog_pos() const { return get_node_as<Node2D>("dialog_pos"); }
Node2D* NonPlayerCharacter::interact_parent() const { return get_node_as<Node2D>("interact_parent"); }
BaseButton* NonPlayerCharacter::interact_button() const {
    return get_node_as<BaseButton>("interact_parent/interact_button");
}
Node2D* NonPlayerCharacter::action_parent() const { return get_node_as<Node2D>("action_parent"); }

// ---- straight walking -----------------------------------------------------------------------

void NonPlayerCharacter::set_exit_target() {
    // Without an exit point the previous target stays in force.
    if (Node2D* exit = exit_point.get()) target_position = exit->get_global_position();
}

void NonPlayerCharacter::set_visit_target() {
    Node2D* visit = visit_point.get();
    if (!visit) return;
    // Each axis is drawn on its own, so visitors to one point spread over a rectangle and do not
    // all stand on the same spot.
    Vector2 offset(Random::randf_range(visit_offset_min.x, visit_offset_max.x),
                   Random::randf_range(visit_offset_min.y, visit_offset_max.y));
    target_position = visit->get_global_position() + offset;
}

void NonPlayerCharacter::set_target_pos_straight(Vector2 pos) { target_position = pos; }

void NonPlayerCharacter::walk_to_target_straight(double delta) { move_to_target_straight(delta, SPEED); }

void NonPlayerCharacter::move_to_target_straight(double delta, double speed) {
    // Only the direction is kept, so the pace does not depend on how far away the target is.
    Vector2 direction = (target_position - get_global_position()).normalized();
    flip_character(direction.x);
    velocity = direction * speed * speed_modifier * delta;
    move_and_slide(delta);
}

bool NonPlayerCharacter::check_target_reached_straight() const {
    // Steps are not shortened near the target, so the NPC would seldom land on it exactly; the
    // tolerance is what lets a walk end.
    return get_global_position().distance_to(target_position) < REACH_DISTANCE;
}

bool NonPlayerCharacter::is_rained_on() const {
    GameSystem* gs = GameSystem::get();
    auto* weather = gs ? object_cast<WeatherSystem>(gs->weather_system.get()) : nullptr;
    WeatherStateMachine* machine = weather ? weather->weather_state_machine.get() : nullptr;
    State* now = machine ? machine->get_current_state() : nullptr;
    // An NPC in a room stays dry whatever the weather, and a missing weather system counts as dry
    // too.
    if (!now || is_in_room) return false;
    return now->get_name() == "rainy" || now->get_name() == "stormy";
}

// Only the sign counts; with x = 0, a straight vertical walk, the call is face(false).
void NonPlayerCharacter::flip_character(double x) { face(x < 0); }

void NonPlayerCharacter::play_sfx(const String& sound, bool) {
    AudioStreamPlayer2D* player = audio_player();
    // The file is looked for before loading, so a sound that isn't shipped is skipped without a
    // load attempt.
    if (!player || sound.empty() || !FileAccess::exists(Paths::content_path(sound))) return;
    Ref<AudioStream> stream = ResourceLoader::load_as<AudioStream>(sound);
    if (stream.is_null()) return;
    // The NPC has a single player, so a new sound takes the place of the last one.
    player->set_stream(stream);
    player->play();
}

// ---- bubbles --------------------------------------------------------------------------------

void NonPlayerCharacter::say(const String& key) {
    Node* manager = dialog_manager();
    if (!manager || key.empty()) return;
    // The key is translated here, so callers pass keys and not finished text. The bubble is given
    // the dialog_pos node, not a fixed point.
    manager->call("npc_talk_string", Array{tr(key), Variant(static_cast<Object*>(dialog_pos())), dialog_character});
}

void NonPlayerCharacter::check_and_comment() {
    Player* player = Player::current();
    // A reputation equal to the limit still draws a comment; only one above it keeps the NPC
    // quiet.
    if (!player || npc_words.empty() || player->current_reputation() > BAD_COMMENT_REPUTATION) return;
    // The line is chosen now and spoken after the delay, so a change of npc_words in between has
    // no effect on it.
    start_task(this, comment_later(random_line(npc_words, "bad_comment")));
}

// The key is taken by value because the task outlives the call that started it; a reference to the
// caller's temporary would dangle after the wait.
Task NonPlayerCharacter::comment_later(String key) {
    co_await seconds(COMMENT_DELAY);
    say(key);
}

void NonPlayerCharacter::shopping_words() { say(random_line(npc_words, "shopping_words")); }

void NonPlayerCharacter::hp_chat() {
    // The script goes to the manager as it stands, without tr(), and through another method than
    // say() uses.
    if (Node* manager = dialog_manager())
        manager->call("npc_chat_with_player",
                      Array{String(GIBBERISH_CHAT), Variant(static_cast<Object*>(dialog_pos())), dialog_character});
}

// ---- the tap --------------------------------------------------------------------------------

void NonPlayerCharacter::npc_interact() {
    NPCStateMachine1* machine = npc_state_machine_1();
    State* now = machine ? machine->get_current_state() : nullptr;
    // Only states listed in greetable_state can be interrupted; in others the tap does nothing,
    // not even for the relationship.
    if (!now || !greetable_state.has(now->get_name())) return;
    if (dialog_manager()) {
        say(npc_greeting_words);
        // Without a dialog manager the NPC keeps its state, but the relationship step below still
        // runs.
        machine->change_state("npc_greeting");
    }
    Player* player = Player::current();
    NPCProgress* ledger = player ? player->npc_progress() : nullptr;
    // Greeting can only mend a bad relationship: each accepted tap asks for one point while the
    // value is below 0, so -3 needs three taps, and from 0 on taps add nothing.
    if (!npc_res.empty() && ledger && ledger->get_relationship(npc_res) < 0)
        ledger->add_relationship_progress(Dictionary{{npc_res, int64_t(1)}}, false, false);
}

// ---- lover actions --------------------------------------------------------------------------

void NonPlayerCharacter::unlock_actions() {
    // Hidden before the lover check, so the tap button goes away for every NPC and comes back only
    // with lock_actions.
    if (Node2D* tap = interact_parent()) tap->hide();
    GameSystem* gs = GameSystem::get();
    Node* infidelity = gs ? static_cast<Node*>(gs->infidelity_system.get()) : nullptr;
    if (!infidelity || !infidelity->has_method("get_player_lovers")) return;
    // The lovers are NPC paths, so npc_res must be the same path as in the pool's "loveable" list.
    if (!infidelity->call("get_player_lovers").as_array().has(npc_res)) return;
    // Each entry names a target object and the method to call on it; the kiss is offered to any
    // lover.
    Array actions{Dictionary{{"target_obj", Variant(static_cast<Object*>(this))},
                             {"target_action", "wait_for_kiss"},
                             {"action_text", "NPC_ACTION_KISS"}}};
    auto* decor = gs ? object_cast<DecorateManager>(gs->decorate_manager.get()) : nullptr;
    // The second action is offered only when a bed is found. That bed is remembered, as the later
    // call has to go to the same one and get_random_bed could pick another.
    if (GenericEntity* bed = decor ? decor->get_random_bed() : nullptr) {
        cached_bed_ = WeakRef<Node2D>(bed);
        actions.push_back(Dictionary{{"target_obj", Variant(static_cast<Object*>(this))},
                                     {"target_action", "wait_for_hookup"},
                                     {"action_text", "NPC_ACTION_MAKELOVE"}});
    }
    Node2D* parent = action_parent();
    // The ring is made only when there is a parent to own it, so none is left without an owner.
    auto* ring = parent ? object_cast<RingMenu>(SceneRegistry::instantiate(RingMenu::SCENE)) : nullptr;
    if (!ring) return;
    parent->add_child(ring);
    ring->register_ui(actions);
    // A weak reference, as the ring belongs to its parent and may be freed before lock_actions
    // runs.
    ring_menu_ = WeakRef<Node>(ring);
}

void NonPlayerCharacter::lock_actions() {
    if (Node2D* tap = interact_parent()) tap->show();
    // Works as well when no ring was made or it is already gone, so it can follow any
    // unlock_actions.
    if (Node* ring = ring_menu_.get()) ring->queue_free();
    ring_menu_ = WeakRef<Node>();
}

void NonPlayerCharacter::wait_for_kiss() {
    Player* player = Player::current();
    NPCStateMachine1* machine = npc_state_machine_1();
    // Both sides are checked before either is changed, so the NPC is not left waiting for a player
    // who was never called.
    if (!player || !machine) return;
    machine->change_state("npc_wf_kiss");
    player->come_and_kiss(this);
}

void NonPlayerCharacter::wait_for_hookup() {
    Player* player = Player::current();
    Node2D* bed = cached_bed_.get();
    NPCStateMachine1* machine = npc_state_machine_1();
    // The bed is held weakly and may have been removed since the menu opened; then nobody moves.
    if (!player || !bed || !machine) return;
    // The context gives the walking state its goal and the state that is to follow it, so the NPC
    // goes to the bed's position as it is now.
    machine->change_state_with_context(
        "npc_hp_walk", Dictionary{{"end_state", "npc_wf_hookup"}, {"end_pos", bed->get_global_position()}});
    player->come_and_hookup(this, bed);
}

void NonPlayerCharacter::do_hookup() {
    // Only the sprite is hidden. The node stays in the tree, so its state machine and signals are
    // still there; end_hookup has to follow, or the NPC remains invisible.
    if (SkeletonSprite* skin = skin_2()) skin->hide();
}

void NonPlayerCharacter::end_hookup() {
    if (SkeletonSprite* skin = skin_2()) skin->show();
}

// ---- lifecycle ------------------------------------------------------------------------------

void NonPlayerCharacter::_ready() {
    if (HurtBox* box = hurt_box()) {
        box->connect("hurt", Callable(this, "_on_hit_entered"));
        box->connect("hurt_exit", Callable(this, "_on_hit_exited"));
    }
    // The skin is changed before the state machine is given skin_2(); an empty name leaves the
    // skin as the scene has it.
    if (!npc_skin_name.empty()) change_skin(npc_skin_name);
    if (NPCStateMachine1* machine = npc_state_machine_1()) machine->char_init(this, skin_2());
    if (BaseButton* tap = interact_button()) tap->connect("pressed", Callable(this, "npc_interact"));
    start_task(this, follow_zoom_later());
}

Task NonPlayerCharacter::follow_zoom_later() {
    // The manager is looked up one frame after _ready and not during it, so the lookup does not
    // depend on which node became ready first.
    co_await next_frame();
    Callable zoom(this, "zoom_show");
    // The connection test keeps a repeated run for the same NPC from calling zoom_show twice per
    // signal.
    if (ZoomManager* z = ZoomManager::get(); z && !z->is_connected("show_room", zoom)) z->connect("show_room", zoom);
}

void NonPlayerCharacter::_exit_tree() {
    GameSystem* gs = GameSystem::get();
    Node* npc_system = gs ? gs->npc_system.get() : nullptr;
    // On leaving the tree the NPC offers itself back under its scene path, so the system can tell
    // which scene it came from. Without an NPC system it simply leaves.
    if (npc_system && npc_system->has_method("recycle_npc"))
        npc_system->call("recycle_npc", Array{get_scene_file_path(), Variant(static_cast<Object*>(this))});
}

void NonPlayerCharacter::bind_members(ClassBinder& b) {
    b.property("target_waypoint", &NonPlayerCharacter::target_waypoint);
    b.property("target_waypoint2", &NonPlayerCharacter::target_waypoint2);
    b.property("npc_skin_name", &NonPlayerCharacter::npc_skin_name);
    b.property("npc_walk_name", &NonPlayerCharacter::npc_walk_name);
    b.property("target_position", &NonPlayerCharacter::target_position, PROPERTY_NONE);
    b.property("dialog_character", &NonPlayerCharacter::dialog_character);
    b.property("npc_res", &NonPlayerCharacter::npc_res);
    b.property("npc_greeting_words", &NonPlayerCharacter::npc_greeting_words);
    b.property("visit_offset_min", &NonPlayerCharacter::visit_offset_min);
    b.property("visit_offset_max", &NonPlayerCharacter::visit_offset_max);
    b.property("npc_words", &NonPlayerCharacter::npc_words);
    b.property("is_ready_for_hookup", &NonPlayerCharacter::is_ready_for_hookup, PROPERTY_NONE);
    b.property("greetable_state", &NonPlayerCharacter::greetable_state);
    b.method("set_exit_target", &NonPlayerCharacter::set_exit_target);
    b.method("set_visit_target", &NonPlayerCharacter::set_visit_target);
    b.method("set_target_pos_straight", &NonPlayerCharacter::set_target_pos_straight);
    b.method("walk_to_target_straight", &NonPlayerCharacter::walk_to_target_straight);
    b.method("move_to_target_straight", &NonPlayerCharacter::move_to_target_straight);
    b.method("check_target_reached_straight", &NonPlayerCharacter::check_target_reached_straight);
    b.method("check_and_comment", &NonPlayerCharacter::check_and_comment);
    b.method("shopping_words", &NonPlayerCharacter::shopping_words);
    b.method("hp_chat", &NonPlayerCharacter::hp_chat);
    b.method("npc_interact", &NonPlayerCharacter::npc_interact);
    b.method("unlock_actions", &NonPlayerCharacter::unlock_actions);
    b.method("lock_actions", &NonPlayerCharacter::lock_actions);
    // unlock_actions writes this name and the next into the ring menu's entries as strings, so
    // renaming either means changing both places.
    b.method("wait_for_kiss", &NonPlayerCharacter::wait_for_kiss);
    b.method("wait_for_hookup", &NonPlayerCharacter::wait_for_hookup);
    b.method("do_hookup", &NonPlayerCharacter::do_hookup);
    b.method("end_hookup", &NonPlayerCharacter::end_hookup);
}
