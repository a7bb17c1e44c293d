/*
 * Runs the game clock and the event queue that hangs on it: each timer tick feeds the elapsed time
 * to the timers, the pet and infidelity systems and the player, executes queued events that have
 * come due, then moves the clock. Executing an event grants its reward, applies its end state and
 * draws child events, which are queued with the parent's context, so a chain carries itself on.
 * The queue holds copies with their own due time, and executed copies that nobody else holds are
 * recycled as spares. Events added from outside and drawn children both go through queue_copy,
 * which completes the context, checks the prerequisite and sets the due time. _ready has to run
 * before the first tick, because it collects the timers and connects GameTimer.
 */
#include "game/simulation/game_logic.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/timer.h"
#include "game/careers/job_data.h"
#include "game/characters/character_state.h"
#include "game/characters/character_status.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/houses/shop_loader.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/items/buff_handler.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/services/sound_manager.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/utils/address_slot.h"
#include "game/simulation/utils/expression_utils.h"

namespace {

// The event's kind for buff hooks: the first of "job", "course", "travel" in the context, with
// its record path; empty texts when none is present.
struct EventKind {
    String kind;
    String path;
};

EventKind event_kind(const Dictionary& ctx) {
    for (const char* kind : {"job", "course", "travel"})
        if (ctx.has(kind)) return EventKind{kind, ctx.get(kind).to_string()};
    return EventKind{};
}

// Succeeds only if the whole text is a number: "12" gives 12 and "1.5" gives 1.5, while
// "context_job_time" fails because strtod stops at its first letter. out may have been written
// even when the result is false, so callers must look at the result first.
bool parses_as_number(const String& s, double& out) {
    if (s.empty()) return false;
    // Most durations are whole hours: read short digit runs directly.
    if (s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int64_t n = 0;
        for (char c : s) n = n * 10 + (c - '0');
        out = double(n);
        return true;
    }
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Whether k, already known to be as long as lit, spells lit.
template <size_t N>
bool spells(const String& k, const char (&lit)[N]) {
    return std::memcmp(k.data(), lit, N - 1) == 0;
}

// The bit of a key merge_player_context fills: health, emotion, sleep, hunger, hygiene,
// is_inspired, workout_time, current_gold; 0 for any other key.
unsigned player_context_key_bit(const String& k) {
    // Sorting by length first leaves at most two comparisons per key and meets the condition of
    // spells, which compares bytes without checking the length. A new key needs its own bit here
    // and a wider ALL in holds_player_context.
    switch (k.size()) {
        case 5:
            return spells(k, "sleep") ? 1u << 2 : 0;
        case 6:
            return spells(k, "health") ? 1u << 0 : spells(k, "hunger") ? 1u << 3 : 0;
        case 7:
            return spells(k, "emotion") ? 1u << 1 : spells(k, "hygiene") ? 1u << 4 : 0;
        case 11:
            return spells(k, "is_inspired") ? 1u << 5 : 0;
        case 12:
            return spells(k, "workout_time") ? 1u << 6 : spells(k, "current_gold") ? 1u << 7 : 0;
        default:
            return 0;
    }
}

// A random_range that has been set takes the place of the engine's generator, so one hook governs
// the child draws and the travel chance alike.
double draw_range(double a, double b) {
    return GameLogic::random_range ? GameLogic::random_range(a, b) : Random::randf_range(a, b);
}

// Index of the weight the draw f lands on (f < weight, else f -= weight), or -1.
template <typename WeightAt>
int pick_by(size_t n, WeightAt weight_at, double f) {
    // With weights 2, 3, 5 and f = 4, the first step leaves f = 2, which is below 3, so index 1 is
    // picked. The comparison is strict, so a weight of 0 is never picked, and when all weights are
    // 0 the result is -1.
    for (size_t i = 0; i < n; ++i) {
        const double w = weight_at(i);
        if (f < w) return int(i);
        f -= w;
    }
    return -1;
}

// Counts nested executions through a reference to the caller's counter. The destructor lowers it
// on every way out of execute, early returns included, so queue_copy can rely on a depth above 0
// meaning that an event is running.
struct ExecutingGuard {
    int& depth;
    explicit ExecutingGuard(int& d) : depth(d) { ++depth; }
    ~ExecutingGuard() { --depth; }
};

}  // namespace

GameLogic::GameLogic() : shop_loader(Ref<ShopLoader>::make()) { set_name("game_logic"); }

GameLogic::~GameLogic() = default;

// The signal goes out on every call, even when t equals the old time, and after the field is set,
// so listeners that read the clock see the new value.
void GameLogic::set_last_update_time(double t) {
    last_update_time_ = t;
    emit("on_game_time_changed", t);
}

UpdateTimeData* GameLogic::get_timer(const String& name) const {
    return variant_as<UpdateTimeData>(update_time_dict.get(name, Variant()));
}

void GameLogic::_ready() {
    add_to_group("persist");
    if (GameSystem* gs = GameSystem::get()) gs->game_logic = this;
    if (Object* items = GameSystem::find_singleton("ItemManager"))
        if (items->has_method("register_game_time_source")) items->call("register_game_time_source");
    // Loads the event and job directories ahead of time, so that the later lookups by path during
    // play find their records ready.
    ResourceCache::preload_dir("resource/event");
    ResourceCache::preload_dir("resource/time_event");
    ResourceCache::preload_dir("resource/job");
    update_time_dict.clear();
    timers_.clear();
    // Timers that are children already are gathered by hand, since the signals connected below
    // report only later arrivals. update_time_dict is filled in this loop and not by those
    // signals, so get_timer knows the timers by the names they have here, while timers_ follows
    // later changes.
    for (Node* child : get_children())
        if (auto* t = dynamic_cast<UpdateTimeData*>(child)) {
            update_time_dict[t->get_name()] = Variant(t);
            timers_.push_back(t);
        }
    connect("child_entered_tree", Callable(
                                      [this](const Array& a) {
                                          auto* t = variant_as<UpdateTimeData>(a.get(0));
                                          // The search keeps a timer from being listed twice,
                                          // which would make advance feed it the same time twice.
                                          if (t && std::find(timers_.begin(), timers_.end(), t) == timers_.end())
                                              timers_.push_back(t);
                                      },
                                      this));
    connect("child_exiting_tree", Callable(
                                      [this](const Array& a) {
                                          // t is null for a child that is no timer; the removal
                                          // then matches nothing and the list stays as it is.
                                          auto* t = variant_as<UpdateTimeData>(a.get(0));
                                          timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
                                      },
                                      this));
    Timer* timer = get_node_as<Timer>(NodePath("GameTimer"));
    game_timer = timer;
    // Without the timer node nothing ticks, but the rest is set up by now, so a direct call to
    // advance still works.
    if (!timer) {
        Logger::error("[game_logic] GameTimer 未找到，游戏时钟不会走动");
        return;
    }
    timer->connect("timeout", Callable(this, "on_game_timer_timeout"));
    if (auto_start) timer->start();
}

void GameLogic::on_game_timer_timeout() {
    Timer* timer = game_timer.get();
    // The step is the timer's nominal wait time, not a measured one, so a late tick moves the
    // clock no further than a punctual one.
    advance(timer ? timer->get_wait_time() : 0.0);
}

// Spends d on everything that lives by the clock. Timers, pets and infidelity checks get it in one
// piece, while the player gets it in slices of fix_update_time, each preceded by the events due by
// then. fix_update_time must be above zero, or the slicing loop would not end.
void GameLogic::advance(double d) {
    const double old_clock = last_update_time_;
    // Taken before d is capped: the clock moves by the full step, while the consumers below are
    // given max_update_time at most.
    const double target = old_clock + d;
    if (d > max_update_time) d = max_update_time;

    // An index with the size read anew each time stands up to timers_ growing or shrinking, should
    // a timer's consume_time add or remove child nodes; an iterator would not.
    for (size_t i = 0; i < timers_.size(); ++i) timers_[i]->consume_time(d);

    GameSystem* gs = GameSystem::get();
    if (gs && gs->pet_system.get()) gs->pet_system.get()->pet_consume_time(d);
    if (gs && gs->infidelity_system.get()) gs->infidelity_system.get()->check_infidelty(d);

    if (Player* player = Player::current()) {
        double rest = d;
        double m = old_clock;
        // The comparison is strict, so the last slice is never empty when d is positive. With d =
        // 1 and slices of 0.25, the loop runs three times and the remaining 0.25 is handled below,
        // where events are executed at target itself.
        while (rest > fix_update_time) {
            rest -= fix_update_time;
            m += fix_update_time;
            // Events go before consumption, so a state that a due event puts the player in already
            // governs how this slice is spent.
            execute_events(m);
            player->character_consume_time(fix_update_time, true);
        }
        if (rest > 0.0) {
            execute_events(target);
            player->character_consume_time(rest, false);
        }
    }
    // Set last, so code running in the steps above still reads the old clock, including queue_copy
    // when it works out the due time of a child event.
    set_last_update_time(target);
}

void GameLogic::execute_events(double at, bool force) {
    // A time of zero or less means the current clock; execute_events_now passes -1 for this and
    // relies on force to take every waiting event.
    const double t = at > 0.0 ? at : last_update_time_;
    if (event_queue.empty()) return;
    // Each waiting event tells the player's state its time left; only the last before an
    // execution (or the end of the pass) is ever seen, so it is handed over then. One walk finds
    // the due events and the time left seen before each: executing adds events only at the back,
    // and they wait for the next pass.
    std::vector<Due> due = std::move(due_spare_);
    due.clear();
    bool has_time_left = false;
    double time_left = 0.0;
    for (const Ref<EventData>& e : event_queue) {
        // An event runs once it is more than half a unit overdue: one due at 100 still waits at t
        // = 100.5 and runs at 100.6. The time left handed to the player's state can therefore fall
        // to -0.5.
        if (force || e->execute_time < t - 0.5) {
            if (due.empty()) due.reserve(8);  // a pass seldom runs more
            due.push_back({e, has_time_left, time_left});
            // Cleared so that each due event carries only the time left seen since the due event
            // before it. With events due at 100, 500 and 120 and t = 200, the third carries 300
            // from the second, and nothing is left to hand over after the pass.
            has_time_left = false;
        } else {
            has_time_left = true;
            time_left = e->execute_time - t;
        }
    }
    auto hand_over_time_left = [](double left) {
        if (Player* p = Player::current())
            if (PlayerStateMachine* sm = p->character_sm()) sm->set_current_state_time(left);
    };
    for (Due& d : due) {
        if (d.has_time_left) hand_over_time_left(d.time_left);
        print_fmt("event.execute_time:%s, executing at: %s", d.event->execute_time, t);
        execute(d.event);
        // Looked up again rather than remembered by position, since the execution may have added
        // events or emptied the queue.
        auto it = std::find(event_queue.begin(), event_queue.end(), d.event);
        if (it != event_queue.end()) event_queue.erase(it);
        // Held by nobody else now, it stands ready for the next copy of its record.
        if (d.event->copied_from() && d.event->reference_count() == 1) keep_spare(std::move(d.event));
    }
    if (has_time_left) hand_over_time_left(time_left);
    due.clear();
    // Of the two lists, the one with more room is kept, as a nested pass may have put its own back
    // in the meantime.
    if (due.capacity() > due_spare_.capacity()) due_spare_ = std::move(due);
}

// Each record address maps to a pair of neighbouring slots, the second found by flipping the
// lowest bit, as with 6 and 7. At most two spares are kept per pair, and an overwritten one is let
// go.
void GameLogic::keep_spare(Ref<EventData>&& copy) {
    const size_t slot = address_slot<SPARE_BITS>(copy->copied_from());
    Ref<EventData>& first = spare_copies_[slot];
    Ref<EventData>& second = spare_copies_[slot ^ 1];
    // A free slot first, else the one holding a spare of another record.
    if (first.is_null())
        first = std::move(copy);
    else if (second.is_null() || first->copied_from() == copy->copied_from())
        second = std::move(copy);
    else
        first = std::move(copy);
}

Ref<EventData> GameLogic::take_spare(const EventData* record) {
    const size_t slot = address_slot<SPARE_BITS>(record);
    Ref<EventData>& first = spare_copies_[slot];
    Ref<EventData>& second = spare_copies_[slot ^ 1];
    // A spare of this record shares its lists already; any spare beats a new object.
    if (first.is_valid() && first->copied_from() == record) return std::move(first);
    if (second.is_valid() && second->copied_from() == record) return std::move(second);
    // When both slots are empty this hands back a null reference, which queued_copy takes as the
    // order to make a new object.
    return std::move(first.is_valid() ? first : second);
}

void GameLogic::execute_events_now() { execute_events(-1.0, true); }

// The entry for player actions: refuses while the player is in any state but "idle" or "move",
// shows the busy panel and returns EVENT_PLAYER_BUSY. Without a player, state machine or current
// state there is nothing to be busy with, and the event goes on to the queue.
int64_t GameLogic::button_add_event(const Ref<EventData>& event, const Dictionary& context, double time) {
    Player* p = Player::current();
    PlayerStateMachine* sm = p ? p->character_sm() : nullptr;
    State* cur = sm ? sm->get_current_state() : nullptr;
    if (cur && cur->get_name() != "idle" && cur->get_name() != "move") {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(WarningText::player_busy_state, nullptr, "", "");
        return EVENT_PLAYER_BUSY;
    }
    return add_event_to_list(event, context, time);
}

bool GameLogic::holds_player_context(const Dictionary& ctx) const {
    // A context handed down from a parent event mostly holds every key already; keys present
    // are never replaced, so nothing needs building then. (The needs are the keys of
    // get_status_context.)
    constexpr unsigned ALL = (1u << 8) - 1;
    unsigned found = 0;
    // Each key adds its bit, and the walk stops as soon as all eight are there. Other keys add 0,
    // so their number and order do not matter.
    for (const auto& [key, value] : ctx)
        if (key.is_string() && (found |= player_context_key_bit(key.as_string())) == ALL) return true;
    return false;
}

// Completes ctx with the player's values without replacing any that are there. A chain of events
// thus keeps the values from when its context was first filled, even if the player's gold or
// health has changed since.
void GameLogic::merge_player_context(Dictionary& ctx) const {
    Player* p = Player::current();
    if (!p || holds_player_context(ctx)) return;
    if (CharacterStatus* s = p->character_status()) ctx.merge(s->get_status_context(), false);
    ctx.merge(Dictionary{{"is_inspired", p->get_is_inspired()},
                         {"workout_time", p->workout_time},
                         {"current_gold", p->current_gold()}},
              false);
}

// Gives the duration in hours, before buffs and event_time_scale. A number in event_time stands
// for itself, "context_job_time" looks up the working time of the job named in the context by the
// current efficiency, and any other text counts as 0.
double GameLogic::event_hours(const EventData& e, const Dictionary& ctx) const {
    double h = 0.0;
    if (parses_as_number(e.event_time, h)) return h;
    if (e.event_time == "context_job_time") {
        Ref<JobData> job = cached_record<JobData>(ctx.get("job", "").to_string());
        if (job.is_null()) {
            Logger::warn("event %s: no job record for context_job_time", e.event_name);
            return 0.0;
        }
        return job->working_time.get(GameSystem::get_current_job_efficiency(ctx), 0.0).to_float();
    }
    return 0.0;
}

int64_t GameLogic::add_event_to_list(const Ref<EventData>& event, const Dictionary& context, double) {
    return queue_copy(event.ptr(), context, CALLERS_CONTEXT);
}

// Puts a copy of event in the queue, or executes it directly, and returns an EVENT_ code. The
// order matters: the context is completed first, because the duration, the buffs and the
// prerequisite all read it. The record itself stays untouched.
int64_t GameLogic::queue_copy(EventData* event, const Dictionary& context, ContextSource source) {
    if (!event) {
        Logger::error("add_event_to_list: no event record");
        return EVENT_PREREQUISITE_FAILED;
    }
    // A caller's context is copied whole, since the caller may go on changing it. A context
    // handed down from the parent event already holds the player's values and the extra
    // reward, and a queued event's context changes only for all of them at once
    // (merge_context_to_current_events): the child shares it until it needs other values.
    // (A prerequisite seen to hold on the very same context holds again: conditions call no
    // functions, so they depend on the context alone.)
    Dictionary ctx = source == CALLERS_CONTEXT ? context.duplicate() : context;
    bool own = source == CALLERS_CONTEXT;
    // Every write to ctx has to go through this. On first use it replaces a handed-down context
    // with a copy, so that the parent and its other children do not see the change, and own then
    // records that the contents may differ from what the parent saw.
    auto writable = [&]() -> Dictionary& {
        if (!own) {
            ctx = context.duplicate();
            own = true;
        }
        return ctx;
    };
    if (Player::current() && !holds_player_context(ctx)) merge_player_context(writable());

    BuffHandler* buffs = BuffHandler::get();
    if (buffs && !buffs->has_active_buffs()) buffs = nullptr;  // no module would see or change anything
    if (buffs) {
        const Dictionary flags = buffs->event_context_flags();
        // Looks for a missing flag first, as calling writable would copy a shared context even
        // when the merge adds nothing.
        const bool adds = std::any_of(flags.begin(), flags.end(), [&ctx](const auto& f) { return !ctx.has(f.first); });
        if (adds) writable().merge(flags, false);
    }

    double h = event_hours(*event, ctx);
    Dictionary extra;
    if (buffs) {
        const EventKind kind = event_kind(ctx);
        if (!kind.kind.empty()) h = buffs->modify_event_time(kind.kind, kind.path, h);
        extra = buffs->event_extra_reward(kind.kind, kind.path, ctx);
    }
    // The extra reward is only ever read, so an empty one handed down stays.
    static const HashedKey EXTRA_REWARD(Variant("extra_reward"));
    const Variant* present = ctx.getptr(EXTRA_REWARD);
    // A new value is written unless the handed-down one is an empty dictionary and the new one is
    // empty too. A parent's non-empty extra reward is thus always replaced and not granted again
    // by the child.
    const bool keep =
        source == HANDED_DOWN_HOLDING && extra.empty() && present && present->is_dict() && present->dict_ptr()->empty();
    if (!keep) writable()[EXTRA_REWARD.key()] = std::move(extra);

    // The check is skipped only if pick_children has made it and the context has not been copied
    // since. With active buffs, or after any write, the prerequisite is evaluated again and may
    // now fail.
    const bool known_to_hold = source == HANDED_DOWN_HOLDING && !own && !buffs;
    if (!known_to_hold && !event->prerequisite.empty() && !ExpressionUtils::parse_condition(event->prerequisite, ctx)) {
        Logger::info("event %s prerequisite not satisfied!", event->event_name);
        return EVENT_PREREQUISITE_FAILED;
    }
    // Taken only after the prerequisite has held, so a refused event uses up no spare.
    Ref<EventData> e = event->queued_copy(ctx, take_spare(event));
    // With the clock at 1000 and a scale of 60, an event of 2 hours falls due at 1120.
    e->execute_time = last_update_time_ + h * event_time_scale;
    print_fmt("event added to queue: %s, with context: %s", e->event_name, context);
    // An event due at once runs now, except while another event executes: running it inside
    // that execution would let a chain of 0-hour events recurse without bound.
    if (e->execute_time > 1.0 || executing_ > 0)
        event_queue.push_back(e);
    else
        execute(e);
    return EVENT_QUEUED;
}

// Runs the given event at once, with no queue, prerequisite or duration. The context is stored in
// that very object, replacing the one it had, and is a copy, so the caller's dictionary gains no
// player values.
void GameLogic::execute_with_context(const Ref<EventData>& event, const Dictionary& context) {
    if (event.is_null()) return;
    print_fmt("button context:%s", context);
    Dictionary ctx = context.duplicate();
    merge_player_context(ctx);
    event->event_context = ctx;
    execute(event);
}

// The steps run in a fixed order: reward, dialogue, end state, sound, children. Children come
// last, so their prerequisites and chances are worked out after the reward and the state change
// have taken effect. A missing system or sound skips its own step and not the rest.
void GameLogic::execute(const Ref<EventData>& event) {
    if (event.is_null()) return;
    ++events_executed;
    ExecutingGuard guard(executing_);
    const EventData& e = *event;
    print_fmt("executing event: %s, with context: %s", e.event_name, e.event_context);
    GameSystem* gs = GameSystem::get();
    if (!e.reward.empty() && gs) gs->grant_reward(e.reward, e.event_context);
    if (!e.dialog_list.empty()) {
        Variant line = e.dialog_list[size_t(Random::randi_range(0, int64_t(e.dialog_list.size()) - 1))];
        Node* dialog = gs ? gs->dialog_manager.get() : nullptr;
        if (dialog && dialog->has_method("player_talk_res")) dialog->call("player_talk_res", Array{line});
    }
    if (!e.end_state.empty()) apply_end_state(e);
    if (!e.event_sound.empty()) {
        // Sound files are cached by the loader; the record cache holds records only.
        Ref<AudioStream> sound = ResourceLoader::load_as<AudioStream>(e.event_sound);
        if (SoundManager* sounds = SoundManager::get(); sound.is_valid() && sounds) sounds->play_sfx(sound);
    }
    pick_children(e);
}

// Without a buff handler the four rates are still there, as zeros, so the end state's context has
// the same keys either way.
Dictionary GameLogic::buff_status_rates(const Dictionary& ctx) const {
    if (BuffHandler* buffs = BuffHandler::get()) return buffs->event_status_rates(ctx);
    return Dictionary{{"health_increase_rate", 0.0},
                      {"emotion_increase_rate", 0.0},
                      {"hunger_increase_rate", 0.0},
                      {"sleep_increase_rate", 0.0}};
}

void GameLogic::apply_end_state(const EventData& e) {
    GameSystem* gs = GameSystem::get();
    Player* p = Player::current();
    PlayerStateMachine* sm = p ? p->character_sm() : nullptr;
    if (!sm) return;
    if (e.end_state_context.empty()) {
        sm->change_state_with_context(e.end_state, Dictionary());
        return;
    }
    // A deep copy, because the event's dictionary may be the record's own read-only one, shared by
    // all its queued copies, and the lines below write to it.
    Dictionary esc = e.end_state_context.duplicate(true);
    const Dictionary& ctx = e.event_context;
    // The values of the running event are filled in only if the event's own context names an
    // "end_state"; otherwise it is handed on as it stands.
    if (esc.has("end_state")) {
        // The record's "job" is a placeholder that the context's job replaces. Both must be
        // present, and the emotion and sleep rates are then set from that job, over any the record
        // gave.
        if (esc.has("job") && ctx.has("job")) {
            esc["job"] = ctx.get("job");
            Ref<JobData> job = cached_record<JobData>(ctx.get("job").to_string());
            if (job.is_valid()) {
                esc["emotion_rate"] = job->emotion_rate + gs->o_job_emotion;
                esc["sleep_rate"] = job->sleep_rate + gs->o_job_sleep;
            }
        }
        const Variant kind = esc.get("end_state");
        if (kind == Variant("travel") && ctx.has("travel")) esc["travel"] = ctx.get("travel");
        if (kind == Variant("date") && ctx.has("date")) esc["date"] = ctx.get("date");
        if (kind == Variant("handle_incident") && ctx.has("incident")) esc["incident"] = ctx.get("incident");
        // Merged without overwriting, so rates the record or the job has set win over those from
        // buffs.
        esc.merge(buff_status_rates(ctx), false);
    }
    sm->change_state_with_context(e.end_state, esc);
}

int GameLogic::pick_index(const std::vector<double>& weights, double f) {
    return pick_by(
        weights.size(), [&weights](size_t i) { return weights[i]; }, f);
}

// Draws one candidate in proportion to its weight. Weights 1 and 3 give a total of 4, so the
// second is picked for draws from 1 up to 4. Returns null if the draw lands on none, as when all
// weights are 0.
EventData* GameLogic::draw(std::vector<Candidate>& candidates) const {
    double total = 0.0;
    for (const auto& c : candidates) total += c.weight;
    double f = draw_range(0.0, total);
    print_fmt("picking child, total chance: %d, picked chance: %d", total, f);
    int i = pick_by(
        candidates.size(), [&candidates](size_t k) { return candidates[k].weight; }, f);
    return i < 0 ? nullptr : candidates[size_t(i)].event;
}

Ref<EventData> GameLogic::child_record(const String& path) {
    if (auto it = child_records_.find(path); it != child_records_.end()) return it->second;
    Ref<EventData> record = cached_record<EventData>(path);
    // Only records that were found are remembered, so a path that failed is looked up again next
    // time.
    if (record.is_valid()) child_records_.emplace(path, record);
    return record;
}

// Returns the child records of e in list order, leaving out those not found. The result may refer
// to scratch, so scratch must outlive it. Remembered lists are found by the address of the path
// list's storage, first in a small table of recent ones, then in child_lists_.
const std::vector<Ref<EventData>>& GameLogic::child_records_of(const EventData& e,
                                                               std::vector<Ref<EventData>>& scratch) {
    const Array& paths = e.child_events;
    // A writable list gets no key: its contents could change under the same address, so it is gone
    // through afresh each time.
    const void* key = paths.is_read_only() ? static_cast<const void*>(&paths.raw()) : nullptr;
    RecentChildList* recent = key ? &recent_child_lists_[address_slot<6>(key)] : nullptr;
    if (recent && recent->key == key) return *recent->records;
    if (key)
        if (auto it = child_lists_.find(key); it != child_lists_.end()) {
            *recent = RecentChildList{key, &it->second.records};
            return it->second.records;
        }
    bool all_found = true;
    for (const Variant& path : paths) {
        Ref<EventData> child = path.is_string() ? child_record(path.as_string()) : child_record(path.to_string());
        if (child.is_null()) {
            Logger::warn("event %s: child event %s not found", e.event_name, path);
            all_found = false;
            continue;
        }
        scratch.push_back(child);
    }
    // A read-only list never changes, so once all of it is found it is remembered (the entry
    // keeps the list's storage alive, so its address names it).
    if (!key || !all_found) return scratch;
    // scratch is moved away here, so the result must refer to the stored list. The recent table
    // points at it too, so entries of child_lists_ have to stay where they are when others are
    // added.
    const auto& records = child_lists_.emplace(key, ChildList{paths, std::move(scratch)}).first->second.records;
    *recent = RecentChildList{key, &records};
    return records;
}

// Chooses what follows e: one child by weight among those whose prerequisite holds, and possibly
// further ones if e is tagged "repeatable". If none qualifies, nothing is queued and the chain
// ends here.
void GameLogic::pick_children(const EventData& e) {
    const Dictionary& ctx = e.event_context;
    std::vector<Ref<EventData>> scratch;
    const std::vector<Ref<EventData>>& children = child_records_of(e, scratch);
    // The children whose prerequisite holds, each once, then each one's chance.
    EventData* first_valid = nullptr;
    CandidateScratch scratch_list(candidate_pool_);
    std::vector<Candidate>& candidates = scratch_list.list;
    candidates.reserve(children.size());
    for (const Ref<EventData>& child : children) {
        if (!child->prerequisite.empty() && !ExpressionUtils::parse_condition(child->prerequisite, ctx)) continue;
        if (!first_valid) first_valid = child.ptr();
        // A child listed twice counts once; listing it again does not raise its chance.
        bool seen = std::any_of(candidates.begin(), candidates.end(),
                                [&child](const Candidate& c) { return c.event == child.ptr(); });
        if (!seen) candidates.push_back({child.ptr(), 0.0});
    }
    if (candidates.empty()) return;
    for (auto& c : candidates) c.weight = c.event->get_current_chance(ctx);

    BuffHandler* buffs = BuffHandler::get();
    for (auto& c : candidates) {
        Logger::debug("修改前的事件名：%s，发生的几率：%s", c.event->event_name, c.weight);
        if (buffs)
            c.weight = buffs->boost_event_chance(c.event->event_name, c.event->type, c.weight, ctx, c.event->tags);
        Logger::debug("修改后的事件名：%s，发生的几率：%s", c.event->event_name, c.weight);
    }

    EventData* picked = draw(candidates);
    const bool plain = !buffs || !buffs->has_active_buffs();
    // Every candidate's prerequisite held on ctx; the first valid one's did too.
    auto queue_child = [&](EventData* child) { queue_copy(child, ctx, HANDED_DOWN_HOLDING); };
    if (!picked) {
        // No weight was hit, for instance because all are 0, so the first child in list order that
        // qualifies follows and the chain does not break off.
        queue_child(first_valid);
        return;
    }
    queue_child(picked);

    static const Variant REPEATABLE("repeatable");
    static const Variant TRAVEL_2EVENT_CHANCE("travel_2event_chance");
    // The tag is read from the parent event, not from the child that was picked.
    if (!e.tags.has(REPEATABLE)) return;
    int64_t count = 0;
    if (!plain) count = buffs->extra_event_count(e.type, e.event_name);
    // The second draw is made only if the context has this key. With a chance of 0.3, draws below
    // 0.3 bring one extra child.
    if (const Variant* chance = ctx.getptr(TRAVEL_2EVENT_CHANCE); chance && draw_range(0.0, 1.0) < chance->to_float())
        count = 1;
    if (count <= 0) return;
    auto remove = [&candidates](const EventData* ev) {
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(), [&ev](const Candidate& c) { return c.event == ev; }),
            candidates.end());
    };
    // Picked children leave the list, so none is queued twice, and the next draw shares the whole
    // range among those that remain.
    remove(picked);
    for (int64_t i = 0; i < count && !candidates.empty(); ++i) {
        EventData* extra = draw(candidates);
        // A draw that hits nothing uses up its turn; there is no fallback to the first valid child
        // for extras.
        if (!extra) continue;
        queue_child(extra);
        remove(extra);
    }
}

