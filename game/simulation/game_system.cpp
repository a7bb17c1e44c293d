#include "game/simulation/game_system.h"

#include <cmath>

#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/ui/mouse_cursor.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/course_data.h"
#include "game/careers/investment_system.h"
#include "game/careers/job_data.h"
#include "game/careers/travel_data.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/diary_manager.h"
#include "game/characters/dialog_data.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/pet_system.h"
#include "game/characters/player.h"
#include "game/characters/travel_progress.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/event_data.h"
#include "game/simulation/utils/filter_utils.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/random_utils.h"

namespace {

Variant random_entry(const Array& a) {
    if (a.empty()) return Variant();
    return a[size_t(Random::randi_range(0, int64_t(a.size()) - 1))];
}

const char* const NEEDS[] = {"emotion", "health", "sleep", "hunger", "hygiene"};

bool is_need(const String& k) {
    for (const char* n : NEEDS)
        if (k == n) return true;
    return false;
}

// A picture's path from an item's image field (a texture record or a path).
String image_path(const Variant& image) {
    if (auto* r = variant_as<Resource>(image)) return r->get_path();
    return image.is_string() ? image.as_string() : String();
}
}  // namespace

GameSystem::GameSystem() : GlobalSingleton(this) {
    set_name("GameSystem");
}

Object* GameSystem::find_singleton(const String& name) {
    SceneTree* tree = SceneTree::get_or_null();
    return tree ? tree->get_autoload(name) : nullptr;
}

String GameSystem::get_current_job_efficiency(const Dictionary& context) {
    double h = context.get("health", 0).to_float();
    double e = context.get("emotion", 0).to_float();
    double s = context.get("sleep", 0).to_float();
    if (h >= 90 && e >= 90 && s >= 90) return "effective";
    if (h >= 60 && e >= 60 && s >= 60) return "normal";
    return "inefficient";
}

void GameSystem::register_current_event_context(const Ref<EventData>& event, const Dictionary& context,
                                                int64_t warning_style) {
    current_event = event;
    current_context = context;
    current_warning_style = warning_style;
}

int64_t GameSystem::execute_current_event_context() {
    if (BuffHandler* buffs = BuffHandler::get()) buffs->on_study();
    GameLogic* logic = game_logic.get();
    if (!logic) {
        Logger::error("execute_current_event_context: no game logic");
        return GameLogic::EVENT_PREREQUISITE_FAILED;
    }
    int64_t result = logic->button_add_event(current_event, current_context);
    if (result == GameLogic::EVENT_PREREQUISITE_FAILED) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel("INFO_GENERAL_REQ_NOT_STATISFIED", nullptr, "", "");
    } else if (result == GameLogic::EVENT_QUEUED) {
        Player* p = player.get();
        if (p && current_context.has("job"))
            if (CurrentJob* job = p->current_job()) job->start_job(current_context.get("job").to_string());
        if (p && current_context.has("course_cost")) p->add_gold(-current_context.get("course_cost").to_int());
    }
    return result;
}

void GameSystem::grant_reward(const Dictionary& reward, const Dictionary& event_context) {
    grant_reward(reward, event_context, String());
}

void GameSystem::grant_reward(const Dictionary& reward, const Dictionary& event_context,
                              const String& context_text) {
    Gathered g;
    g.context_text = context_text;
    grant_into(reward, event_context, g);
    if (!g.items.empty())
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_reward_confirm_panel("", nullptr, "", "",
                                                    Dictionary{{"title", "NEW_ITEM_TITLE"}, {"show_item", g.items}});
    if (g.gold != 0)
        if (Player* p = player.get())
            p->show_hud_prompt(format("%+d [img=20x20]resource/menu/gold_icon[/img]", g.gold));
}

