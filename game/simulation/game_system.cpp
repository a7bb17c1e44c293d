/*
 * Carries out the actions that involve several world systems at once, reaching each through the
 * weak registry fields and usually doing nothing when a needed one is absent. A chosen event is
 * stored by register_current_event_context and later offered to the game logic by
 * execute_current_event_context, which starts the job and charges the course only once the event
 * is queued. The dialogue callbacks share the current question and chat fields:
 * trigger_extra_question records the question that correct_answer_reward pays for. The rest moves
 * characters, swaps the outside scene, ends a game at death and draws the mouse cursor.
 */
#include "game/simulation/game_system.h"

#include <cmath>

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/mouse_cursor.h"
#include "game/careers/course_data.h"
#include "game/careers/investment_system.h"
#include "game/careers/job_data.h"
#include "game/careers/travel_data.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/dialog_data.h"
#include "game/characters/diary_manager.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/characters/travel_progress.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/items/buff_handler.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/rewards/reward_granter.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/filter_utils.h"
#include "game/simulation/utils/random_utils.h"

GameSystem::GameSystem() : GlobalSingleton(this) { set_name("GameSystem"); }

// Before a scene tree exists this answers null, so callers have to test the result.
Object* GameSystem::find_singleton(const String& name) {
    SceneTree* tree = SceneTree::get_or_null();
    return tree ? tree->get_autoload(name) : nullptr;
}

String GameSystem::get_current_job_efficiency(const Dictionary& context) {
    // A missing value counts as 0, so an empty context rates "inefficient". The lowest of the
    // three decides: 95, 95 and 89 give "normal", while 95, 95 and 59 give "inefficient".
    double h = context.get("health", 0).to_float();
    double e = context.get("emotion", 0).to_float();
    double s = context.get("sleep", 0).to_float();
    if (h >= 90 && e >= 90 && s >= 90) return "effective";
    if (h >= 60 && e >= 60 && s >= 60) return "normal";
    return "inefficient";
}

// There is one slot only: a second registration replaces the first. Executing does not empty the
// slot, so the same event can be offered again without registering it anew.
void GameSystem::register_current_event_context(const Ref<EventData>& event, const Dictionary& context,
                                                int64_t warning_style) {
    current_event = event;
    current_context = context;
    current_warning_style = warning_style;
}

int64_t GameSystem::execute_current_event_context() {
    if (BuffHandler* buffs = BuffHandler::get()) buffs->on_study();
    GameLogic* logic = game_logic.get();
    // A missing game logic is reported with the prerequisite code but without the panel, so the
    // log entry is what tells the two cases apart.
    if (!logic) {
        Logger::error("execute_current_event_context: no game logic");
        return GameLogic::EVENT_PREREQUISITE_FAILED;
    }
    // No time is given, so button_add_event works with its default of -1.0.
    int64_t result = logic->button_add_event(current_event, current_context);
    // Only a failed prerequisite opens the panel here. A busy player gets neither panel nor
    // charge, and the caller has to react to the returned code.
    if (result == GameLogic::EVENT_PREREQUISITE_FAILED) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(WarningText::general_req_not_statisfied, nullptr, "", "");
    } else if (result == GameLogic::EVENT_QUEUED) {
        // The job starts and the course is paid for only after the event was queued, so a refused
        // event costs nothing. The context holds the cost as a positive number: a course_cost of
        // 200 calls add_gold(-200).
        Player* p = player.get();
        if (p && current_context.has("job"))
            if (CurrentJob* job = p->current_job()) job->start_job(current_context.get("job").to_string());
        if (p && current_context.has("course_cost")) p->add_gold(-current_context.get("course_cost").to_int());
    }
    return result;
}

// The granter is a temporary made for this one call, so nothing carries over from one reward to
// the next.
void GameSystem::grant_reward(const Dictionary& reward, const Dictionary& event_context) {
    RewardGranter(*this).grant(reward, event_context);
}

void GameSystem::add_course_points(const String& course, int64_t points) {
    Player* p = player.get();
    // The progress object takes a dictionary of course to points, hence the single pair. Without a
    // player, or without course progress on it, the points are dropped silently.
    if (CourseProgress* cp = p ? p->course_progress() : nullptr) cp->add_course_point(Dictionary{{course, points}});
}