void GameLogic::clear_events() {
    event_queue.clear();
    if (Player* p = Player::current())
        if (PlayerStateMachine* sm = p->character_sm()) sm->change_state("idle");
}

// Takes the first event in queue order that lies ahead of the clock, not the one due soonest: with
// the clock at 100 and events due at 500 and 200, the answer is 400. Returns -1 if none is
// waiting.
double GameLogic::get_current_event_time() const {
    for (const auto& e : event_queue)
        if (e->execute_time > last_update_time_) return e->execute_time - last_update_time_;
    return -1.0;
}

// Overwrites keys already there. Queued events that share one context get the same values merged
// more than once, which changes nothing further.
void GameLogic::merge_context_to_current_events(const Dictionary& addition) {
    for (const auto& e : event_queue) e->event_context.merge(addition, true);
}

void GameLogic::start_update() {
    if (Timer* t = game_timer.get()) t->start();
}

void GameLogic::stop_update() {
    if (Timer* t = game_timer.get()) t->stop();
}

// The keys written here are the ones load_save_data reads back. Due times are saved as absolute
// clock values, so the queue makes sense only together with last_update_time.
Dictionary GameLogic::get_save_data() const {
    Array queue;
    for (const auto& e : event_queue) queue.push_back(e->serialise());
    return Dictionary{{"self", get_path().str()},
                      {"last_update_time", last_update_time_},
                      {"event_queue", queue},
                      {"shop_data", shop_loader.is_valid() ? shop_loader->get_shop_save_data() : Dictionary()}};
}

