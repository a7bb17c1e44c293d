/*
 * Turns the state of the fishing scene into start and stop signals. Each physics step compares
 * that state with two flags: is_fishing says a session runs, and start_trigger says this
 * activation has already had its start. Keeping them apart lets a session end while the scene
 * stays active without a new one beginning at once.
 */
#include "game/activities/fishing/fishing_controller.h"

#include "engine/core/message_queue.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(FishingController);

bool FishingController::scene_active() const {
    GameSystem* gs = GameSystem::get();
    return debug_mode || (gs && gs->fishing_tscn_is_active);
}

void FishingController::_physics_process(double) {
    if (!scene_active()) {
        // A running session is stopped, which also clears the trigger. One that ended earlier
        // without a reset needs just the trigger cleared, so the next activation can start again.
        if (is_fishing)
            stop_fishing(true);
        else
            start_trigger = false;
        return;
    }
    if (start_trigger) return;
    // Set before the deferred call runs, so later steps do not queue a second start. The mode is
    // read when the call runs, not here.
    start_trigger = true;
    MessageQueue::push(Callable([this](const Array&) {
        GameSystem* gs = GameSystem::get();
        start_fishing(debug_mode ? debug_fishing_mode : (gs ? gs->fishing_mode : debug_fishing_mode));
    }, this));
}

void FishingController::start_fishing(int64_t mode) {
    if (is_fishing) return;
    is_fishing = true;
    Logger::debug("[FishingController] 开始钓鱼 - 模式: %d", mode);
    emit("fishing_started", mode);
}

void FishingController::stop_fishing(bool reset_trigger) {
    emit_signal("fishing_stopped");
    is_fishing = false;
    if (reset_trigger) start_trigger = false;
    Logger::debug("[FishingController] 停止钓鱼%s", reset_trigger ? "（可重新开始）" : "");
}

void FishingController::bind_members(ClassBinder& b) {
    b.property("debug_mode", &FishingController::debug_mode);
    b.property("debug_fishing_mode", &FishingController::debug_fishing_mode);
    b.property("is_fishing", &FishingController::is_fishing, PROPERTY_NONE);
    b.method("start_fishing", &FishingController::start_fishing);
    b.method("stop_fishing", &FishingController::stop_fishing);
    b.signal("fishing_started");
    b.signal("fishing_stopped");
}