// The points may be negative: wrong_chat_reward passes -8 through here.
void GameSystem::add_relationship(const String& npc, int64_t points) {
    Player* p = player.get();
    if (NPCProgress* np = p ? p->npc_progress() : nullptr) np->add_relationship_progress(Dictionary{{npc, points}});
}

void GameSystem::speak_at_talker(const String& dialog_path) {
    // The dialogue manager is held as a plain Node, so it is called by method name. The has_method
    // test turns the request into a no-op for a node that lacks the method.
    Node* dialog = dialog_manager.get();
    if (dialog && dialog->has_method("talk_resource"))
        dialog->call("talk_resource", Array{dialog_path, Variant(static_cast<const Object*>(talker.get()))});
}

void GameSystem::player_talk(const String& dialog_path) {
    Node* dialog = dialog_manager.get();
    if (dialog && dialog->has_method("player_talk_res")) dialog->call("player_talk_res", Array{dialog_path});
}

void GameSystem::correct_answer_reward() {
    Player* p = player.get();
    CourseProgress* cp = p ? p->course_progress() : nullptr;
    // An empty course means there is no question to reward, so a stray callback adds no points.
    if (!cp || current_question_course.empty()) return;
    cp->add_course_point(Dictionary{{current_question_course, 3}});
    // The pair names the question the way trigger_extra_question stored it: the course, then the
    // entry drawn from that course's pool. Both fields keep their values afterwards.
    cp->remove_question_from_pool(Dictionary{{current_question_course, current_question_res}});
}

void GameSystem::wrong_answer_reward() {
    if (BuffHandler* buffs = BuffHandler::get()) buffs->on_answer_incorrect();
}

// Asks a random question of the current course's pool, if it has one.
void GameSystem::trigger_extra_question() {
    Player* p = player.get();
    CourseProgress* cp = p ? p->course_progress() : nullptr;
    if (!cp) return;
    // A course without an entry gives an empty array. The method then leaves before touching
    // current_question_res, so the earlier question stays recorded.
    Array pool = cp->course_question_pool().get(current_question_course, Array()).as_array();
    if (pool.empty()) return;
    // The question is recorded before the talk starts, because the answer callbacks take no
    // arguments and correct_answer_reward reads it from this field.
    current_question_res = RandomUtils::pick_one(pool).to_string();
    player_talk(current_question_res);
}

// A right and a wrong answer weigh the same, so one of each adds 8 and then -8, a sum of 0. Both
// apply to whichever NPC current_chat_npc names at the time of the answer.
void GameSystem::correct_chat_reward() { add_relationship(current_chat_npc, 8); }
void GameSystem::wrong_chat_reward() { add_relationship(current_chat_npc, -8); }

void GameSystem::keep_text_note(const String& text_path) {
    // keep_note takes the text path first and the picture path second; keep_pic_note fills the
    // other place.
    if (DiaryManager* diary = diary_manager.get()) diary->keep_note(text_path, "");
}

void GameSystem::keep_pic_note(const String& pic_path) {
    if (DiaryManager* diary = diary_manager.get()) diary->keep_note("", pic_path);
}

void GameSystem::purchase_photo() {
    if (current_travel.empty()) return;
    // The record serves only to label the photo with the travel's name. If it cannot be loaded,
    // the photo is still kept, with an empty name.
    Ref<TravelData> travel = cached_record<TravelData>(current_travel);
    if (DiaryManager* diary = diary_manager.get())
        diary->keep_note("", current_reward_photo, travel.is_valid() ? travel->travel_name : String());
    // Without a "photo" entry the erase acts on an empty temporary dictionary and changes nothing.
    current_travel_progress.get("photo", Dictionary()).as_dict().erase(current_reward_photo);
}

Node* GameSystem::change_outside_scene(const String& scene_path) {
    Node* parent = outside_scene_parent.get();
    if (!parent) return nullptr;
    // The loop runs over a copy of the child list, so changes to the real list cannot disturb it.
    // queue_free only marks the old children for deletion, so they can still sit beside the new
    // scene for the rest of the frame.
    for (Node* child : std::vector<Node*>(parent->get_children())) child->queue_free();
    // The old scenes are already queued for deletion here, so a path that gives no scene leaves
    // the parent empty and returns null.
    Node* scene = SceneRegistry::instantiate(scene_path);
    if (scene) parent->add_child(scene);
    return scene;
}