// Replaces the queue with the saved one, skipping entries that are not dictionaries, and then
// applies the clock and the shop data. Saved events go straight into the queue with their own
// context and due time, so no prerequisite is checked and no duration worked out again.
void GameLogic::load_save_data(const Dictionary& data) {
    restoring_ = true;
    event_queue.clear();
    Variant queue = data.get("event_queue", Array());
    if (!queue.is_array()) Logger::error("[game_logic] 存档中的 event_queue 不是数组，已忽略");
    for (const Variant& saved : queue.as_array()) {
        if (!saved.is_dict()) {
            Logger::error("[game_logic] 存档中的事件记录无效，已跳过: %s", saved);
            continue;
        }
        event_queue.push_back(EventData::create_from_data(saved.as_dict()));
    }
    static constexpr std::string_view OWN_KEYS[] = {"self", "event_queue", "shop_data"};
    SavingManager::apply_saved_record(this, data, Dictionary{{"last_update_time", last_update_time_}}, OWN_KEYS);
    if (data.has("shop_data") && shop_loader.is_valid()) {
        Variant shop = data.get("shop_data");
        if (shop.is_dict())
            shop_loader->load_shop_save_data(shop.as_dict());
        else
            Logger::error("[game_logic] 存档中的 shop_data 不是字典，已忽略");
    }
    // Lowered before the signal goes out, so its listeners find the restore finished and the saved
    // clock in place.
    restoring_ = false;
    emit("on_load_last_update_time", last_update_time_);
}

