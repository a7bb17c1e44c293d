// Starts one fishing session each time the fishing scene becomes active (the player enters the
// fishing state) and stops it when the scene becomes inactive. A stop that resets the trigger
// (a failed manual attempt) lets it start a new session at the next physics step.
#pragma once

#include "engine/scene/node.h"

class FishingController : public Node {
    OBJ_CLASS(FishingController, Node)

public:
    // Treat the scene as always active, fishing in debug_fishing_mode.
    bool debug_mode = false;
    int64_t debug_fishing_mode = 1;  // FishingManager::MANUAL
    bool is_fishing = false;
    // A start was already requested during this activation.
    bool start_trigger = false;

    // Announces fishing_started(mode) unless already fishing.
    void start_fishing(int64_t mode);
    // Announces fishing_stopped; with reset_trigger a new session may start while active.
    void stop_fishing(bool reset_trigger = false);

    void _physics_process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    bool scene_active() const;
};
