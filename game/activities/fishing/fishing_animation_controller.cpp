/*
 * Repeats a scripted fishing show for as long as is_playing is set. A repeating timer launches one
 * coroutine per round, and the coroutine steps through the animations with pauses between them.
 * Stopping does not cancel the coroutine: it clears the shared flag, which the coroutine tests
 * after each animation it sets. The body and the float are held weakly and called by method name,
 * so either may be absent.
 */
#include "game/activities/fishing/fishing_animation_controller.h"

#include "engine/scene/timer.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(FishingAnimationController);

void FishingAnimationController::_ready() {
    timer_ = new Timer();
    timer_->set_name("AnimationTimer");
    // The pauses of one cycle add up to 1.5 + 4 + 4 + 1 = 10.5 s, so a round ends about a second
    // before the next timeout. Longer pauses need a longer interval, or rounds would overlap.
    timer_->set_wait_time(ANIMATION_INTERVAL);
    add_child(timer_);
    timer_->connect("timeout", Callable([this](const Array&) {
                        if (is_playing) start_task(this, cycle());
                    }, this));
}

void FishingAnimationController::start_animation() {
    if (is_playing) return;
    is_playing = true;
    // The timer first fires after a full interval, so the opening round is started by hand.
    start_task(this, cycle());
    if (timer_) timer_->start();
}

void FishingAnimationController::stop_animation() {
    if (!is_playing) return;
    is_playing = false;
    if (timer_) timer_->stop();
}

// The three arguments match FishingPlayer::play_animation: name, loop and track 0.
void FishingAnimationController::play(const String& name, bool loop) {
    if (Node* body = player.get(); body && body->has_method("play_animation"))
        body->call("play_animation", Array{name, loop, int64_t(0)});
}

// A stop is noticed when the current pause runs out. Stopped 1 s into a round, the cycle wakes at
// 1.5 s, fails this check and leaves the body on "Fishing".
bool FishingAnimationController::still_playing(bool loop) {
    if (is_playing) return true;
    play("Fishing", loop);
    return false;
}

Task FishingAnimationController::cycle() {
    // Outside the world the pauses are skipped.
    auto pause = [this](double sec) { return seconds(is_inside_tree() ? sec : 0.0); };
    Logger::debug("[FishingAnimationController] 抛竿");
    play("Fishing_start", true);
    if (!still_playing(true)) co_return;
    co_await pause(CAST_PAUSE);
    Logger::debug("[FishingAnimationController] 等待");
    play("Fishing", true);
    if (!still_playing(true)) co_return;
    co_await pause(WAIT_PAUSE);
    Logger::debug("[FishingAnimationController] 咬钩");
    if (Node* point = catch_point.get(); point && point->has_method("_begin_move"))
        point->call("_begin_move", Array{30.0, 7.0});
    play("Fishing_Continuous", true);
    if (!still_playing(true)) co_return;
    co_await pause(BITE_PAUSE);
    Logger::debug("[FishingAnimationController] 收杆");
    if (Node* point = catch_point.get(); point && point->has_method("_stop_move")) point->call("_stop_move");
    play("Fishing_End", false);
    if (!still_playing(false)) co_return;
    co_await pause(REEL_PAUSE);
}

void FishingAnimationController::bind_members(ClassBinder& b) {
    b.property("is_playing", &FishingAnimationController::is_playing, PROPERTY_NONE);
    b.method("start_animation", &FishingAnimationController::start_animation);
    b.method("stop_animation", &FishingAnimationController::stop_animation);
}