void GameLogic::bind_members(ClassBinder& b) {
    b.property("last_update_time", &GameLogic::get_last_update_time, &GameLogic::set_last_update_time)
        .range(0, SavedNumber::MAX_TIME);
    b.property("fix_update_time", &GameLogic::fix_update_time);
    b.property("max_update_time", &GameLogic::max_update_time);
    b.property("auto_start", &GameLogic::auto_start);
    b.property("event_time_scale", &GameLogic::event_time_scale);
    b.property("update_time_dict", &GameLogic::update_time_dict, PROPERTY_READ_ONLY);
    b.property("shop_loader", &GameLogic::shop_loader, PROPERTY_READ_ONLY);
    // _ready connects GameTimer to this method by its name, so the text here and there must stay
    // the same.
    b.method("on_game_timer_timeout", &GameLogic::on_game_timer_timeout);
    b.method("button_add_event", &GameLogic::button_add_event);
    b.method("add_event_to_list", &GameLogic::add_event_to_list);
    b.method("execute_with_context", &GameLogic::execute_with_context);
    b.method("execute_events", &GameLogic::execute_events);
    b.method("execute_events_now", &GameLogic::execute_events_now);
    b.method("clear_events", &GameLogic::clear_events);
    b.method("get_current_event_time", &GameLogic::get_current_event_time);
    b.method("merge_context_to_current_events", &GameLogic::merge_context_to_current_events);
    b.method("start_update", &GameLogic::start_update);
    b.method("stop_update", &GameLogic::stop_update);
    b.method("is_restoring_save_time", &GameLogic::is_restoring_save_time);
    b.method("get_save_data", &GameLogic::get_save_data);
    b.method("load_save_data", &GameLogic::load_save_data);
    b.signal("on_game_time_changed");
    b.signal("on_load_last_update_time");
}

REGISTER_CLASS(GameLogic);
