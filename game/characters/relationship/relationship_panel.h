// The relationship panel: a card for every NPC the player has met, with its relationship and
// level; the picked NPC is asked to chat, travel, date or come home (agreeing with a chance that
// grows with the relationship and, after a no, not asked the same again for refuse_cooldown
// seconds), given a gift from the "GiftBag", confessed to or broken up with. Registered as
// MenuManager's relationship_panel; the date map is its child.
#pragma once

#include <memory>

#include "engine/core/expression.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class BaseButton;
class NPCData;
class NPCRelationshipInfoUI;

class RelationshipPanel : public Control {
    OBJ_CLASS(RelationshipPanel, Control)

public:
    static constexpr const char* SCENE = "scene/NPC/ui/relationship_panel";
    static constexpr const char* GIFT_BAG = "GiftBag";
    static constexpr int64_t CONFESSION_THRESHOLD = 80;
    static constexpr int64_t CONFESSION_CHANGE = 5;
    static constexpr int64_t CONFESSION_FAIL_CHANGE = -25;
    static constexpr int64_t BREAK_UP_CHANGE = -80;
    // The action names: the buttons' names and the keys of an NPC's available_action.
    static constexpr const char* CONVERSATION = "conversation";
    static constexpr const char* TOURISM = "tourism";
    static constexpr const char* DATE = "date";
    static constexpr const char* INVITATION = "invitaion";
    static constexpr const char* GIFT = "gift_giving";
    static constexpr const char* CONFESSION = "confession";
    static constexpr const char* BREAK_UP = "break_up";
    // check_confession_successful results.
    enum Confession { CONFESS_OK = 0, CONFESS_TOO_LOW = 1, CONFESS_CONDITION_FALSE = 2 };

    Dictionary relationship_ui_tracker;  // NPC path -> its card
    Dictionary available_actions;        // action name -> its button
    Ref<NPCData> current_picked_npc;
    // NPC path -> {action: 1} for refusals still cooling down; not saved.
    Dictionary tried_actions;
    double refuse_cooldown = 240.0;  // seconds of game-speed frame time
    Array refuse_excuse{"REFUSE_EXCUSE_1", "REFUSE_EXCUSE_2", "REFUSE_EXCUSE_3", "REFUSE_EXCUSE_4"};
    String npc_chat_event_res = "resource/event/event161";
    String npc_date_event_res = "resource/event/event171";
    String npc_invite_event_res = "resource/event/event181";

    // The draw an NPC's answer compares with its chance (a whole number 0..99); tests may replace it.
    static inline int64_t (*random_percent)() = nullptr;

    RelationshipPanel();

    // The chance (percent) an NPC at this relationship says yes: 35 up to 30, 40 up to 50, 60 up
    // to 70, 80 up to 90, 90 above.
    static int64_t action_chance(int64_t relationship);

    void on_choose_npc(const Ref<NPCData>& npc);
    // Refreshes the cards of the announced NPCs (adding one for an NPC new to the ledger) and,
    // when the pick is among them, its buttons.
    void update_relationship_progress(const Dictionary& changes);
    void show_current_available_action();
    // Asks the NPC: false at once while the action cools down for it; otherwise yes with the
    // chance of its relationship, and a no records the refusal and shows an excuse.
    bool check_action_successful(const Ref<NPCData>& npc, const String& action);
    int64_t check_confession_successful(const Ref<NPCData>& npc);
    // The condition with the variables and the six condition functions; a text that does not
    // parse or run is false, with a log line.
    bool execute_confess_expression(const String& condition, const Dictionary& variables) const;
    void refuse_action(const String& action);
    void remove_npc_action(const String& npc_path, const String& action);
    // The gift bag's callback: a gift the pick lists is taken (one unit, the slot's properties)
    // and changes the relationship by its value; another is refused and kept.
    void send_gift(const Variant& item_slot);
    void confession_successful();
    void confession_failed(int64_t reason);
    // Makes the pick the companion of a trip, refreshes the travel menus and opens the travel
    // menu in the panel's place at its first (index 0) or last price level.
    void on_choose_travel(int64_t index);

    // Condition functions a confession condition may call.
    static bool has_item(const String& item_id);
    static bool has_recipe(const String& recipe_id);
    static bool no_lover();
    static bool is_prof();
    static int64_t course_progress(const Variant& course_number);
    static bool has_no_confessed();

    void _on_conversation_pressed();
    void _on_tourism_pressed();
    void _on_date_pressed();
    void _on_gift_giving_pressed();
    void _on_invitaion_pressed();
    void _on_confession_pressed();
    void _on_break_up_pressed();
    void _on_texture_button_pressed();
    void _on_visibility_changed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task build_cards_later();
    void add_card(const String& npc_path);
    // The hint for a player who has met nobody yet.
    void update_empty_hint();
    BaseButton* action_button(const String& action) const;
    bool is_tried(const String& npc_path, const String& action) const;
    // Records the refusal and starts its cooldown.
    void record_refusal(const String& npc_path, const String& action);
    void add_event(const String& event_path, const Dictionary& context);
    void play(const String& animation);
    String picked_path() const;
    void show_box(const String& text) const;
    static std::shared_ptr<const Expression::FunctionTable> condition_functions();
};