void GameSystem::grant_into(const Dictionary& reward, const Dictionary& ctx, Gathered& g) {
    for (const auto& [key, value] : reward) {
        if (Logger::is_observed(Logger::INFO)) {
            // An empty text was not made yet: nobody watched when the event began.
            if (g.context_text.empty()) g.context_text = Variant(ctx).to_string();
            Logger::info(format("granting reward: %s %s, with context: %s", value, key, g.context_text));
        }
        grant_key(key, value, ctx, g);
    }
}

void GameSystem::add_course_points(const String& course, int64_t points) {
    Player* p = player.get();
    if (CourseProgress* cp = p ? p->course_progress() : nullptr) cp->add_course_point(Dictionary{{course, points}});
}

void GameSystem::add_relationship(const String& npc, int64_t points) {
    Player* p = player.get();
    if (NPCProgress* np = p ? p->npc_progress() : nullptr) np->add_relationship_progress(Dictionary{{npc, points}});
}

void GameSystem::speak_at_talker(const String& dialog_path) {
    Node* dialog = dialog_manager.get();
    if (dialog && dialog->has_method("talk_resource"))
        dialog->call("talk_resource", Array{dialog_path, Variant(static_cast<const Object*>(talker.get()))});
}

void GameSystem::player_talk(const String& dialog_path) {
    Node* dialog = dialog_manager.get();
    if (dialog && dialog->has_method("player_talk_res")) dialog->call("player_talk_res", Array{dialog_path});
}

void GameSystem::grant_key(const Variant& key_v, const Variant& value, const Dictionary& ctx, Gathered& g) {
    const String key = key_v.to_string();
    Player* p = player.get();
    auto has = [&ctx](const char* k) { return ctx.has(k); };
    auto text = [&ctx](const char* k) { return ctx.get(k, "").to_string(); };
    auto inspired = [&ctx]() { return ctx.get("is_inspired", false).to_bool(); };

    if (key == "course_progress") {
        if (has("course")) add_course_points(text("course"), value.to_int() + (inspired() ? 4 : 0));
    } else if (key == "random_bp_cp") {
        CourseProgress* cp = p ? p->course_progress() : nullptr;
        String course = cp ? cp->get_random_bp_course() : String();
        if (!course.empty()) add_course_points(course, value.to_int() + (inspired() ? 4 : 0));
    } else if (key == "gold") {
        if (p) p->add_gold(value.to_int());
        g.gold += value.to_int();
    } else if (is_need(key)) {
        if (CharacterStatus* s = p ? p->character_status() : nullptr) s->set_need(key, s->get_need(key) + value.to_float());
    } else if (key == "relationship") {
        if (has("npc_data")) add_relationship(text("npc_data"), value.to_int());
    } else if (key == "interest") {
        if (p) {
            int64_t gold = int64_t(std::ceil(double(p->current_investment()) * value.to_float()));
            p->add_gold(gold);
            g.gold += gold;
        }
    } else if (key == "principal") {
        if (p)
            p->set_current_investment(p->current_investment() +
                                      int64_t(std::ceil(double(p->current_investment()) * value.to_float())));
    } else if (key == "context_self_talk") {
        grant_self_talk(ctx);
    } else if (key == "context_question") {
        grant_question(ctx);
    } else if (key == "context_reward") {
        if (has("job"))
            if (Ref<JobData> job = cached_record<JobData>(text("job"))) grant_into(job->reward, ctx, g);
        if (has("travel"))
            if (Ref<TravelData> travel = cached_record<TravelData>(text("travel"))) grant_into(travel->reward, ctx, g);
    } else if (key == "context_job_result") {
        if (has("job")) grant_job_result(ctx, g);
    } else if (key == "remove_current_job") {
        if (CurrentJob* job = p ? p->current_job() : nullptr) job->start_job("");
    } else if (key == "context_salary") {
        JobProgress* jp = p ? p->job_progress() : nullptr;
        Ref<JobData> job = has("job") ? cached_record<JobData>(text("job")) : Ref<JobData>();
        if (jp && job.is_valid()) {
            double level_salary = job->level_salary.get(jp->get_job_level(text("job")), 0).to_float();
            int64_t salary = int64_t(level_salary * value.to_float() * m_job_salary);
            p->add_gold(salary);
            g.gold += salary;
        }
    } else if (key == "context_cost") {
        if (!p) return;
        if (has("travel")) {
            if (has("final_cost")) p->add_gold(-ctx.get("final_cost").to_int());
            else if (Ref<TravelData> travel = cached_record<TravelData>(text("travel"))) p->add_gold(-travel->cost);
        } else if (has("date")) {
            if (Ref<DateSceneData> date = cached_record<DateSceneData>(text("date"))) p->add_gold(-date->cost);
        }
    } else if (key == "context_photo") {
        grant_photo(ctx);
    } else if (key == "context_recipe") {
        grant_recipe(ctx);
    } else if (key == "context_make_friend") {
        if (MenuManager* menu = MenuManager::get())
            if (Node* panel = menu->make_new_friends_panel.get()) {
                if (panel->has_method("show")) panel->call("show");
                else panel->set("visible", true);
            }
    } else if (key == "context_extra_reward") {
        if (has("extra_reward")) grant_into(ctx.get("extra_reward").as_dict(), ctx, g);
    } else if (key == "context_waybill") {
        if (BuffHandler* buffs = BuffHandler::get()) {
            buffs->on_end_travel(ctx);
            // Modules may have changed it; made again when next shown.
            g.context_text = print_is_observed() ? Variant(ctx).to_string() : String();
        }
    } else if (key == "context_chat") {
        grant_chat(ctx);
    } else if (key == "context_relationship") {
        grant_relationship(ctx, g);
    } else if (key == "context_incident") {
        Node* incidents = incident_system.get();
        if (has("incident") && incidents && incidents->has_method("calculate_incident_result"))
            incidents->call("calculate_incident_result",
                            Array{text("incident"), ctx.get("i_context", Dictionary())});
    } else if (key == "watched_finance_channel") {
        if (InvestmentSystem* inv = investment_system.get()) inv->watched_finance_channel = true;
    } else if (key.rfind("group", 0) == 0) {
        const Dictionary group = value.as_dict();
        Variant name = RandomUtils::random_pick1_fromdict2(group, ctx);
        if (!name.is_nil() && name != Variant("nothing"))
            grant_into(Dictionary{{name, group.get(name, Dictionary()).as_dict().get("amount", 1)}}, ctx, g);
    } else {
        grant_item(key, value, g);
    }
}

