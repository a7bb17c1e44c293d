/*
 * Turns a reward dictionary into changes to the player and the game. Each key selects a handler
 * from a table; a key outside it that starts with "group" draws one entry at random, and the rest
 * are taken as item ids. Handlers learn what the reward is about from the context (course, job,
 * travel, date, NPC) and may call grant_into() again for nested rewards. One Gathered travels
 * through the whole recursion, so grant() can show the new items and the gold total once, after
 * everything has been applied.
 */
#include "game/simulation/rewards/reward_granter.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/careers/course_data.h"
#include "game/careers/investment_system.h"
#include "game/careers/job_data.h"
#include "game/careers/job_shift.h"
#include "game/careers/travel_data.h"
#include "game/characters/character_status.h"
#include "game/characters/course_progress.h"
#include "game/characters/current_job.h"
#include "game/characters/date_scene_data.h"
#include "game/characters/dialog_data.h"
#include "game/characters/job_progress.h"
#include "game/characters/npc_data.h"
#include "game/characters/player.h"
#include "game/characters/travel_progress.h"
#include "game/interface/menu_manager.h"
#include "game/items/buff_handler.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/address_slot.h"
#include "game/simulation/utils/random_utils.h"

namespace {

// A picture's path from an item's image field (a texture record or a path).
String image_path(const Variant& image) {
    if (auto* r = variant_as<Resource>(image)) return r->get_path();
    return image.is_string() ? image.as_string() : String();
}

// A context without the flag counts as not inspired.
bool inspired(const Dictionary& ctx) { return ctx.get("is_inspired", false).to_bool(); }
String text(const Dictionary& ctx, const char* key) { return ctx.get(key, "").to_string(); }

}  // namespace

// The five needs share one handler, which tells them apart by the key it receives. A new reward
// key needs an entry here; otherwise it is treated as an item id.
const std::unordered_map<String, RewardGranter::Handler>& RewardGranter::handlers() {
    static const std::unordered_map<String, Handler> table{
        {"course_progress", &RewardGranter::course_progress},
        {"random_bp_cp", &RewardGranter::random_bp_cp},
        {"gold", &RewardGranter::gold},
        {"emotion", &RewardGranter::need},
        {"health", &RewardGranter::need},
        {"sleep", &RewardGranter::need},
        {"hunger", &RewardGranter::need},
        {"hygiene", &RewardGranter::need},
        {"relationship", &RewardGranter::relationship},
        {"interest", &RewardGranter::interest},
        {"principal", &RewardGranter::principal},
        {"context_self_talk", &RewardGranter::self_talk},
        {"context_question", &RewardGranter::question},
        {"context_reward", &RewardGranter::context_reward},
        {"context_job_result", &RewardGranter::job_result},
        {"remove_current_job", &RewardGranter::remove_current_job},
        {"context_salary", &RewardGranter::salary},
        {"context_cost", &RewardGranter::cost},
        {"context_photo", &RewardGranter::photo},
        {"context_recipe", &RewardGranter::recipe},
        {"context_make_friend", &RewardGranter::make_friend},
        {"context_extra_reward", &RewardGranter::extra_reward},
        {"context_waybill", &RewardGranter::waybill},
        {"context_chat", &RewardGranter::chat},
        {"context_relationship", &RewardGranter::context_relationship},
        {"context_incident", &RewardGranter::incident},
        {"watched_finance_channel", &RewardGranter::finance_channel},
    };
    return table;
}

// Item ids give false here although grant() accepts them. rfind() from position 0 tests the prefix
// only, so "group2" matches and "my_group" does not.
bool RewardGranter::is_known_key(const String& key) { return handlers().count(key) > 0 || key.rfind("group", 0) == 0; }

// By the time anything is shown, the rewards are already applied; a missing menu or player costs
// only the message.
void RewardGranter::grant(const Dictionary& reward, const Dictionary& context) {
    Gathered g;
    grant_into(reward, context, g);
    if (!g.items.empty())
        if (MenuManager* menu = MenuManager::get()) {
            Array items;
            for (Variant& item : g.items) items.push_back(std::move(item));
            menu->show_onetime_reward_confirm_panel("", nullptr, "", "",
                                                    Dictionary{{"title", "NEW_ITEM_TITLE"}, {"show_item", items}});
        }
    // This is the net sum: gains of 120 and -20 show as "+100", and amounts that cancel out show
    // nothing. What cost() takes is not part of it.
    if (g.gold != 0)
        if (Player* p = gs_.player.get())
            p->show_hud_prompt(format("%+d [img=20x20]resource/menu/gold_icon[/img]", g.gold));
}

