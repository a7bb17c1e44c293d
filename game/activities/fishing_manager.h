// The fishing session of the fishing screen: started when the player begins to fish, settled and
// cleared when fishing ends. Found as the first member of the group "fishing_manager".
#pragma once

#include "engine/scene/node.h"
#include "game/activities/fishing/fish_data.h"

class SceneTree;

class FishingManager : public Node {
    OBJ_CLASS(FishingManager, Node)

public:
    enum FishingMode { AUTO = 0, MANUAL = 1 };
    static constexpr const char* GROUP = "fishing_manager";
    static constexpr const char* FISHING_MUSIC = "resource/sound/music/fishing.wav";
    // The node that holds the manager in the world: "FishingUI/FishingManager".
    static constexpr const char* UI_SCENE = "scene/fishing/fishing_ui";
    static constexpr const char* FISH_FOLDER = "resource/fishing/fish";
    // Seconds between casting (or the last catch) and the next bite of a manual session.
    static constexpr double BITE_MIN_WAIT = 3.0;
    static constexpr double BITE_MAX_WAIT = 6.0;

    FishingMode mode = MANUAL;
    // "idle" between casts; "" while no session runs.
    String session_state;
    bool is_initialized = false;
    // Fish caught by the automatic session: fish id -> count.
    Dictionary auto_catch;
    // The fish of this water (FishData records; each id is also an item id), read from
    // FISH_FOLDER when the manager starts.
    Array fish_database;

    // The first member of the group, else "FishingUI/FishingManager" of the current scene; null
    // when there is none.
    static FishingManager* find(SceneTree* tree);

    // Starts a session: idle, fishing music, then bites in the mode of GameSystem::fishing_mode.
    // Ignored while one runs.
    void initialize();
    // Settles a running automatic session, shows the main menu again, stops the music and
    // clears the session.
    void reset_session();
    // Extra attempts and the attempt weight shift (held to -1..1) from the current job's perks.
    int64_t bonus_attempts() const;
    double attempt_weight_shift(double base_shift) const;

    // The bar scene of a manual catch; empty: the attempt fails.
    String qte_scene = "scene/fishing/fishing_qte";
    // The hooked fish, and the interface container the bar is shown in (the main interface's
    // layer when unset).
    Ref<FishData> current_fish;
    WeakRef<Node> ui_container;
    WeakRef<Node> qte_bar;

    // The player answers a bite: the automatic mode succeeds after 1 to 2 s, the manual one
    // plays the quick-time bar; a landed fish goes to the inventory.
    void start_qte_game();
    void on_qte_result(bool landed);
    // A fish of the water, drawn by rarity (common ones most often); null for an empty water.
    Ref<FishData> draw_fish() const;
    // The session's next bite: after a short wait a fish is hooked and start_qte_game runs.
    void schedule_bite();
    void on_bite(int64_t session);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void settle_auto_catch();
    void free_qte_bar();
    void load_fish_database();
    // Counts sessions, so that a bite timer of an ended session does nothing.
    int64_t session_serial_ = 0;
};
