// The world's random happenings: on the incident timer it may pick a root incident, starts it at
// the player's next idle tick and carries it through the thief in the house or the decision
// panel, the "IncidentBag" and the incident event, to the success roll and its results. One lives
// in each world and places itself in GameSystem.incident_system when it starts. Nothing of it is
// saved: a pending incident is lost on reload.
//
// States: idle (no incident, timer enabled); pending (current_incident set, timer disabled);
// running (ci_data set); back to idle on common_result. A child incident replaces ci_data.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"
#include "game/careers/incident_data.h"

class IncidentSystem : public Node {
    OBJ_CLASS(IncidentSystem, Node)

public:
    static constexpr const char* SCENE = "scene/incident/incident_system";
    static constexpr const char* POOL_FILE = "resource/incident/incident_pool.json";
    static constexpr const char* TIMER = "incident_update_time1";
    // The types that resolve at once after the bag, without the incident event.
    static constexpr const char* THIEF_TYPE = "smuggler_incident";
    static constexpr const char* HACK_TYPE = "hack_incident";
    static constexpr const char* INVEST_TYPE = "invest_incident";
    static constexpr const char* BAG = "IncidentBag";
    // Seconds the result keys after "reputation" wait.
    static constexpr double REPUTATION_DELAY = 1.0;

    // Record path of the picked root incident; empty while none is pending.
    String current_incident;
    // The incident running now (the root or a child); the loadout reads it by this name.
    Ref<IncidentData> ci_data;
    String incident_pool_res = POOL_FILE;
    double incident_happen_chance = 20.0;  // percent per timer event
    // Root incident path -> 1; read from the pool file on first use, again while empty.
    Dictionary incident_pool;
    WeakRef<Node> thief_node;
    WeakRef<Node> cache_incident_info_panel;
    WeakRef<Node> cache_loadout_panel;
    String incident_event = "resource/event/event211";
    int64_t hack_thres_cg = 600;
    int64_t hack_thres_ci = 3000;
    int64_t invest_thres_cg = 3000;
    bool is_triggered = false;
    Array speed_i_type{THIEF_TYPE, HACK_TYPE};

    IncidentSystem();

    // --- Picking -------------------------------------------------------------------------------
    // The timer's listener: a roll below incident_happen_chance picks.
    void checkdo_incident_happen();
    // Picks a root incident uniformly unless one is pending; the timer stops until it ends.
    void random_pick_execute();
    // The idle state's listener: starts the pending incident once.
    void idle_trigger_incident();

    // --- Running -------------------------------------------------------------------------------
    // Starts the incident at that record path; a thief waits in the house to be tapped, a hack or
    // investment the player is too poor for ends at once, others show the decision.
    void execute_incident(const String& incident_res);
    // Withdraws the incident if the record at the path names the running one.
    void remove_incident(const String& incident_res);
    // A new decision panel for the running incident (also the bag's cancel action).
    void show_incident();
    void confirm_participate();
    void deny_participate();
    // Resolves the running incident at once (the carried items of an open bag count).
    void checkdo_participate_short();
    // Queues the incident event with the carried item ids; false (the incident ended) when game
    // logic refuses it.
    bool checkdo_participate();

    // --- Results -------------------------------------------------------------------------------
    // The success chance of the record under this incident context: the base, the best course
    // bonus that holds, then the carried items' incident-chance buffs.
    double success_chance(const Ref<IncidentData>& i_data, const Dictionary& i_context = Dictionary()) const;
    // Rolls, applies the outcome's result and message, the participation result, then ends.
    void calculate_result(const Ref<IncidentData>& i_data, const Dictionary& i_context = Dictionary());
    // The incident event's result: loads the record and calculates; logs a missing record.
    void calculate_incident_result(const String& incident_res, const Dictionary& i_context = Dictionary());
    // Applies the known keys in their fixed order; those after "reputation" land 1 s later.
    void execute_result(const Dictionary& result);
    void add_current_marquee();
    void remove_current_marquee();
    // Ends the incident: clears it, frees the thief, the last panel and bag, enables the timer.
    void common_result();
    // A new incident info panel under the message-box parent, kept as cache_incident_info_panel.
    void show_onetime_confirm_panel(const String& confirm_text, Object* target_object, const String& confirm_action,
                                    const String& deny_action, const Dictionary& custom_data = Dictionary());

    // The keys a result applies, in order.
    static const std::vector<const char*>& result_keys();
    // The item ids carried in every open loadout under the bag parent, in slot order.
    static Array carried_item_ids();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_later();
    Task apply_later(Dictionary result, size_t from);
    // Applies result_keys()[from..]; stops after "reputation" and returns the next index, or the
    // key count when all are applied.
    size_t apply_keys(const Dictionary& result, size_t from);
    void apply_key(const String& key, const Variant& value);
    void set_timer_enabled(bool enabled) const;
    void spawn_thief();
    void show_message(const String& text_key) const;
    const Dictionary& pool();
};
