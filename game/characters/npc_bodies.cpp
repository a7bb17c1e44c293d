// The NPC body scenes: the two visitor templates the NPC generator bakes NPC bodies from, the
// waybill seller and the thief. Each body holds every state the rules ask for by name.
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/texture_button.h"
#include "game/characters/hurt_box.h"
#include "game/characters/npc_body_parts.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/npc_states/npc_date.h"
#include "game/characters/npc_states/npc_go_shopping.h"
#include "game/characters/npc_states/npc_greeting.h"
#include "game/characters/npc_states/npc_hookup_state.h"
#include "game/characters/npc_states/npc_hp_chat.h"
#include "game/characters/npc_states/npc_hp_idle.h"
#include "game/characters/npc_states/npc_hp_walk.h"
#include "game/characters/npc_states/npc_idle.h"
#include "game/characters/npc_states/npc_kiss.h"
#include "game/characters/npc_states/npc_leaving.h"
#include "game/characters/npc_states/npc_shopping.h"
#include "game/characters/npc_states/npc_sneaking.h"
#include "game/characters/npc_states/npc_stealing.h"
#include "game/characters/npc_states/npc_wf_hookup.h"
#include "game/characters/npc_states/thief_defeated.h"
#include "game/characters/npc_states/thief_leaving.h"
#include "game/characters/npc_states/thief_state1.h"
#include "game/characters/npc_thief.h"
#include "game/characters/npc_waybill_seller.h"
#include "game/characters/sub_state1.h"
#include "game/characters/sub_state_machine1.h"

namespace {

constexpr const char* GREETING_SOUND = "resource/sound/npc/greeting.wav";
// The figure stands about 110 px tall with its origin between the feet.
const Vector2 TAP_SIZE(64, 124);

}  // namespace

// build_parts() runs before hurt_box() and navigation_agent() are used, so keep it ahead of them.
// The machine comes back without states or a start state: the caller adds the states, then calls
// set_initial_npc_state().
NPCStateMachine1* add_npc_body_parts(NonPlayerCharacter* npc, const String& name) {
    npc->set_name(name);
    npc->build_parts();
    // The body and its hurt box each get their own shape object, so resizing one leaves the other
    // as it is.
    npc->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(Vector2(24, 12)))));
    npc->hurt_box()->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(Vector2(24, 12)))));
    npc->navigation_agent()->navigation_layers = 1;
    npc->create_child<Node2D>("dialog_pos")->set_position({0, -120});
    auto* tap_parent = npc->create_child<Node2D>("interact_parent");
    auto* tap = tap_parent->create_child<TextureButton>("interact_button");
    // The button gets no texture here, so its tap area has to come from set_size() below.
    tap->ignore_texture_size = true;
    // The position is the button's top left corner: x runs from -32 to 32 and y from -118 to 6.
    // The area is thus centred on the figure, reaching 8 px above a 110 px head and 6 px below the
    // feet.
    tap->set_position({-TAP_SIZE.x / 2, -TAP_SIZE.y + 6});
    tap->set_size(TAP_SIZE);
    npc->create_child<Node2D>("action_parent")->set_position({0, -150});
    return npc->create_child<NPCStateMachine1>("npc_state_machine_1");
}

// The state is looked up by name among the machine's children, so it must be added before this
// call. The machine keeps only a weak reference to it; the state itself lives as a child node.
void set_initial_npc_state(StateMachine* machine, const char* name) {
    machine->initial_state = WeakRef<State>(object_cast<State>(machine->find_child(name, false)));
}

