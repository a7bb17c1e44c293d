// The automatic session's show: the body casts, waits, has a fish on (the float bobs) and reels
// in, one cycle every 11.5 s until stopped. A child of the fishing manager, which sets the body
// (answers play_animation) and the float (answers _begin_move and _stop_move).
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class Timer;

class FishingAnimationController : public Node {
    OBJ_CLASS(FishingAnimationController, Node)

public:
    static constexpr double ANIMATION_INTERVAL = 11.5;
    static constexpr double CAST_PAUSE = 1.5, WAIT_PAUSE = 4.0, BITE_PAUSE = 4.0, REEL_PAUSE = 1.0;

    bool is_playing = false;
    WeakRef<Node> player;
    WeakRef<Node> catch_point;

    // Starts the loop with one cycle at once; nothing while playing.
    void start_animation();
    // Ends the loop: a running cycle ends at its next check with the body on "Fishing".
    void stop_animation();

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task cycle();
    // False (and the body back on "Fishing") once the loop was stopped.
    bool still_playing(bool loop);
    void play(const String& name, bool loop);
    Timer* timer_ = nullptr;
};
