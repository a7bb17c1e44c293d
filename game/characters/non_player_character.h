// A townsperson's body: walks straight to a visited piece or a street end, says one-line bubbles,
// greets the player when tapped and, at a house party, offers a lover's actions. Its state
// machine "npc_state_machine_1" (an NPCStateMachine1) holds its behaviours; outside parts switch
// it by state name. A visitor leaving the tree hands its scene back to the NPC system.
//
// Parts made by the body's scene: those of YPC1, "npc_state_machine_1", "dialog_pos",
// "interact_parent" holding the tap button "interact_button", and "action_parent".
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "game/characters/ypc1.h"

class BaseButton;
class Node2D;
class NPCStateMachine1;

class NonPlayerCharacter : public YPC1 {
    OBJ_CLASS(NonPlayerCharacter, YPC1)

public:
    static constexpr const char* DEFAULT_DIALOG_CHARACTER = "scene/NPC/npc_dc1";
    static constexpr double RUN_SPEED = 12000.0;
    // Closer than this to target_position counts as arrived.
    static constexpr double REACH_DISTANCE = 4.0;
    static constexpr double COMMENT_DELAY = 1.0;            // seconds
    static constexpr double BAD_COMMENT_REPUTATION = 25.0;  // at or below, a visitor complains
    // Talk without words: eight lines alternating between the NPC and the player.
    static const char* const GIBBERISH_CHAT;

    Array target_waypoint, target_waypoint2;  // scene points (kept, not read)
    String npc_skin_name;                     // applied when the body starts
    String npc_walk_name;                     // kept, not read
    Vector2 target_position;                  // target of straight walking
    WeakRef<Node2D> exit_point, visit_point;  // empty for NPCs not spawned as visitors
    String dialog_character = DEFAULT_DIALOG_CHARACTER;
    // NPC path of this body's record; empty for bodies without one.
    String npc_res;
    // Translation key or text of the greeting bubble.
    String npc_greeting_words = "Hi";
    Vector2 visit_offset_min{-10, 9}, visit_offset_max{10, 10};
    // {"bad_comment": [keys], "shopping_words": [keys]}.
    Dictionary npc_words;
    bool is_ready_for_hookup = false;
    // The states in which a tap greets.
    Array greetable_state = Array{"npc_idle", "npc_go_shopping", "npc_shopping", "npc_leaving"};

    NPCStateMachine1* npc_state_machine_1() const;
    Node2D* dialog_pos() const;
    Node2D* interact_parent() const;
    BaseButton* interact_button() const;
    Node2D* action_parent() const;

    // Straight walking: targets, one physics step, arrival.
    void set_exit_target();
    void set_visit_target();
    void set_target_pos_straight(Vector2 pos);
    void walk_to_target_straight(double delta);
    void move_to_target_straight(double delta, double speed);
    bool check_target_reached_straight() const;
    // It rains (or storms) and the body stands outside; dry without a weather service.
    bool is_rained_on() const;

    // x < 0 mirrors the skin, else it shows unmirrored.
    void flip_character(double x) override;
    // Plays a sound file on the body's own positional player; a missing file plays nothing.
    void play_sfx(const String& sound, bool global = false) override;

    // Bubbles: a bad comment when reputation is low, a shopping line, the gibberish chat.
    void check_and_comment();
    void shopping_words();
    void hp_chat();
    // Says a line (a translation key) over the body; nothing without a dialogue manager.
    void say(const String& key);

    // The tap: greets in a greetable state and counts a never-met NPC as met.
    virtual void npc_interact();

    // House-party lover actions.
    void unlock_actions();
    void lock_actions();
    void wait_for_kiss();
    void wait_for_hookup();
    void do_hookup();
    void end_hookup();

    void _ready() override;
    void _exit_tree() override;
    static void bind_members(ClassBinder& b);

private:
    Task follow_zoom_later();
    Task comment_later(String key);

    WeakRef<Node> ring_menu_;
    WeakRef<Node2D> cached_bed_;
};
