// The game clock and the event queue: each tick advances the clock, lets the periodic timers
// count, runs the events that fell due and lets the player's needs change. Every activity is an
// event that is completed with a context, timed, queued, executed when due, and followed by one
// of its weighted child events.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/node.h"
#include "game/simulation/event_data.h"
#include "game/simulation/time_units.h"

class Timer;
class UpdateTimeData;
class ShopLoader;
class Player;

class GameLogic : public Node {
    OBJ_CLASS(GameLogic, Node)

public:
    // Event result codes.
    enum EventResult { EVENT_QUEUED = 0, EVENT_PREREQUISITE_FAILED = 1, EVENT_PLAYER_BUSY = 2 };

    GameLogic();
    ~GameLogic() override;

    WeakRef<Timer> game_timer;  // the child "GameTimer"
    std::vector<Ref<EventData>> event_queue;
    double fix_update_time = 3600.0;
    double max_update_time = 864000.0;
    bool auto_start = true;
    double event_time_scale = TIME_UNITS_PER_HOUR;
    Dictionary update_time_dict;  // node name -> UpdateTimeData
    Ref<ShopLoader> shop_loader;

    // Events executed since the node was made (the benchmarks report it).
    uint64_t events_executed = 0;
    // The draws of child picking (a uniform real from a to b); tests may replace it.
    static inline double (*random_range)(double, double) = nullptr;

    double get_last_update_time() const { return last_update_time_; }
    // Every assignment announces on_game_time_changed.
    void set_last_update_time(double t);
    UpdateTimeData* get_timer(const String& name) const;

    // One tick of the game timer: its period is the tick's length.
    void on_game_timer_timeout();
    // One tick of d time units.
    void advance(double d);
    // A due pass at time `at` (the clock when not above 0); forced passes run everything queued.
    void execute_events(double at = -1.0, bool force = false);
    void execute_events_now();

    int64_t button_add_event(const Ref<EventData>& event, const Dictionary& context = Dictionary(), double time = -1.0);
    int64_t add_event_to_list(const Ref<EventData>& event, const Dictionary& context = Dictionary(),
                              double time = -1.0);
    void execute_with_context(const Ref<EventData>& event, const Dictionary& context);
    void execute(const Ref<EventData>& event);
    void clear_events();
    double get_current_event_time() const;
    void merge_context_to_current_events(const Dictionary& addition);
    void start_update();
    void stop_update();
    bool is_restoring_save_time() const { return restoring_; }

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    // Index of the weight the draw f lands on (f < weight, else f -= weight), or -1.
    static int pick_index(const std::vector<double>& weights, double f);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // A child record and its weight; the record is held by the child lists while it is picked.
    struct Candidate {
        EventData* event;
        double weight;
    };

    // Whether ctx holds every player value merge_player_context adds.
    bool holds_player_context(const Dictionary& ctx) const;
    void merge_player_context(Dictionary& ctx) const;
    double event_hours(const EventData& e, const Dictionary& ctx) const;
    void apply_end_state(const EventData& e);
    Dictionary buff_status_rates(const Dictionary& ctx) const;
    void pick_children(const EventData& e);
    // Where a queued event's context comes from: a caller (copied), or its parent event (shared
    // while nothing in it must change), where the child's prerequisite was seen to hold.
    enum ContextSource { CALLERS_CONTEXT, HANDED_DOWN_HOLDING };
    int64_t queue_copy(EventData* event, const Dictionary& context, ContextSource source);
    EventData* draw(std::vector<Candidate>& candidates) const;
    // The record of a child event path; records found are remembered (the record cache never
    // drops or replaces one).
    Ref<EventData> child_record(const String& path);
    // The records of an event's child list, missing ones left out with a warning; a read-only
    // list found whole is resolved once. scratch holds the records otherwise.
    const std::vector<Ref<EventData>>& child_records_of(const EventData& e, std::vector<Ref<EventData>>& scratch);

    // The periodic timers among the children, kept as children enter and leave the tree.
    std::vector<UpdateTimeData*> timers_;
    double last_update_time_ = 0.0;
    bool restoring_ = false;
    int executing_ = 0;  // depth of execute(); events due at once wait for the next pass inside it
    std::unordered_map<String, Ref<EventData>> child_records_;
    struct ChildList {
        Array paths;
        std::vector<Ref<EventData>> records;
    };
    std::unordered_map<const void*, ChildList> child_lists_;  // by the read-only list's storage
    // Recent child lists found, by the list's storage (entries of child_lists_, never dropped).
    struct RecentChildList {
        const void* key = nullptr;
        const std::vector<Ref<EventData>>* records = nullptr;
    };
    RecentChildList recent_child_lists_[64];
    // Executed queued copies nobody else held, in one of the two slots of the record they were
    // copied from: the next copy of a record refills a spare there instead of making a new
    // object, and mostly finds it holding that record's lists already.
    static constexpr unsigned SPARE_BITS = 10;
    Ref<EventData> spare_copies_[size_t(1) << SPARE_BITS];
    void keep_spare(Ref<EventData>&& copy);
    Ref<EventData> take_spare(const EventData* record);
    // The due list of a pass, lent out and handed back (a nested pass makes its own).
    struct Due {
        Ref<EventData> event;
        bool has_time_left;
        double time_left;
    };
    std::vector<Due> due_spare_;
    // Candidate lists are borrowed from here and handed back, so picking children allocates
    // nothing once warm (a nested pick gets a list of its own).
    std::vector<std::vector<Candidate>> candidate_pool_;
    struct CandidateScratch {
        std::vector<std::vector<Candidate>>& pool;
        std::vector<Candidate> list;
        explicit CandidateScratch(std::vector<std::vector<Candidate>>& p) : pool(p) {
            if (pool.empty()) return;
            list = std::move(pool.back());
            pool.pop_back();
        }
        ~CandidateScratch() {
            list.clear();
            pool.push_back(std::move(list));
        }
    };
};