namespace {

// A visitor's states: visit, greet, date, party, lover actions, travel.
void add_visitor_states(NPCStateMachine1* m) {
    add_npc_state<NPCIdle>(m, "npc_idle", "idle", 3.0);
    // The walks last longer than the way along the street (about 12 s end to end).
    add_npc_state<NPCGoShopping>(m, "npc_go_shopping", "walk", 20.0, "npc_shopping");
    // The shopping trip is chained through the next-state names: npc_go_shopping, npc_shopping,
    // npc_leaving. The last one names no next state, so the chain ends there.
    add_npc_state<NPCShopping>(m, "npc_shopping", "idle", 4.0, "npc_leaving");
    add_npc_state<NPCLeaving>(m, "npc_leaving", "walk", 25.0);
    // add_npc_state() returns the state in its own type, which lets the sound be set on the same
    // line. After 2 seconds the greeting hands back to npc_idle.
    add_npc_state<NPCGreeting>(m, "npc_greeting", "idle", 2.0, "npc_idle")->npc_greeting_sound = GREETING_SOUND;
    // With duration and next state left out, the defaults apply: 1.0 second and an empty next
    // state. The same holds for npc_travel and npc_over below.
    add_npc_state<NPCDate>(m, "npc_date", "idle")->date_ani_list = Array{"idle", "work"};
    add_npc_state<NPCHPIdle>(m, "npc_hp_idle", "idle", 6.0);
    add_npc_state<NPCHPChat>(m, "npc_hp_chat", "idle", 6.0);
    add_npc_state<NPCHPWalk>(m, "npc_hp_walk", "walk", 8.0);
    // Waiting leads on to npc_hookup and from there to npc_hp_idle. The kiss differs: npc_wf_kiss
    // names npc_hp_idle as its next state, and no state in this list names npc_kiss, so that one
    // has to be entered by name.
    add_npc_state<NPCWfHookup>(m, "npc_wf_hookup", "idle", 30.0, "npc_hookup");
    add_npc_state<NPCHookupState>(m, "npc_hookup", "idle", 5.0, "npc_hp_idle");
    add_npc_state<NPCState1>(m, "npc_wf_kiss", "idle", 10.0, "npc_hp_idle");
    add_npc_state<NPCKiss>(m, "npc_kiss", "idle", 3.0, "npc_hp_idle");
    add_npc_state<NPCState1>(m, "npc_travel", "idle");
    add_npc_state<NPCState1>(m, "npc_over", "idle");
    // These names must match states added above, so rename a party state in both places.
    m->npc_hp_actions = Array{"npc_hp_idle", "npc_hp_chat", "npc_hp_walk"};
    set_initial_npc_state(m, "npc_idle");
}

// Builds the translation keys of one word set, three per kind. For set "A" the bad comments are
// NPC_WORDS_A_BAD_1 to NPC_WORDS_A_BAD_3 and the shopping lines NPC_WORDS_A_SHOP_1 to
// NPC_WORDS_A_SHOP_3.
Dictionary words(const char* set) {
    auto keys = [set](const char* kind) {
        Array a;
        for (int i = 1; i <= 3; ++i) a.push_back(String("NPC_WORDS_") + set + "_" + kind + "_" + std::to_string(i));
        return a;
    };
    return Dictionary{{"bad_comment", keys("BAD")}, {"shopping_words", keys("SHOP")}};
}

// The visitor templates share all their states and differ only in the arguments. The states must
// be added before shopping_chance is set, because npc_idle is fetched by name and used at once as
// an NPCIdle.
Node* make_visitor_template(const char* name, const char* word_set, const char* skin, double shopping_chance) {
    auto* npc = new NonPlayerCharacter();
    NPCStateMachine1* m = add_npc_body_parts(npc, name);
    add_visitor_states(m);
    object_cast<NPCIdle>(m->find_child("npc_idle", false))->shopping_chance = shopping_chance;
    npc->npc_skin_name = skin;
    npc->npc_words = words(word_set);
    npc->npc_greeting_words = "NPC_GREETING_HI";
    // The visited piece's picture is centred on its position: stand at its foot, beside it.
    npc->visit_offset_min = {-70, 58};
    npc->visit_offset_max = {-40, 62};
    return npc;
}

// The seller only stands and greets: the greeting returns to npc_idle after 2 seconds, and there
// are no walking or shopping states to switch to.
Node* make_waybill_seller() {
    auto* seller = new NPCWaybillSeller();
    NPCStateMachine1* m = add_npc_body_parts(seller, "npc_fa");
    add_npc_state<NPCState1>(m, "npc_idle", "idle");
    add_npc_state<NPCGreeting>(m, "npc_greeting", "idle", 2.0, "npc_idle")->npc_greeting_sound = GREETING_SOUND;
    set_initial_npc_state(m, "npc_idle");
    seller->npc_skin_name = "Man3";
    return seller;
}

// Builds a body with two machines: the main one for what the thief does, and a sub-machine for the
// overlay shown while it steals. Stealing lasts 4 seconds and then names npc_sneaking as the next
// state.
Node* make_thief() {
    auto* thief = new NPCThief();
    NPCStateMachine1* m = add_npc_body_parts(thief, "npc_thief");
    add_npc_state<NPCSneaking>(m, "npc_sneaking", "walk", 8.0);
    add_npc_state<ThiefState1>(m, "npc_peeking", "idle", 3.0);
    // No own animation: the sub-machine's overlay shows while it steals.
    add_npc_state<NPCStealing>(m, "npc_stealing", "", 4.0, "npc_sneaking");
    add_npc_state<ThiefDefeated>(m, "thief_defeated", "idle");
    // The name is the same as the visitors' leaving state, so code that switches by name reaches
    // both, although the type and the animation differ here.
    add_npc_state<ThiefLeaving>(m, "npc_leaving", "Run");
    // Being defeated and leaving are kept out of this list; the names in it must match the states
    // above.
    m->thief_actions = Array{"npc_sneaking", "npc_peeking", "npc_stealing"};
    set_initial_npc_state(m, "npc_sneaking");
    auto* sub = thief->create_child<SubStateMachine1>("sub_statemachine");
    // The sub-machine starts with the overlay off. Both sub-state names come from NPCStealing, so
    // they stay in step with the state that uses them.
    auto* idle = sub->create_child<SubState1>(NPCStealing::OVERLAY_OFF);
    sub->create_child<SubState1>(NPCStealing::OVERLAY)->animation_name = "work";
    sub->initial_state = WeakRef<State>(idle);
    thief->npc_skin_name = "Man3";
    // The default list contains npc_leaving, a state the thief has too. Emptying the list keeps a
    // tap from greeting the thief in any state.
    thief->greetable_state = Array();
    return thief;
}

// The lambda runs during static initialisation, and the bool exists only to trigger it. Each
// factory builds a new body on every call; the visitor ones are wrapped in lambdas to supply their
// arguments.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene("scene/NPC/npc_template_a",
                                  [] { return make_visitor_template("npc_template_a", "A", "Man1", 0.6); });
    SceneRegistry::register_scene("scene/NPC/npc_template_b",
                                  [] { return make_visitor_template("npc_template_b", "B", "Woman1", 0.4); });
    SceneRegistry::register_scene(NPCWaybillSeller::SCENE, make_waybill_seller);
    SceneRegistry::register_scene(NPCThief::SCENE, make_thief);
    return true;
}();

}  // namespace
