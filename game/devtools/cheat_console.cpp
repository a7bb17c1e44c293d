/*
 * Matches a submitted line against a constant table of command texts and runs the effect stored
 * beside the match. Enter and the toggle key both lead to on_text_submitted, which prints the
 * line, hands it to apply_magic and clears the field. Effects hold no state: they find the player,
 * managers and panels when they run, mostly through the *_or_warn helpers, which log a missing
 * target and return null. The toggle key works once register_action has put its action into the
 * input map.
 */
#include "game/devtools/cheat_console.h"

#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/style_box_flat.h"
#include "engine/ui/utf8_text.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/incident_system.h"
#include "game/careers/recruitment/recruitment_panel.h"
#include "game/careers/travel/waybill_panel.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/diary_manager.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_progress.h"
#include "game/characters/npc_system.h"
#include "game/characters/player.h"
#include "game/devtools/dev_tools.h"
#include "game/interface/menu_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/dialog_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/timers/update_time_data.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"

REGISTER_CLASS(CheatConsole);
REGISTER_SCENE(CheatConsole::SCENE, false, [] { return static_cast<Node*>(new CheatConsole()); });

namespace {

// The records the commands name.
constexpr const char* NPC_LOVER = "resource/npc_data/npcd1";
constexpr const char* NPC_FRIEND = "resource/npc_data/npcd9";
constexpr const char* PLAYER_LINE = "resource/dialog_data/dialogwb6928";
constexpr const char* CHAT_LINE = "resource/dialog_data/dialogwb9013";
constexpr const char* PHOTO_TRAVEL = "resource/travel/travel35";
constexpr const char* NOTE_PICTURE = "icon.svg";
constexpr int NOTE_COUNT = 12;

// Each effect gets its own command text for the warning when its target is missing.
using Effect = void (*)(const char* command);
// One table row. The effect is a plain function pointer, so its lambda cannot capture anything and
// must look up whatever it changes when it runs. The text is both the key a line is compared with
// and the name that appears in warnings.
struct Command {
    const char* text;
    Effect run;
};

// Only logs; the caller still has to stop by itself. For example, absent("full hp", "player")
// writes: cheat "full hp": no player.
void absent(const char* command, const char* what) { Logger::warn("cheat \"%s\": no %s", command, what); }

// Logs the missing player itself, so callers only test the result and add no warning of their own.
// The other *_or_warn helpers keep the same contract.
Player* player_or_warn(const char* command) {
    Player* p = Player::current();
    if (!p) absent(command, "player");
    return p;
}

GameLogic* logic_or_warn(const char* command) {
    GameSystem* gs = GameSystem::get();
    // A missing GameSystem and an empty game_logic reference both end as null here and give the
    // same warning.
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    if (!logic) absent(command, "game logic");
    return logic;
}

MenuManager* menus_or_warn(const char* command) {
    MenuManager* menus = MenuManager::get();
    if (!menus) absent(command, "menu manager");
    return menus;
}

// The pointer to member lets one helper serve every WeakRef<Node> field of GameSystem. T appears
// in no parameter, so each call must name it. A node of another type fails the dynamic_cast and
// counts as missing, just like an empty reference.
template <typename T>
T* registry_or_warn(const char* command, WeakRef<Node> GameSystem::*field, const char* what) {
    GameSystem* gs = GameSystem::get();
    T* node = gs ? dynamic_cast<T*>((gs->*field).get()) : nullptr;
    if (!node) absent(command, what);
    return node;
}

// The amount is signed: "lose money" sends -1000000 down the same path as "show money", and
// nothing here compares it with the balance.
void add_gold(const char* command, int64_t amount) {
    if (Player* p = player_or_warn(command)) p->add_gold(amount);
}

// One value fills all five arguments of cheat_status: 100 for "full hp", 5 for "low hp".
void set_status(const char* command, double value) {
    if (Player* p = player_or_warn(command)) p->cheat_status(value, value, value, value, value);
}

// Moves the stored update time relative to its present value, so repeats add up: running "king
// crimson" twice moves it by 480. No event is executed here; that is what "gaokuaidian" does.
void move_clock(const char* command, double units) {
    if (GameLogic* logic = logic_or_warn(command)) logic->set_last_update_time(logic->get_last_update_time() + units);
}

// The periodic timer comes due at its next step.
void timer_due(const char* command, const char* timer) {
    GameLogic* logic = logic_or_warn(command);
    // Stops here because logic_or_warn has already logged. Going on would dereference null. Past
    // this point the only thing that can be missing is the timer, and the warning then names the
    // timer itself.
    if (!logic) return;
    if (UpdateTimeData* t = logic->get_timer(timer))
        t->set_current_time(0.1);
    else
        absent(command, timer);
}

// Loads the record by path for each call and queues it with the given context, which is empty
// unless the command supplies one. A record that does not load is reported and nothing is queued.
// The result of add_event_to_list is dropped on purpose, hence the cast to void.
void queue_event(const char* command, const String& path, const Dictionary& context = Dictionary()) {
    GameLogic* logic = logic_or_warn(command);
    if (!logic) return;
    Ref<EventData> event = ResourceLoader::load_as<EventData>(path);
    if (event.is_null()) {
        absent(command, "event record");
        return;
    }
    (void)logic->add_event_to_list(event, context);
}

NPCProgress* ledger_or_warn(const char* command) {
    Player* p = player_or_warn(command);
    NPCProgress* ledger = p ? p->npc_progress() : nullptr;
    // Tests p as well, because a missing player was already logged by player_or_warn; one failure
    // gives one warning. The same pattern guards the job, company panel and message box helpers
    // below.
    if (p && !ledger) absent(command, "relationship ledger");
    return ledger;
}

// Adds relationship to an NPC the ledger knows.
void befriend(const char* command, const char* npc, bool lover) {
    NPCProgress* ledger = ledger_or_warn(command);
    if (!ledger) return;
    // An NPC without an entry is left alone rather than added, so neither the lover flag nor the
    // points reach a character the ledger does not list.
    if (!ledger->npc_progress().has(npc)) {
        absent(command, "ledger entry");
        return;
    }
    if (lover) ledger->set_lover(npc, true);
    // The ledger takes a map from NPC path to gain; here it holds a single pair with a gain of
    // 200.
    ledger->add_relationship_progress(Dictionary{{npc, 200}});
}

void player_says(const char* command, const char* dialog) {
    if (auto* dialogs = registry_or_warn<DialogManager>(command, &GameSystem::dialog_manager, "dialogue manager"))
        dialogs->player_talk_res(dialog);
}

void add_job_points(const char* command, int64_t points) {
    Player* p = player_or_warn(command);
    if (!p) return;
    JobProgress* jobs = p->job_progress();
    if (!jobs) {
        absent(command, "job ledger");
        return;
    }
    jobs->cheat_add_point(points);
    // A missing menu manager is passed over without a warning: the points are already in the
    // ledger and only the display goes without its refresh.
    if (MenuManager* menus = MenuManager::get()) menus->update_job_ui();
}

void start_incident(const char* command, const char* incident) {
    if (auto* incidents = registry_or_warn<IncidentSystem>(command, &GameSystem::incident_system, "incident system"))
        incidents->execute_incident(incident);
}

// A CurrentJob whose current_job_data is null counts as holding no job. Callers may therefore use
// current_job_data after a non-null result without testing it again, as "assume crypt" does.
CurrentJob* held_job_or_warn(const char* command) {
    Player* p = player_or_warn(command);
    CurrentJob* job = p ? p->current_job() : nullptr;
    if (p && (!job || job->current_job_data.is_null())) {
        absent(command, "current job");
        return nullptr;
    }
    return job;
}

void add_shifts(const char* command, int64_t shifts) {
    if (CurrentJob* job = held_job_or_warn(command)) job->current_consecutive += shifts;
}

// The menu manager keeps the panel as a general node, so it is cast to reach the company's own
// members. A node of another type is reported like a missing one.
MyCompanyPanel* company_or_warn(const char* command) {
    MenuManager* menus = menus_or_warn(command);
    auto* company = menus ? dynamic_cast<MyCompanyPanel*>(menus->my_company_panel.get()) : nullptr;
    if (menus && !company) absent(command, "company panel");
    return company;
}

// Shared by two commands: "yunhuo" puts its waybill panel under this node, and "wakaru" frees
// every child of it, that panel included.
Node* box_parent_or_warn(const char* command) {
    MenuManager* menus = menus_or_warn(command);
    Node* parent = menus ? menus->onetime_confirm_panel_parent.get() : nullptr;
    if (menus && !parent) absent(command, "message box parent");
    return parent;
}

void set_locale(const char* command, const char* locale) {
    if (TranslationServer* tr = TranslationServer::get())
        tr->set_locale(locale);
    else
        absent(command, "translation table");
}

// Searched from the top, stopping at the first match, so each text must be unique or the later row
// can never run. Row order is also the order command_texts returns. The parameter c is the row's
// own text, passed on for warnings.
const Command COMMANDS[] = {
    // Money, needs and the player.
    {"show money", [](const char* c) { add_gold(c, 1000000); }},
    {"lose money", [](const char* c) { add_gold(c, -1000000); }},
    {"full hp", [](const char* c) { set_status(c, 100); }},
    {"low hp", [](const char* c) { set_status(c, 5); }},
    {"jirouren",
     [](const char* c) {
         if (Player* p = player_or_warn(c)) p->workout_time += 500;
     }},
    {"shuagongde",
     [](const char* c) {
         if (Player* p = player_or_warn(c)) p->add_reputation(20);
     }},
    {"wasted",
     [](const char* c) {
         Player* p = player_or_warn(c);
         if (!p) return;
         // A player without a status object only skips the health change; the dying time below is
         // set either way.
         if (CharacterStatus* status = p->character_status()) status->set_current_health(0);
         p->current_dying_time = 10000;
     }},
    {"lost memory",
     [](const char* c) {
         if (Player* p = player_or_warn(c)) p->has_confession = false;
     }},
    // Clock, events, timers and weather.
    {"gaokuaidian",
     [](const char* c) {
         if (GameLogic* logic = logic_or_warn(c)) logic->execute_events_now();
     }},
    {"king crimson", [](const char* c) { move_clock(c, 240); }},
    {"madeinheaven", [](const char* c) { move_clock(c, 72000); }},
    {"zhaowowan", [](const char* c) { timer_due(c, "npc_invite_time1"); }},
    {"gamble", [](const char* c) { timer_due(c, "lucky_scratch_card_update_time"); }},
    {"linggangu", [](const char* c) { timer_due(c, "inspire_update_time"); }},
    {"woyaoliugou", [](const char* c) { timer_due(c, "walkpet_cooldown_time1"); }},
    {"woyaojianshen", [](const char* c) { timer_due(c, "workout_cooldown_time1"); }},
    {"ended", [](const char* c) { timer_due(c, "run_company_update_time"); }},
    {"yiwai", [](const char* c) { queue_event(c, "resource/event/event11"); }},
    {"touzishibai", [](const char* c) { queue_event(c, "resource/event/event73"); }},
    {"jianshenshibai", [](const char* c) { queue_event(c, "resource/event/event123"); }},
    {"renshipengyou", [](const char* c) { queue_event(c, "resource/event/event96"); }},
    {"zhaopian",
     [](const char* c) {
         // The one queued event that carries a context: a flag for the unfinished photo and the
         // path of the travel record.
         queue_event(c, "resource/event/event94",
                     Dictionary{{"context_photo_unfinished", true}, {"travel", String(PHOTO_TRAVEL)}});
     }},
    {"biantian",
     [](const char* c) {
         auto* weather = registry_or_warn<WeatherSystem>(c, &GameSystem::weather_system, "weather system");
         // Null when the weather system is missing, which is already logged, or when the system
         // has no state machine. The second test on weather below keeps the two cases apart, so
         // only the latter adds a warning.
         WeatherStateMachine* machine = weather ? weather->weather_state_machine.get() : nullptr;
         if (machine)
             machine->change_random_weather();
         else if (weather)
             absent(c, "weather state machine");
     }},
    // NPCs, dialogue and the diary.
    {"lairena",
     [](const char* c) {
         if (auto* npcs = registry_or_warn<NPCSystem>(c, &GameSystem::npc_system, "NPC system")) npcs->spawn_npc();
     }},
    {"wanrenmi",
     [](const char* c) {
         if (NPCProgress* ledger = ledger_or_warn(c)) ledger->cheat_full_npc_progress();
     }},
    {"1renmi", [](const char* c) { befriend(c, NPC_LOVER, true); }},
    {"woainpc9", [](const char* c) { befriend(c, NPC_FRIEND, false); }},
    {"kaowo", [](const char* c) { player_says(c, PLAYER_LINE); }},
    {"woyaoliaotian",
     [](const char* c) {
         // Set before the line starts, so the chat partner is in place when the dialogue manager
         // gets it. A missing GameSystem needs no warning here, since player_says reports it in
         // the next step.
         if (GameSystem* gs = GameSystem::get()) gs->current_chat_npc = NPC_LOVER;
         player_says(c, CHAT_LINE);
     }},
    {"noted",
     [](const char* c) {
         GameSystem* gs = GameSystem::get();
         DiaryManager* diary = gs ? gs->diary_manager.get() : nullptr;
         if (!diary) {
             absent(c, "diary manager");
             return;
         }
         // Makes twelve calls with identical arguments; the counter only sets how many.
         for (int i = 0; i < NOTE_COUNT; ++i) diary->keep_note("", NOTE_PICTURE, "test", "");
     }},
    // Courses, jobs, incidents and the company.
    {"xuebamode",
     [](const char* c) {
         Player* p = player_or_warn(c);
         if (!p) return;
         if (CourseProgress* courses = p->course_progress())
             courses->cheat_complete_all_course();
         else
             absent(c, "course ledger");
     }},
    {"gongzuokuang", [](const char* c) { add_job_points(c, 30); }},
    {"gandi", [](const char* c) { add_job_points(c, 200); }},
    {"gaoshiqing",
     [](const char* c) {
         // Leaves the choice of incident to the system, while the three commands that use
         // start_incident each name one by path.
         if (auto* incidents = registry_or_warn<IncidentSystem>(c, &GameSystem::incident_system, "incident system"))
             incidents->random_pick_execute();
     }},
    {"youxiaotou", [](const char* c) { start_incident(c, "resource/incident/incident3"); }},
    {"youheike", [](const char* c) { start_incident(c, "resource/incident/incident4"); }},
    {"youlanqiu", [](const char* c) { start_incident(c, "resource/incident/incident1"); }},
    {"woyaotiaocao", [](const char* c) { add_shifts(c, 10); }},
    {"gan6ci", [](const char* c) { add_shifts(c, 6); }},
    {"assume crypt",
     [](const char* c) {
         // The shared record in memory only: every reader sees the perk until it is loaded anew.
         if (CurrentJob* job = held_job_or_warn(c)) job->current_job_data->job_context = Dictionary{{"com_talent_offset", "8V2"}};
     }},
    {"yunhuo",
     [](const char* c) {
         // Found before the panel is made, so no panel is created when there is nowhere to put it.
         Node* parent = box_parent_or_warn(c);
         if (!parent) return;
         auto* panel = dynamic_cast<WaybillPanel*>(SceneRegistry::instantiate(CheatConsole::WAYBILL_PANEL));
         if (!panel) {
             absent(c, "waybill panel scene");
             return;
         }
         parent->add_child(panel);
         panel->update_ui1("PF25", "WP215");
     }},
    {"recycle",
     [](const char* c) {
         if (MyCompanyPanel* company = company_or_warn(c))
             company->set_total_material_value(company->get_total_material_value() + 10000);
     }},
    {"fireallnpc",
     [](const char* c) {
         MyCompanyPanel* company = company_or_warn(c);
         if (!company) return;
         RecruitmentPanel* recruitment = company->recruitment_panel();
         if (!recruitment) {
             absent(c, "recruitment panel");
             return;
         }
         // Collects the paths of the recruitment pool. A pool without "npc_pool" gives an empty
         // list, entries that are not dictionaries are skipped, and a dictionary without "path"
         // adds an empty string.
         Array fired;
         for (const Variant& entry : recruitment->employee_template_pool.get("npc_pool", Array()).as_array())
             if (entry.is_dict()) fired.push_back(entry.as_dict().get("path", ""));
         // Replaces the company's list instead of extending it, so names put there earlier remain
         // only if the pool holds them too.
         company->fired_npc = fired;
     }},
    {"clearkeystate",
     [](const char* c) {
         ItemManager* items = ItemManager::get();
         if (!items) {
             absent(c, "inventory");
             return;
         }
         // The reference is const but the slot behind it is not, so the flag is written into each
         // returned slot in place. With no such keys the loop does nothing.
         for (const Ref<ItemSlot>& slot : items->get_house_key_for_company()) slot->custom_properties["is_ufrc"] = false;
     }},
    // Interface and inventory.
    {"shuozhongwen", [](const char* c) { set_locale(c, "zh"); }},
    {"shuoyingwen", [](const char* c) { set_locale(c, "en"); }},
    {"wakaru",
     [](const char* c) {
         // Clears every child, whoever added it. queue_free puts off the deletion, so the nodes
         // stay valid while the loop walks over them.
         if (Node* parent = box_parent_or_warn(c))
             for (Node* child : parent->get_children()) child->queue_free();
     }},
    {"kaifangmo",
     [](const char* c) {
         MenuManager* menus = menus_or_warn(c);
         if (!menus) return;
         // Walks three pointers to members. Each field is handled by itself: a missing node logs a
         // warning and the loop goes on to the next, so the others still get the flag.
         for (WeakRef<Node> MenuManager::*field :
              {&MenuManager::change_skin_panel, &MenuManager::play_game_button, &MenuManager::watch_tv_button}) {
             if (Node* node = (menus->*field).get())
                 node->set("is_debug", true);
             else
                 absent(c, "wardrobe, play-game or watch-TV button");
         }
     }},
    {"clearitemslot",
     [](const char* c) {
         // Replaced without the change announcement: open views keep the old contents.
         if (ItemManager* items = ItemManager::get())
             items->item_slots.clear();
         else
             absent(c, "inventory");
     }},
};

}  // namespace