// Gives the handlers in the dictionary's own iteration order, with null for group and item keys,
// so that grant_into() can pair them with the entries by index.
const std::vector<RewardGranter::Handler>& RewardGranter::handlers_of(const Dictionary& reward) {
    // A read-only dictionary never changes, so its keys are looked up once; the entry keeps the
    // dictionary's storage alive, so its address names it.
    struct Known {
        Dictionary reward;
        std::vector<Handler> handlers;
    };
    // An unordered_map does not move its elements when it grows, so pointers and references to a
    // stored handler list stay valid while nested rewards add more entries.
    static std::unordered_map<const void*, Known> known;
    // Entries are never dropped, so a slot may point at one.
    struct Recent {
        const void* id = nullptr;
        const std::vector<Handler>* handlers = nullptr;
    };
    // A small front cache that spares the map lookup for dictionaries granted repeatedly. The 64
    // entries are 2^6, matching the 6 given to address_slot. Two dictionaries that share a slot
    // just replace each other here; the map still holds both.
    static Recent recent[64];
    const void* id = &reward.entries();
    Recent& slot = recent[address_slot<6>(id)];
    if (slot.id == id) return *slot.handlers;
    auto it = known.find(id);
    if (it == known.end()) {
        std::vector<Handler> found;
        for (const auto& [key, value] : reward) found.push_back(handler_of(key.to_string()));
        it = known.emplace(id, Known{reward, std::move(found)}).first;
    }
    slot = Recent{id, &it->second.handlers};
    return it->second.handlers;
}

// Null means the key is not in the table; grant_entry() then decides between a group and an item.
RewardGranter::Handler RewardGranter::handler_of(const String& key) {
    const auto& table = handlers();
    if (auto it = table.find(key); it != table.end()) return it->second;
    return nullptr;
}

void RewardGranter::grant_into(const Dictionary& reward, const Dictionary& ctx, Gathered& g) {
    // Only read-only dictionaries use the cached list. A dictionary that can still change could
    // gain or lose keys, and the index would then point at the wrong handler.
    const std::vector<Handler>* known = reward.is_read_only() ? &handlers_of(reward) : nullptr;
    size_t i = 0;
    for (const auto& [key, value] : reward) {
        Logger::info("granting reward: %s %s, with context: %s", value, key, ctx);
        // A string key is used in place without a copy. Another key type is converted, and this
        // local keeps the converted text alive for the reference below.
        const String name = key.is_string() ? String() : key.to_string();
        const String& k = key.is_string() ? key.as_string() : name;
        // The index moves on once per entry, so no entry may be skipped in this loop before this
        // call.
        grant_entry(known ? (*known)[i++] : handler_of(k), k, value, ctx, g);
    }
}

// The table comes first, then the group prefix, then items. An item whose id starts with "group"
// could therefore not be granted by its id.
void RewardGranter::grant_entry(Handler handler, const String& key, const Variant& value, const Dictionary& ctx,
                                Gathered& g) {
    if (handler) return (this->*handler)(key, value, ctx, g);
    if (key.rfind("group", 0) == 0) return group(key, value, ctx, g);
    item(key, value, g);
}

// Inspiration adds a flat 4 points: a value of 6 becomes 10. Without a course in the context
// nothing is added.
void RewardGranter::course_progress(const String&, const Variant& value, const Dictionary& ctx, Gathered&) {
    if (ctx.has("course")) gs_.add_course_points(text(ctx, "course"), value.to_int() + (inspired(ctx) ? 4 : 0));
}

// Like course_progress(), but the course comes from the player's progress instead of the context.
// An empty course name means there is none to pick, and the reward is dropped.
void RewardGranter::random_bp_cp(const String&, const Variant& value, const Dictionary& ctx, Gathered&) {
    Player* p = gs_.player.get();
    CourseProgress* cp = p ? p->course_progress() : nullptr;
    String course = cp ? cp->get_random_bp_course() : String();
    if (!course.empty()) gs_.add_course_points(course, value.to_int() + (inspired(ctx) ? 4 : 0));
}

