// The test world of the activity states: the game-logic world with the world's markers and
// parents, a bed through a stand-in decoration manager, a stand-in incident system, the player
// drawn by a figure, and the wardrobe panel.
#pragma once

#include "engine/runtime/skeleton_sprite.h"

#include "tests/game/simulation/game_logic_world.h"

// Beds and their sleeping picture, as the decoration manager offers them.
class BedProbe : public Node {
    OBJ_CLASS(BedProbe, Node)

public:
    WeakRef<Node> bed;
    std::vector<bool> sleeping;
    Object* get_random_bed() { return bed.get(); }
    Object* select_bed_for_sleep() { return bed.get(); }
    void set_bed_sleeping(bool on) { sleeping.push_back(on); }
    static void bind_members(ClassBinder& b);
};

// Records the child incidents started and removed.
class IncidentProbe : public Node {
    OBJ_CLASS(IncidentProbe, Node)

public:
    std::vector<String> calls;
    void execute_incident(const String& path) { calls.push_back("execute " + path); }
    void remove_incident(const String& path) { calls.push_back("remove " + path); }
    static void bind_members(ClassBinder& b);
};

// Records the emotes pushed.
class EmoteProbe : public Node {
    OBJ_CLASS(EmoteProbe, Node)

public:
    std::vector<String> pushed;
    void push_emo_state(const String& name) { pushed.push_back(name); }
    static void bind_members(ClassBinder& b);
};

class ActivityWorld : public SimWorld {
protected:
    void SetUp() override;

    // Enters a state from idle with the context, as an event's end state does.
    void enter(const String& state, const Dictionary& context = Dictionary());
    String current() const;
    template <typename T>
    T* state(const String& name) const {
        return dynamic_cast<T*>(player->character_sm()->get_state(name));
    }
    // A record file with its record type.
    String record(const String& cls, const String& rel, const Dictionary& fields);
    // Runs frames of the tree.
    void frames(int n, double delta = 1.0 / 60.0);

    Node2D* character_parent = nullptr;
    Node2D* home_spawn = nullptr;
    Node2D* outside_spawn = nullptr;
    Node2D* outside_parent = nullptr;
    Node2D* room_spawn = nullptr;
    BedProbe* beds = nullptr;
    Node2D* bed = nullptr;
    IncidentProbe* incidents = nullptr;
    SkeletonSprite* sprite = nullptr;
    Node* wardrobe = nullptr;
};