void GameSystem::set_character_random_pos() {
    // Every character asks for a position of its own, so the player and the pets spread out
    // instead of sharing one spot.
    if (Player* p = player.get()) p->set_global_position(Player::get_random_target_pos());
    if (PetSystem* pets = pet_system.get())
        for (const Variant& v : pets->pets)
            if (auto* pet = variant_as<Node2D>(v)) pet->set_global_position(Player::get_random_target_pos());
}

// Only characters standing directly under character_parent go back to the home spawn point; one
// that was moved under another parent keeps its place. Without a parent, a Node2D spawn point and
// a player, nobody is moved, the pets included.
void GameSystem::reset_character_pos() {
    Node* parent = character_parent.get();
    auto* spawn = dynamic_cast<Node2D*>(home_spawn_point.get());
    Player* p = player.get();
    if (!parent || !spawn || !p) return;
    if (p->get_parent() == parent) p->set_global_position(spawn->get_global_position());
    if (PetSystem* pets = pet_system.get())
        for (const Variant& v : pets->pets)
            if (auto* pet = variant_as<Node2D>(v); pet && pet->get_parent() == parent)
                pet->set_global_position(spawn->get_global_position());
}

void GameSystem::on_player_died_confirm() {
    // The slot is deleted before the scene changes. The same saving manager names the slot and
    // deletes it, so no slot number is kept here.
    if (Object* saving = find_singleton("SavingManager")) saving->call("delete_slot", Array{saving->call("target_slot")});
    Object* transition = find_singleton("TransitionManager");
    // The transition manager is preferred; without it, or without its method, the tree changes
    // directly to the same scene.
    if (transition && transition->has_method("transition_to_scene")) {
        transition->call("transition_to_scene", Array{"main_interface"});
    } else if (SceneTree* tree = SceneTree::get_or_null()) {
        tree->change_scene_to_file("main_interface");
    }
}

void GameSystem::set_cursor(int shape, const char* path) {
    // Leaving early keeps the image this shape already had, so without a click picture a press
    // simply shows no change.
    if (!TextureCache::exists(path)) return;
    MouseCursor::set_custom_image(CursorShape(shape), TextureCache::load(path));
}

void GameSystem::_ready() {
    set_cursor(CURSOR_ARROW, CURSOR_DEFAULT);
    set_cursor(CURSOR_POINTING_HAND, CURSOR_DROP);
    set_cursor(CURSOR_IBEAM, CURSOR_TEXT);
}

void GameSystem::_input(const InputEvent& event) {
    // Only the left button counts, and only the arrow shape changes, so the hand and text cursors
    // keep their pictures during a press. The event is not marked as handled, which lets the click
    // go on to whatever lies beneath.
    if (!event.is_mouse_button() || event.button_index != MOUSE_BUTTON_LEFT) return;
    set_cursor(CURSOR_ARROW, event.is_pressed() ? CURSOR_CLICK : CURSOR_DEFAULT);
}

Dictionary GameSystem::get_save_data() const {
    SceneTree* tree = SceneTree::get_or_null();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    // Only a current scene named "World" yields save data; anywhere else, such as the main menu,
    // the result is an empty dictionary.
    if (!scene || scene->get_name() != "World") return Dictionary();
    return Dictionary{{"self", get_path().str()}, {"current_companion", current_companion}};
}

