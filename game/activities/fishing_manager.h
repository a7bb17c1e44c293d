// The fishing session of the fishing screen: started when the player begins to fish, settled and
// cleared when fishing ends. Found as the first member of the group "fishing_manager".
#pragma once

#include "engine/scene/node.h"

class SceneTree;

class FishingManager : public Node {
    OBJ_CLASS(FishingManager, Node)

public:
    enum FishingMode { AUTO = 0, MANUAL = 1 };
    static constexpr const char* GROUP = "fishing_manager";
    static constexpr const char* FISHING_MUSIC = "resource/sound/music/fishing.wav";

    FishingMode mode = MANUAL;
    // "idle" between casts; "" while no session runs.
    String session_state;
    bool is_initialized = false;
    // Fish caught by the automatic session: fish id -> count.
    Dictionary auto_catch;

    // The first member of the group, else "FishingUI/FishingManager" of the current scene; null
    // when there is none.
    static FishingManager* find(SceneTree* tree);

    // Starts a session: idle, manual, fishing music. Ignored while one runs.
    void initialize();
    // Settles a running automatic session, shows the main menu again, stops the music and
    // clears the session.
    void reset_session();
    // Extra attempts and the attempt weight shift (held to -1..1) from the current job's perks.
    int64_t bonus_attempts() const;
    double attempt_weight_shift(double base_shift) const;

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void settle_auto_catch();
};