void RewardGranter::gold(const String&, const Variant& value, const Dictionary&, Gathered& g) {
    if (Player* p = gs_.player.get()) p->add_gold(value.to_int());
    g.gold += value.to_int();
}

// The value is added to the present level, so a negative one lowers the need.
void RewardGranter::need(const String& key, const Variant& value, const Dictionary&, Gathered&) {
    Player* p = gs_.player.get();
    if (CharacterStatus* s = p ? p->character_status() : nullptr) s->set_need(key, s->get_need(key) + value.to_float());
}

void RewardGranter::relationship(const String&, const Variant& value, const Dictionary& ctx, Gathered&) {
    if (ctx.has("npc_data")) gs_.add_relationship(text(ctx, "npc_data"), value.to_int());
}

// Pays a share of the investment out as gold and leaves the investment as it is. The share is
// rounded up: 250 at 0.05 is 12.5 and pays 13.
void RewardGranter::interest(const String&, const Variant& value, const Dictionary&, Gathered& g) {
    Player* p = gs_.player.get();
    if (!p) return;
    int64_t gold = int64_t(std::ceil(double(p->current_investment()) * value.to_float()));
    p->add_gold(gold);
    g.gold += gold;
}

void RewardGranter::principal(const String&, const Variant& value, const Dictionary&, Gathered&) {
    Player* p = gs_.player.get();
    if (!p) return;
    p->set_current_investment(p->current_investment() +
                              int64_t(std::ceil(double(p->current_investment()) * value.to_float())));
}

// Only one subject speaks, tried in the order course, job, travel. An empty list or a missing
// record leaves the talker silent.
void RewardGranter::self_talk(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    if (ctx.has("course")) {
        if (inspired(ctx)) {
            Node* dialog = gs_.dialog_manager.get();
            if (dialog && dialog->has_method("talk_inspire_res"))
                dialog->call("talk_inspire_res", Array{Variant(static_cast<const Object*>(gs_.talker.get()))});
        } else if (Ref<CourseData> course = cached_record<CourseData>(text(ctx, "course"))) {
            if (!course->self_talk_list.empty())
                gs_.speak_at_talker(RandomUtils::pick_one(course->self_talk_list).to_string());
        }
    } else if (ctx.has("job")) {
        if (Ref<JobData> job = cached_record<JobData>(text(ctx, "job"))) {
            // Job lines are grouped by mood: inspiration outranks the efficiency rating, which
            // otherwise serves as the key.
            String which = inspired(ctx) ? String("inspired") : GameSystem::get_current_job_efficiency(ctx);
            Array lines = job->self_talk_list.get(which, Array()).as_array();
            if (!lines.empty()) gs_.speak_at_talker(RandomUtils::pick_one(lines).to_string());
        }
    } else if (ctx.has("travel")) {
        if (Ref<TravelData> travel = cached_record<TravelData>(text(ctx, "travel"))) {
            Array lines = travel->self_talk_list.get("normal", Array()).as_array();
            if (!lines.empty()) gs_.speak_at_talker(RandomUtils::pick_one(lines).to_string());
        }
    }
}

void RewardGranter::question(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    if (!ctx.has("course")) return;
    // trigger_extra_question() takes no argument, so the course is put into the game system before
    // the call.
    gs_.current_question_course = text(ctx, "course");
    gs_.trigger_extra_question();
}

// Grants the reward stored in the job's or travel's own record, with the same context. The two
// tests are independent, so a context with both gives both.
void RewardGranter::context_reward(const String&, const Variant&, const Dictionary& ctx, Gathered& g) {
    if (ctx.has("job"))
        if (Ref<JobData> job = cached_record<JobData>(text(ctx, "job"))) grant_into(job->reward, ctx, g);
    if (ctx.has("travel"))
        if (Ref<TravelData> travel = cached_record<TravelData>(text(ctx, "travel"))) grant_into(travel->reward, ctx, g);
}