void GameSystem::bind_members(ClassBinder& b) {
    b.property("game_logic", &GameSystem::game_logic, PROPERTY_NONE);
    b.property("player", &GameSystem::player, PROPERTY_NONE);
    b.property("diary_manager", &GameSystem::diary_manager, PROPERTY_NONE);
    b.property("pet_system", &GameSystem::pet_system, PROPERTY_NONE);
    b.property("investment_system", &GameSystem::investment_system, PROPERTY_NONE);
    b.property("infidelity_system", &GameSystem::infidelity_system, PROPERTY_NONE);
// The macro makes the property name from the field name, so GS_NODE_FIELD(talker) binds "talker".
// Renaming a field here also renames its property for everyone who looks it up by string.
#define GS_NODE_FIELD(f) b.property(#f, &GameSystem::f, PROPERTY_NONE);
    GS_NODE_FIELD(weather_system)
    GS_NODE_FIELD(decorate_manager) GS_NODE_FIELD(camera_group) GS_NODE_FIELD(dialog_manager) GS_NODE_FIELD(talker)
        GS_NODE_FIELD(home_spawn_point) GS_NODE_FIELD(room_spawn_point) GS_NODE_FIELD(outside_spawn_point)
            GS_NODE_FIELD(sleep_point) GS_NODE_FIELD(pet_spawn_point1) GS_NODE_FIELD(pet_spawn_point2)
                GS_NODE_FIELD(fixed_outside_spawn_point) GS_NODE_FIELD(character_parent)
                    GS_NODE_FIELD(outside_scene_parent) GS_NODE_FIELD(effect_parent) GS_NODE_FIELD(last_player_parent)
                        GS_NODE_FIELD(npc_system) GS_NODE_FIELD(incident_system) GS_NODE_FIELD(achievement_system)
                            GS_NODE_FIELD(difficulty_system) GS_NODE_FIELD(trash_can_service)
                                GS_NODE_FIELD(recruitment_system) GS_NODE_FIELD(scratch_card_shop_parent)
                                    GS_NODE_FIELD(scratch_card_shop) GS_NODE_FIELD(time_event_system)
                                        GS_NODE_FIELD(tutorial_system) GS_NODE_FIELD(current_room)
                                            GS_NODE_FIELD(current_comp_ins)
#undef GS_NODE_FIELD
                                                b.property("region_data", &GameSystem::region_data, PROPERTY_NONE);
    b.property("current_question_course", &GameSystem::current_question_course, PROPERTY_NONE);
    b.property("current_question_res", &GameSystem::current_question_res, PROPERTY_NONE);
    b.property("current_chat_npc", &GameSystem::current_chat_npc, PROPERTY_NONE);
    b.property("current_chat_res", &GameSystem::current_chat_res, PROPERTY_NONE);
    b.property("current_event", &GameSystem::current_event, PROPERTY_NONE);
    b.property("current_context", &GameSystem::current_context, PROPERTY_NONE);
    b.property("current_warning_style", &GameSystem::current_warning_style, PROPERTY_NONE);
    b.property("current_reward_photo", &GameSystem::current_reward_photo, PROPERTY_NONE);
    b.property("current_travel", &GameSystem::current_travel, PROPERTY_NONE);
    b.property("current_travel_progress", &GameSystem::current_travel_progress, PROPERTY_NONE);
    b.property("current_companion", &GameSystem::current_companion);
    b.property("fishing_tscn_is_active", &GameSystem::fishing_tscn_is_active, PROPERTY_NONE);
    b.property("fishing_mode", &GameSystem::fishing_mode, PROPERTY_NONE);
    // Set by the difficulty table.
    b.property("o_job_emotion", &GameSystem::o_job_emotion);
    b.property("o_job_sleep", &GameSystem::o_job_sleep);
    b.property("m_job_salary", &GameSystem::m_job_salary);
    // These strings are how the methods are reached by name, for instance from dialogue timelines,
    // so they must stay the same even if the C++ method is renamed.
    b.method("grant_reward", &GameSystem::grant_reward);
    b.method("register_current_event_context", &GameSystem::register_current_event_context);
    b.method("execute_current_event_context", &GameSystem::execute_current_event_context);
    b.method("correct_answer_reward", &GameSystem::correct_answer_reward);
    b.method("wrong_answer_reward", &GameSystem::wrong_answer_reward);
    b.method("trigger_extra_question", &GameSystem::trigger_extra_question);
    b.method("correct_chat_reward", &GameSystem::correct_chat_reward);
    b.method("wrong_chat_reward", &GameSystem::wrong_chat_reward);
    b.method("keep_text_note", &GameSystem::keep_text_note);
    b.method("keep_pic_note", &GameSystem::keep_pic_note);
    b.method("purchase_photo", &GameSystem::purchase_photo);
    b.method("change_outside_scene", &GameSystem::change_outside_scene);
    b.method("set_character_random_pos", &GameSystem::set_character_random_pos);
    b.method("reset_character_pos", &GameSystem::reset_character_pos);
    b.method("on_player_died_confirm", &GameSystem::on_player_died_confirm);
    b.method("get_save_data", &GameSystem::get_save_data);
}

REGISTER_CLASS(GameSystem);