void GameSystem::grant_item(const String& id, const Variant& amount, Gathered& g) {
    Object* items = find_singleton("ItemManager");
    if (!items || !items->has_method("add_item")) {
        Logger::warn(format("granting item %s: no inventory", id));
        return;
    }
    if (!items->call("add_item", Array{id, amount.to_int()}).to_bool()) return;
    Object* item = items->has_method("get_item_ref") ? items->call("get_item_ref", Array{id}).as_object() : nullptr;
    g.items.push_back(Dictionary{{"icon", item ? image_path(item->get("image")) : String()},
                                 {"name", item ? item->get("display_name").to_string() : id},
                                 {"amount", amount}});
}

void GameSystem::grant_job_result(const Dictionary& ctx, Gathered& g) {
    Player* p = player.get();
    const String job_path = ctx.get("job").to_string();
    Ref<JobData> job = cached_record<JobData>(job_path);
    JobProgress* jp = p ? p->job_progress() : nullptr;
    CurrentJob* current = p ? p->current_job() : nullptr;
    if (job.is_null() || !jp) {
        Logger::warn(format("job result: job %s or the player's ledger is missing", job_path));
        return;
    }
    const String level = jp->get_job_level(job_path);
    if (!job->reward2.empty()) grant_into(job->reward2, ctx, g);
    double salary = job->level_salary.get(level, 0).to_float() * m_job_salary;
    const String rating = get_current_job_efficiency(ctx);
    if (rating == "effective") salary += double(job->efficient_gold_reward);
    else if (rating == "inefficient") salary -= double(job->efficient_gold_reward);
    if (ctx.get("is_inspired", false).to_bool()) salary += double(job->inspired_gold_reward);
    int64_t c = current ? current->current_consecutive : 0;
    int64_t n = job->min_consecutive;
    bool cycle = c > 0 && n > 0 && (c + 1) % n == 0;
    if (ctx.has("salary_circle_modifier") && cycle) salary *= ctx.get("salary_circle_modifier").to_float();
    p->add_gold(int64_t(salary));
    g.gold += int64_t(salary);
    if (ctx.has("current_gold_interest") && cycle) {
        int64_t interest = int64_t(std::floor(double(p->current_gold()) * ctx.get("current_gold_interest").to_float()));
        p->add_gold(interest);
        g.gold += interest;
    }
    jp->add_point(Dictionary{{job_path, 1}});
    if (current) current->finish_job(job_path);
}