// Settles a finished shift. For example, a level salary of 100 at a factor of 1, effective with a
// bonus of 20 and inspired with 10, makes 130; a cycle modifier of 1.5 raises it to 195. If the
// player had 815 gold, interest of 0.25 is then taken on 1010 and pays 252. Without the job's
// record or the player's job progress nothing is paid or recorded.
void RewardGranter::job_result(const String&, const Variant&, const Dictionary& ctx, Gathered& g) {
    if (!ctx.has("job")) return;
    Player* p = gs_.player.get();
    const String job_path = text(ctx, "job");
    Ref<JobData> job = cached_record<JobData>(job_path);
    JobProgress* jp = p ? p->job_progress() : nullptr;
    CurrentJob* current = p ? p->current_job() : nullptr;
    if (job.is_null() || !jp) {
        Logger::warn("job result: job %s or the player's ledger is missing", job_path);
        return;
    }
    // Efficiency and level come first: reward2 may add job points, which count from the next shift.
    const String rating = GameSystem::get_current_job_efficiency(ctx);
    const String level = jp->get_job_level(job_path);
    if (!job->reward2.empty()) grant_into(job->reward2, ctx, g);
    // A level without an entry has a base salary of 0; the bonuses and deductions below still
    // apply to it.
    double salary = job->level_salary.get(level, 0).to_float() * gs_.m_job_salary;
    if (rating == "effective")
        salary += double(job->efficient_gold_reward);
    else if (rating == "inefficient")
        salary -= double(job->efficient_gold_reward);
    if (inspired(ctx)) salary += double(job->inspired_gold_reward);
    // Read before finish_job() is called at the end, so the count is the one this shift was worked
    // under. Without a current job the count is 0.
    const bool cycle = JobShift::is_cycle_shift(current ? current->current_consecutive : 0, job->min_consecutive);
    if (ctx.has("salary_circle_modifier") && cycle) salary *= ctx.get("salary_circle_modifier").to_float();
    // The cast drops the fraction, and the same whole number goes to the player and to the prompt.
    p->add_gold(int64_t(salary));
    g.gold += int64_t(salary);
    if (ctx.has("current_gold_interest") && cycle) {
        // The salary is already in the player's gold here, so it earns interest too. This share is
        // rounded down.
        int64_t interest = int64_t(std::floor(double(p->current_gold()) * ctx.get("current_gold_interest").to_float()));
        p->add_gold(interest);
        g.gold += interest;
    }
    // The shift's own point is added after the level was read, so a promotion it brings does not
    // change the salary just paid.
    jp->add_point(Dictionary{{job_path, 1}});
    if (current) current->finish_job(job_path);
}

void RewardGranter::remove_current_job(const String&, const Variant&, const Dictionary&, Gathered&) {
    Player* p = gs_.player.get();
    if (CurrentJob* job = p ? p->current_job() : nullptr) job->start_job("");
}

// The reward's value is a multiplier on the level salary: 0.5 of 200 pays 100 at a salary factor
// of 1. Unlike job_result(), it applies no efficiency or inspiration bonus and records no shift.
void RewardGranter::salary(const String&, const Variant& value, const Dictionary& ctx, Gathered& g) {
    Player* p = gs_.player.get();
    JobProgress* jp = p ? p->job_progress() : nullptr;
    Ref<JobData> job = ctx.has("job") ? cached_record<JobData>(text(ctx, "job")) : Ref<JobData>();
    if (!jp || job.is_null()) return;
    double level_salary = job->level_salary.get(jp->get_job_level(text(ctx, "job")), 0).to_float();
    int64_t salary = int64_t(level_salary * value.to_float() * gs_.m_job_salary);
    p->add_gold(salary);
    g.gold += salary;
}

// Costs are stored as positive numbers and negated here. For a journey, a "final_cost" in the
// context takes precedence over the price in the travel record. A date is looked at only when no
// travel is given.
void RewardGranter::cost(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    Player* p = gs_.player.get();
    if (!p) return;
    if (ctx.has("travel")) {
        if (ctx.has("final_cost"))
            p->add_gold(-ctx.get("final_cost").to_int());
        else if (Ref<TravelData> travel = cached_record<TravelData>(text(ctx, "travel")))
            p->add_gold(-travel->cost);
    } else if (ctx.has("date")) {
        if (Ref<DateSceneData> date = cached_record<DateSceneData>(text(ctx, "date"))) p->add_gold(-date->cost);
    }
}