CheatConsole::CheatConsole() {
    set_name("debug_panel");
    set_anchors_and_offsets_preset(PRESET_CENTER_TOP);
    // With the anchors at the top centre, -260 to 260 gives a panel 520 wide and 80 to 136 gives
    // it a height of 56.
    set_offset(SIDE_LEFT, -260);
    set_offset(SIDE_RIGHT, 260);
    set_offset(SIDE_TOP, 80);
    set_offset(SIDE_BOTTOM, 136);
    add_theme_stylebox_override(
        "panel", StyleBoxFlat::make_flat(Color(0.1, 0.1, 0.13, 0.94), 8, 2, Color(0.4, 0.4, 0.5, 1.0), 8, 8));
    line_edit_ = create_child<LineEdit>("LineEdit");
    line_edit_->set_unique_name_in_owner(true);
    line_edit_->set_owner(this);
    line_edit_->set_auto_translate(false);
    line_edit_->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    for (Side side : {SIDE_LEFT, SIDE_TOP}) line_edit_->set_offset(side, 10);
    // Negative because these offsets count from the far edges. Ten units on every side leave a
    // line of 500 by 36 inside the panel.
    for (Side side : {SIDE_RIGHT, SIDE_BOTTOM}) line_edit_->set_offset(side, -10);
    line_edit_->connect("text_submitted",
                        Callable([this](const Array& a) { on_text_submitted(a[0].to_string()); }, this));
    hide();
}