void GameSystem::grant_self_talk(const Dictionary& ctx) {
    const bool inspired = ctx.get("is_inspired", false).to_bool();
    if (ctx.has("course")) {
        if (inspired) {
            Node* dialog = dialog_manager.get();
            if (dialog && dialog->has_method("talk_inspire_res"))
                dialog->call("talk_inspire_res", Array{Variant(static_cast<const Object*>(talker.get()))});
        } else if (Ref<CourseData> course = cached_record<CourseData>(ctx.get("course").to_string())) {
            if (!course->self_talk_list.empty()) speak_at_talker(random_entry(course->self_talk_list).to_string());
        }
    } else if (ctx.has("job")) {
        if (Ref<JobData> job = cached_record<JobData>(ctx.get("job").to_string())) {
            String which = inspired ? String("inspired") : get_current_job_efficiency(ctx);
            Array lines = job->self_talk_list.get(which, Array()).as_array();
            if (!lines.empty()) speak_at_talker(random_entry(lines).to_string());
        }
    } else if (ctx.has("travel")) {
        if (Ref<TravelData> travel = cached_record<TravelData>(ctx.get("travel").to_string())) {
            Array lines = travel->self_talk_list.get("normal", Array()).as_array();
            if (!lines.empty()) speak_at_talker(random_entry(lines).to_string());
        }
    }
}

void GameSystem::grant_question(const Dictionary& ctx) {
    if (!ctx.has("course")) return;
    current_question_course = ctx.get("course").to_string();
    trigger_extra_question();
}

void GameSystem::grant_photo(const Dictionary& ctx) {
    Player* p = player.get();
    TravelProgress* tp = p ? p->travel_progress() : nullptr;
    if (!ctx.has("travel") || !tp) return;
    const String travel = ctx.get("travel").to_string();
    Dictionary entry = tp->travel_progress().get(travel, Dictionary()).as_dict();
    Array photos = entry.get("photo", Dictionary()).as_dict().keys();
    if (photos.empty()) return;
    current_travel = travel;
    current_travel_progress = entry;
    current_reward_photo = random_entry(photos).to_string();
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_reward_confirm_panel("", this, "purchase_photo", "",
                                                Dictionary{{"title", "NEW_PHOTO_TITLE"},
                                                           {"show_pic", current_reward_photo},
                                                           {"show_text", "PHOTO_SHOW_TEXT"}});
}