// Offers one random photo of the journey. The panel receives the game system and the method name
// "purchase_photo", so the travel, its progress entry and the photo are stored there before the
// panel opens.
void RewardGranter::photo(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    Player* p = gs_.player.get();
    TravelProgress* tp = p ? p->travel_progress() : nullptr;
    if (!ctx.has("travel") || !tp) return;
    const String travel = text(ctx, "travel");
    Dictionary entry = tp->travel_progress().get(travel, Dictionary()).as_dict();
    Array photos = entry.get("photo", Dictionary()).as_dict().keys();
    if (photos.empty()) return;
    gs_.current_travel = travel;
    gs_.current_travel_progress = entry;
    gs_.current_reward_photo = RandomUtils::pick_one(photos).to_string();
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_reward_confirm_panel("", &gs_, "purchase_photo", "",
                                                Dictionary{{"title", "NEW_PHOTO_TITLE"},
                                                           {"show_pic", gs_.current_reward_photo},
                                                           {"show_text", "PHOTO_SHOW_TEXT"}});
}

// Unlocks one random recipe from the journey's progress entry and shows what it makes. The steps
// that need the crafting or item manager are skipped when it is missing; the panel then opens with
// an empty picture and text.
void RewardGranter::recipe(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    Player* p = gs_.player.get();
    TravelProgress* tp = p ? p->travel_progress() : nullptr;
    if (!ctx.has("travel") || !tp) return;
    Dictionary entry = tp->travel_progress().get(ctx.get("travel"), Dictionary()).as_dict();
    Dictionary recipes = entry.get("recipe", Dictionary()).as_dict();
    if (recipes.empty()) return;
    const String recipe_id = RandomUtils::pick_one(recipes.keys()).to_string();
    Object* crafting = GameSystem::find_singleton("CraftingManager");
    if (crafting && crafting->has_method("unlock_recipe")) crafting->call("unlock_recipe", Array{recipe_id});
    recipes.erase(recipe_id);
    // Kept in a local for the rest of the method, because as_object() gives a plain pointer that
    // does not itself keep the recipe alive. The same goes for output_ref below.
    const Variant recipe_ref =
        crafting && crafting->has_method("get_recipe") ? crafting->call("get_recipe", Array{recipe_id}) : Variant();
    Object* recipe = recipe_ref.as_object();
    Object* items = GameSystem::find_singleton("ItemManager");
    const Variant output_ref = recipe && items && items->has_method("get_item_ref")
                                   ? items->call("get_item_ref", Array{recipe->get("crafting_output")})
                                   : Variant();
    Object* output = output_ref.as_object();
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_reward_confirm_panel(
            "", nullptr, "", "",
            Dictionary{{"title", "NEW_RECIPE_TITLE"},
                       {"show_pic", output ? image_path(output->get("image")) : String()},
                       {"show_text", output ? output->get("display_name").to_string() : String()}});
    if (recipe) {
        String line = recipe->get("self_text_path").to_string();
        if (!line.empty()) gs_.player_talk(line);
    }
}

void RewardGranter::make_friend(const String&, const Variant&, const Dictionary&, Gathered&) {
    MenuManager* menu = MenuManager::get();
    Node* panel = menu ? menu->make_new_friends_panel.get() : nullptr;
    if (!panel) return;
    // The panel is held as a plain Node, so show() is looked up by name, with the visible property
    // as the other way to open it.
    if (panel->has_method("show"))
        panel->call("show");
    else
        panel->set("visible", true);
}

// The nested reward gets the same context, "extra_reward" included. It must therefore not contain
// "context_extra_reward" itself, or it would grant itself without end.
void RewardGranter::extra_reward(const String&, const Variant&, const Dictionary& ctx, Gathered& g) {
    if (ctx.has("extra_reward")) grant_into(ctx.get("extra_reward").as_dict(), ctx, g);
}

void RewardGranter::waybill(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    if (BuffHandler* buffs = BuffHandler::get()) buffs->on_end_travel(ctx);
}