void CheatConsole::register_action() {
    if (!DevTools::enabled()) return;
    InputMap& map = InputMap::get();
    // Makes repeated calls harmless: an action that already exists keeps the bindings it has and
    // gets no second backquote.
    if (map.has_action(TOGGLE_ACTION)) return;
    map.add_action(TOGGLE_ACTION);
    map.action_add_binding(TOGGLE_ACTION, InputMap::key(SDLK_BACKQUOTE));
}

std::vector<String> CheatConsole::command_texts() {
    std::vector<String> texts;
    for (const Command& command : COMMANDS) texts.emplace_back(command.text);
    return texts;
}

void CheatConsole::toggle_debug_panel() {
    if (is_visible()) {
        // Submitting comes before hiding and also clears the line, so the next opening starts with
        // an empty field.
        on_text_submitted(line_edit_->get_text());
        hide();
    } else {
        show();
    }
}

// Prints before matching, so lines that name no command are logged as well. The clearing comes
// last, after the final use of the text.
void CheatConsole::on_text_submitted(const String& text) {
    print_line(text);
    apply_magic(text);
    line_edit_->clear();
}

bool CheatConsole::apply_magic(const String& command) {
    for (const Command& entry : COMMANDS) {
        // Compares contents with no trimming or case folding: "Full hp" and "full hp " both run
        // through the whole table and return false.
        if (command != entry.text) continue;
        entry.run(entry.text);
        if (ToastManager* toasts = ToastManager::get()) toasts->show_success(SUCCESS_TOAST);
        return true;
    }
    return false;
}