void GameSystem::grant_recipe(const Dictionary& ctx) {
    Player* p = player.get();
    TravelProgress* tp = p ? p->travel_progress() : nullptr;
    if (!ctx.has("travel") || !tp) return;
    Dictionary entry = tp->travel_progress().get(ctx.get("travel"), Dictionary()).as_dict();
    Dictionary recipes = entry.get("recipe", Dictionary()).as_dict();
    if (recipes.empty()) return;
    const String recipe_id = random_entry(recipes.keys()).to_string();
    Object* crafting = find_singleton("CraftingManager");
    if (crafting && crafting->has_method("unlock_recipe")) crafting->call("unlock_recipe", Array{recipe_id});
    recipes.erase(recipe_id);
    Object* recipe = crafting && crafting->has_method("get_recipe")
                         ? crafting->call("get_recipe", Array{recipe_id}).as_object()
                         : nullptr;
    Object* items = find_singleton("ItemManager");
    Object* output = recipe && items && items->has_method("get_item_ref")
                         ? items->call("get_item_ref", Array{recipe->get("crafting_output")}).as_object()
                         : nullptr;
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_reward_confirm_panel(
            "", nullptr, "", "",
            Dictionary{{"title", "NEW_RECIPE_TITLE"},
                       {"show_pic", output ? image_path(output->get("image")) : String()},
                       {"show_text", output ? output->get("display_name").to_string() : String()}});
    if (recipe) {
        String line = recipe->get("self_text_path").to_string();
        if (!line.empty()) player_talk(line);
    }
}

void GameSystem::grant_chat(const Dictionary& ctx) {
    if (!ctx.has("npc_data")) return;
    current_chat_npc = ctx.get("npc_data").to_string();
    Ref<NPCData> npc = cached_record<NPCData>(current_chat_npc);
    if (npc.is_null() || npc->npc_chat_list.empty()) return;
    current_chat_res = random_entry(npc->npc_chat_list).to_string();
    Ref<DialogData> line = cached_record<DialogData>(current_chat_res);
    if (line.is_valid() && line->type == "self_talk")
        add_relationship(current_chat_npc, Random::randi_range(0, 99) < 70 ? 3 : -1);
    player_talk(current_chat_res);
}

void GameSystem::grant_relationship(const Dictionary& ctx, Gathered& g) {
    if (!ctx.has("npc_data")) return;
    const String npc_path = ctx.get("npc_data").to_string();
    Ref<NPCData> npc = cached_record<NPCData>(npc_path);
    if (npc.is_null()) return;
    const Variant* points = nullptr;
    if (ctx.has("house")) {
        points = npc->npc_prefer_house.getptr(ctx.get("house"));
    } else if (ctx.has("travel")) {
        points = npc->npc_prefer_travel.getptr(ctx.get("travel"));
    } else if (ctx.has("date")) {
        points = npc->npc_prefer_date_scene.getptr(ctx.get("date"));
        if (points)
            if (Ref<DateSceneData> date = cached_record<DateSceneData>(ctx.get("date").to_string()))
                grant_into(date->reward, ctx, g);
    }
    if (points) add_relationship(npc_path, points->to_int());
}

void GameSystem::correct_answer_reward() {
    Player* p = player.get();
    CourseProgress* cp = p ? p->course_progress() : nullptr;
    if (!cp || current_question_course.empty()) return;
    cp->add_course_point(Dictionary{{current_question_course, 3}});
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
    Array pool = cp->course_question_pool().get(current_question_course, Array()).as_array();
    if (pool.empty()) return;
    current_question_res = random_entry(pool).to_string();
    player_talk(current_question_res);
}

void GameSystem::correct_chat_reward() { add_relationship(current_chat_npc, 8); }
void GameSystem::wrong_chat_reward() { add_relationship(current_chat_npc, -8); }

void GameSystem::keep_text_note(const String& text_path) {
    if (DiaryManager* diary = diary_manager.get()) diary->keep_note(text_path, "");
}

void GameSystem::keep_pic_note(const String& pic_path) {
    if (DiaryManager* diary = diary_manager.get()) diary->keep_note("", pic_path);
}

void GameSystem::purchase_photo() {
    if (current_travel.empty()) return;
    Ref<TravelData> travel = cached_record<TravelData>(current_travel);
    if (DiaryManager* diary = diary_manager.get())
        diary->keep_note("", current_reward_photo, travel.is_valid() ? travel->travel_name : String());
    current_travel_progress.get("photo", Dictionary()).as_dict().erase(current_reward_photo);
}