// Picks one of the NPC's chat lines and has the player speak it. The NPC and the line are also
// stored in the game system; the NPC stays stored even when it has no lines.
void RewardGranter::chat(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    if (!ctx.has("npc_data")) return;
    gs_.current_chat_npc = text(ctx, "npc_data");
    Ref<NPCData> npc = cached_record<NPCData>(gs_.current_chat_npc);
    if (npc.is_null() || npc->npc_chat_list.empty()) return;
    gs_.current_chat_res = RandomUtils::pick_one(npc->npc_chat_list).to_string();
    Ref<DialogData> line = cached_record<DialogData>(gs_.current_chat_res);
    // The range includes both ends, so 0 to 69 are 70 of 100 outcomes: a 70% chance of +3 and 30%
    // of -1, on average +1.8. Lines of other types leave the relationship unchanged here.
    if (line.is_valid() && line->type == "self_talk")
        gs_.add_relationship(gs_.current_chat_npc, Random::randi_range(0, 99) < 70 ? 3 : -1);
    gs_.player_talk(gs_.current_chat_res);
}

// Applies the NPC's own taste for a house, a journey or a date, the first of these found in the
// context. No entry in the NPC's preferences means no change.
void RewardGranter::context_relationship(const String&, const Variant&, const Dictionary& ctx, Gathered& g) {
    if (!ctx.has("npc_data")) return;
    const String npc_path = text(ctx, "npc_data");
    Ref<NPCData> npc = cached_record<NPCData>(npc_path);
    if (npc.is_null()) return;
    const Variant* points = nullptr;
    if (ctx.has("house")) {
        points = npc->npc_prefer_house.getptr(ctx.get("house"));
    } else if (ctx.has("travel")) {
        points = npc->npc_prefer_travel.getptr(ctx.get("travel"));
    } else if (ctx.has("date")) {
        points = npc->npc_prefer_date_scene.getptr(ctx.get("date"));
        // The date's own reward depends on the NPC having an entry for this scene, whatever its
        // points are; an entry of 0 or less still grants it.
        if (points)
            if (Ref<DateSceneData> date = cached_record<DateSceneData>(text(ctx, "date")))
                grant_into(date->reward, ctx, g);
    }
    if (points) gs_.add_relationship(npc_path, points->to_int());
}

void RewardGranter::incident(const String&, const Variant&, const Dictionary& ctx, Gathered&) {
    Node* incidents = gs_.incident_system.get();
    // An incident without its own context is passed an empty dictionary.
    if (ctx.has("incident") && incidents && incidents->has_method("calculate_incident_result"))
        incidents->call("calculate_incident_result", Array{text(ctx, "incident"), ctx.get("i_context", Dictionary())});
}

void RewardGranter::finance_channel(const String&, const Variant&, const Dictionary&, Gathered&) {
    if (InvestmentSystem* inv = gs_.investment_system.get()) inv->watched_finance_channel = true;
}

// Draws one name from the group and grants it with its "amount", or 1 if none is given. If
// {"gold": {"amount": 50}, "nothing": {}} draws "gold", the result is the reward {"gold": 50};
// "nothing" is the reserved blank. As the draw goes through grant_into(), the name may be a reward
// key, an item id or another group.
void RewardGranter::group(const String&, const Variant& value, const Dictionary& ctx, Gathered& g) {
    const Dictionary group = value.as_dict();
    Variant name = RandomUtils::random_pick1_fromdict2(group, ctx);
    if (!name.is_nil() && name != Variant("nothing"))
        grant_into(Dictionary{{name, group.get(name, Dictionary()).as_dict().get("amount", 1)}}, ctx, g);
}

// The last resort for a key, so a mistyped reward key ends up here as well.
void RewardGranter::item(const String& id, const Variant& amount, Gathered& g) {
    Object* items = GameSystem::find_singleton("ItemManager");
    if (!items || !items->has_method("add_item")) {
        Logger::warn("granting item %s: no inventory", id);
        return;
    }
    const Variant record_ref = items->has_method("get_item_ref") ? items->call("get_item_ref", Array{id}) : Variant();
    Object* record = record_ref.as_object();
    // Tested before add_item, so an id without a record never reaches the inventory.
    if (!record) {
        Logger::warn("reward key %s is neither a reward nor an item: nothing granted", id);
        return;
    }
    // An item the inventory turns down is left out of the panel, which lists only what was really
    // added.
    if (!items->call("add_item", Array{id, amount.to_int()}).to_bool()) return;
    g.items.push_back(Dictionary{{"icon", image_path(record->get("image"))},
                                 {"name", record->get("display_name").to_string()},
                                 {"amount", amount}});
}
