// Timed gift events: at fixed game hours, counted from the start of the clock, a panel offers
// the player a random handful of items, of which the player keeps a few. The events come one
// after another in table order; the queue shrinks from the front as they are accepted and is
// saved with the game. A node of the world scene, registered as GameSystem.time_event_system.
//
// An event that cannot be offered (its record is missing or holds no pick group) is skipped with
// a warning when it comes up, so it does not hold back every later event. Panels open where the
// message boxes open.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class TimeEventData;

class TimeEventSystem : public Node {
    OBJ_CLASS(TimeEventSystem, Node)

public:
    static constexpr const char* SCENE = "scene/time_event/time_event_system";
    static constexpr const char* DEFAULT_INDEX = "resource/time_event/time_event_progress.json";
    static constexpr const char* QUEUE_KEY = "time_event_queue";

    TimeEventSystem();

    // The index file that fills an empty progress on first use.
    String cp_res = DEFAULT_INDEX;
    // {"time_event_queue": record paths in firing order}; saved.
    Dictionary time_event_progress;
    // Record path -> true for each event whose panel was opened in this run; not saved.
    Dictionary event_state;
    // Time units per game hour, taken from game logic.
    double event_time_scale = 15.0;

    // Follows the clock: opens the head of the queue once its hour has passed.
    void on_game_time_changed(double t);
    // Removes the head of the queue.
    void on_event_accepted();
    // {"self": its path, "time_event_progress": the progress}.
    Dictionary get_save_data() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_clock();
    Array queue();
    // Opens one panel per pick group; false when nothing could be offered.
    bool open_offer(const Ref<TimeEventData>& event);
    void on_panel_accepted();

    int open_panels_ = 0;  // panels of the head event not yet accepted
};
