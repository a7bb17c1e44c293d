// The world registry: every system and marker of the world scene places itself here when it
// starts, and every other part finds it here. Also keeps the event a screen has chosen but not
// started, rates job efficiency, hands reward dictionaries to the granter and ends a game at death.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/input/input_listener.h"
#include "engine/scene/node.h"

class GameLogic;
class Player;
class EventData;
class InvestmentSystem;
class PetSystem;
class InfidelitySystem;
class DiaryManager;

class GameSystem : public GlobalSingleton<GameSystem, Node>, public InputListener {
    OBJ_CLASS(GameSystem, Node)

public:
    // Mouse cursor pictures; a missing picture leaves the system cursor.
    static constexpr const char* CURSOR_DEFAULT = "resource/cursor/cursor_default.png";
    static constexpr const char* CURSOR_CLICK = "resource/cursor/cursor_click.png";
    static constexpr const char* CURSOR_DROP = "resource/cursor/cursor_drop.png";
    static constexpr const char* CURSOR_TEXT = "resource/cursor/cursor_text.png";

    GameSystem();

    // A global singleton by its autoload name (SavingManager, SoundManager, ...), or null.
    static Object* find_singleton(const String& name);

    // Registry fields (weak: they read as null once their node is freed).
    WeakRef<GameLogic> game_logic;
    WeakRef<Node> weather_system;
    WeakRef<Node> decorate_manager;
    WeakRef<Player> player;
    WeakRef<DiaryManager> diary_manager;
    WeakRef<Node> camera_group;
    WeakRef<Node> dialog_manager;
    WeakRef<Node> talker;
    WeakRef<Node> home_spawn_point, room_spawn_point, outside_spawn_point, sleep_point;
    WeakRef<Node> pet_spawn_point1, pet_spawn_point2, fixed_outside_spawn_point;
    WeakRef<Node> character_parent, outside_scene_parent, effect_parent, last_player_parent;
    Dictionary region_data;
    WeakRef<PetSystem> pet_system;
    WeakRef<Node> npc_system;
    WeakRef<Node> incident_system;
    WeakRef<InvestmentSystem> investment_system;
    WeakRef<InfidelitySystem> infidelity_system;
    WeakRef<Node> achievement_system, difficulty_system, trash_can_service, recruitment_system;
    WeakRef<Node> scratch_card_shop_parent, scratch_card_shop, time_event_system, tutorial_system;
    WeakRef<Node> current_room;
    String current_question_course, current_question_res;
    String current_chat_npc, current_chat_res;
    Ref<EventData> current_event;
    Dictionary current_context;
    int64_t current_warning_style = 1;
    String current_reward_photo, current_travel;
    Dictionary current_travel_progress;
    Variant current_event_button;
    String current_companion;
    WeakRef<Node> current_comp_ins;
    bool fishing_tscn_is_active = false;
    int64_t fishing_mode = 1;  // FishingMode: AUTO 0, MANUAL 1
    double o_job_emotion = 0.0;
    double o_job_sleep = 0.0;
    double m_job_salary = 1.0;

    // Grants a reward dictionary (see RewardGranter), then shows the item panel and the gold prompt.
    void grant_reward(const Dictionary& reward, const Dictionary& event_context);
    // "effective", "normal" or "inefficient" from the context's health, emotion and sleep.
    static String get_current_job_efficiency(const Dictionary& context);
    void register_current_event_context(const Ref<EventData>& event, const Dictionary& context,
                                        int64_t warning_style = 1);
    // Offers the registered event; 0 queued, 1 prerequisite failed, 2 player busy.
    int64_t execute_current_event_context();

    // Answer callbacks named by dialogue timelines.
    void correct_answer_reward();
    void wrong_answer_reward();
    void trigger_extra_question();
    void correct_chat_reward();
    void wrong_chat_reward();
    void keep_text_note(const String& text_path);
    void keep_pic_note(const String& pic_path);
    void purchase_photo();

    Node* change_outside_scene(const String& scene_path);
    void set_character_random_pos();
    void reset_character_pos();
    void on_player_died_confirm();

    // Shared by reward granting and the answer callbacks.
    void add_course_points(const String& course, int64_t points);
    void add_relationship(const String& npc, int64_t points);
    void speak_at_talker(const String& dialog_path);
    void player_talk(const String& dialog_path);

    Dictionary get_save_data() const;

    void _ready() override;
    // A left press anywhere shows the click cursor until it is released.
    void _input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    static void set_cursor(int shape, const char* path);
};