void CheatConsole::_input(const InputEvent& event) {
    if (event.is_action_pressed(TOGGLE_ACTION)) {
        // Marked as handled before toggling, so the key press that opens or closes the console is
        // not also taken as input elsewhere.
        InputRouter::set_input_as_handled();
        toggle_debug_panel();
        return;
    }
    // The backquote's own character never lands in the line.
    if (event.is_text() && event.text == "`") InputRouter::set_input_as_handled();
}

void CheatConsole::_visibility_changed() {
    // Runs on hiding as well, hence the visibility test. The tree test covers changes made outside
    // the scene tree, where there is no focus to take and no frame to wait for.
    if (is_visible() && is_inside_tree()) start_task(this, focus_line());
}

// Takes the focus at once, then waits one frame before placing the caret, so the position is set
// after the frame in which the focus changed.
Task CheatConsole::focus_line() {
    line_edit_->grab_focus();
    co_await next_frame();
    // The caret column counts characters, not bytes, so the text is decoded first. "ab测" takes 5
    // bytes in UTF-8 but decodes to 3 code points, and the caret goes to column 3.
    line_edit_->set_caret_column(int(utf8::decode(line_edit_->get_text()).size()));
}

void CheatConsole::bind_members(ClassBinder& b) {
    b.method("toggle_debug_panel", &CheatConsole::toggle_debug_panel);
    b.method("on_text_submitted", &CheatConsole::on_text_submitted);
    b.method("apply_magic", &CheatConsole::apply_magic);
}