Node* GameSystem::change_outside_scene(const String& scene_path) {
    Node* parent = outside_scene_parent.get();
    if (!parent) return nullptr;
    for (Node* child : std::vector<Node*>(parent->get_children())) child->queue_free();
    Node* scene = SceneRegistry::instantiate(scene_path);
    if (scene) parent->add_child(scene);
    return scene;
}

void GameSystem::set_character_random_pos() {
    if (Player* p = player.get()) p->set_global_position(Player::get_random_target_pos());
    if (PetSystem* pets = pet_system.get())
        for (const Variant& v : pets->pets)
            if (auto* pet = variant_as<Node2D>(v)) pet->set_global_position(Player::get_random_target_pos());
}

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
    if (Object* saving = find_singleton("SavingManager"))
        saving->call("delete_slot", Array{saving->get("save_slot")});
    Object* transition = find_singleton("TransitionManager");
    if (transition && transition->has_method("transition_to_scene")) {
        transition->call("transition_to_scene", Array{"main_interface"});
    } else if (SceneTree* tree = SceneTree::get_or_null()) {
        tree->change_scene_to_file("main_interface");
    }
}

void GameSystem::set_cursor(int shape, const char* path) {
    if (!TextureCache::exists(path)) return;
    MouseCursor::set_custom_image(CursorShape(shape), TextureCache::load(path));
}

void GameSystem::_ready() {
    set_cursor(CURSOR_ARROW, CURSOR_DEFAULT);
    set_cursor(CURSOR_POINTING_HAND, CURSOR_DROP);
    set_cursor(CURSOR_IBEAM, CURSOR_TEXT);
}

void GameSystem::_input(const InputEvent& event) {
    if (!event.is_mouse_button() || event.button_index != MOUSE_BUTTON_LEFT) return;
    set_cursor(CURSOR_ARROW, event.is_pressed() ? CURSOR_CLICK : CURSOR_DEFAULT);
}

Dictionary GameSystem::get_save_data() const {
    SceneTree* tree = SceneTree::get_or_null();
    Node* scene = tree ? tree->get_current_scene() : nullptr;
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
#define GS_NODE_FIELD(f) b.property(#f, &GameSystem::f, PROPERTY_NONE);
    GS_NODE_FIELD(weather_system) GS_NODE_FIELD(decorate_manager) GS_NODE_FIELD(camera_group)
    GS_NODE_FIELD(dialog_manager) GS_NODE_FIELD(talker) GS_NODE_FIELD(home_spawn_point)
    GS_NODE_FIELD(room_spawn_point) GS_NODE_FIELD(outside_spawn_point) GS_NODE_FIELD(sleep_point)
    GS_NODE_FIELD(pet_spawn_point1) GS_NODE_FIELD(pet_spawn_point2) GS_NODE_FIELD(fixed_outside_spawn_point)
    GS_NODE_FIELD(character_parent) GS_NODE_FIELD(outside_scene_parent) GS_NODE_FIELD(effect_parent)
    GS_NODE_FIELD(last_player_parent) GS_NODE_FIELD(npc_system) GS_NODE_FIELD(incident_system)
    GS_NODE_FIELD(achievement_system) GS_NODE_FIELD(difficulty_system) GS_NODE_FIELD(trash_can_service)
    GS_NODE_FIELD(recruitment_system) GS_NODE_FIELD(scratch_card_shop_parent) GS_NODE_FIELD(scratch_card_shop)
    GS_NODE_FIELD(time_event_system) GS_NODE_FIELD(tutorial_system) GS_NODE_FIELD(current_room)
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
    b.method("grant_reward", static_cast<void (GameSystem::*)(const Dictionary&, const Dictionary&)>(&GameSystem::grant_reward));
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
