// The common steps of the HUD's activity buttons: offering an event record (by path) to game
// logic, the one-time message for a refusal, what an activity needs before its event is offered
// (a bed, a pet, a piece of furniture, an ended cooldown), and a cooldown timer of game logic
// that disables the button while it runs. The main interface's menu entries start their events
// and bags through the same rules, so an entry is refused exactly as its button is.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

// What must hold before an activity's event is offered, and how its refusals show.
struct ActivityRule {
    enum Need { NONE, BED, PET, FURNITURE };

    const char* event_path;        // the event the activity's button offers by default
    Need need = NONE;              // checked before the offer
    const char* furniture = "";    // the furniture activity checked for FURNITURE
    bool closes_menus = false;     // the press first closes all menus
    bool general_message = false;  // a false prerequisite (result 1) shows the general message
    const char* cooldown = "";     // the game-logic cooldown timer that must not be running
    const char* bag = "";          // the loadout bag the activity starts from ("" none)

    static const ActivityRule SLEEP, TAKE_SHOWER, READING, PLAY_GAME, WALK_PET, WORKOUT, FISHING;
    // The rule whose event is event_path, or null.
    static const ActivityRule* for_event(const String& event_path);
};

class HudActivityButton : public Button {
    OBJ_CLASS(HudActivityButton, Button)

public:
    static constexpr int64_t NOT_OFFERED = -1;  // no game logic, no event record or a need unmet

    // Name of the game-logic timer whose cooldown disables the button ("" none).
    String cooldown_timer_name;

    // Hands the event record at path to button_add_event of game logic; the event result code,
    // or NOT_OFFERED.
    static int64_t add_event(const String& event_path, const Dictionary& context = Dictionary());
    // A one-time message box with the text and no callbacks.
    static void message(const String& text);
    // Whether the furniture the activity needs is at hand; shows its message when not.
    static bool furniture_allows(const String& activity);
    // Whether the rule's need holds (the furniture test skipped when asked); shows its message
    // when not.
    static bool need_met(const ActivityRule& rule, bool skip_furniture = false);
    // A press that starts an activity: the rule's steps around offering the event at event_path.
    // The event result code, or NOT_OFFERED.
    static int64_t offer_activity(const ActivityRule& rule, const String& event_path, bool skip_furniture = false);
    // A menu entry that queues the event at event_path: the rule of that event when there is
    // one, else the plain offer; then all menus close.
    static int64_t start_menu_event(const String& event_path);
    // A press that starts an activity from its bag: the rule's need, then the event at
    // event_path is registered and the bag opens. Whether the bag was asked for.
    static bool open_activity_bag(const ActivityRule& rule, const String& event_path, const String& bag_name);
    // Whether the cooldown timer of game logic with that name is running ("" never).
    static bool cooling_down(const String& timer_name);
    // Disables the button while the named cooldown timer runs: its on_load_time sets the
    // disabled state, its update_event enables it (connected one frame later).
    static void follow_cooldown(BaseButton* button, const String& timer_name);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
