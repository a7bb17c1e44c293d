/*
 * Runs a craft from recipe look-up to saved result, and keeps the player's unlocked recipes,
 * history, proficiency and timed task. A craft checks materials, rolls for success, then either
 * loses some material or swaps the ingredients for the output, and finally records the result and
 * asks for a save. At several steps a context dictionary goes to the buffs, and the values are
 * read back from it afterwards. The timed task is only a saved record: starting or finishing one
 * neither takes materials nor makes an item.
 */
#include "game/items/crafting/crafting_manager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/random.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/crafting_module.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(CraftingManager);

using TimeLine = CraftingModule::CraftingTimeLine;

namespace {

// The system's local date and time, YYYY-MM-DDTHH:MM:SS.
String now_text() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would return a shared static one.
    localtime_r(&t, &local);
    // The text takes 19 characters and a terminator, so 32 bytes leave room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

Dictionary empty_quality_counts() { return Dictionary{{"poor", 0}, {"normal", 0}, {"delicious", 0}}; }

// Any other value counts as normal. That includes the negative quality an item craft may carry,
// since only food gets a quality roll.
const char* quality_key(int64_t quality) {
    if (quality == CraftingEnums::POOR) return "poor";
    if (quality == CraftingEnums::DELICIOUS) return "delicious";
    return "normal";
}

// A missing key counts as 0, so the first bump creates it with 1. Loaded or older entries
// therefore need no preparation.
void bump(Dictionary& d, const String& key) { d[key] = d.get(key, 0).to_int() + 1; }

// Dictionaries share their storage, so what a buff writes into ctx is visible to the caller
// although the parameter is const. Without a buff handler the context keeps the values the caller
// put in, and these act as the defaults.
void fire_crafting_hook(BuffSlot slot, const Dictionary& ctx, TimeLine timeline) {
    if (BuffHandler* buffs = BuffHandler::get()) buffs->fire_crafting_event(slot, ctx, int64_t(timeline));
}

// The job context of the player's current job, or null when there is none.
const Dictionary* current_job_context() {
    // The result points into the job's own data, so it is for immediate use and should not be
    // stored across a job change.
    Player* player = Player::current();
    CurrentJob* job = player ? player->current_job() : nullptr;
    return job && job->current_job_data ? &job->current_job_data->job_context : nullptr;
}

}  // namespace

const Array& CraftingManager::STARTING_RECIPES() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which globals of different source files are initialised.
    static const Array ids{"SP1", "SP2"};
    return ids;
}

// The starting list is duplicated because unlock_recipe appends to unlocked_recipes; sharing it
// would change the starting set that reset_crafting_data restores.
CraftingManager::CraftingManager()
    : GlobalSingleton(this),
      unlocked_recipes(STARTING_RECIPES().duplicate()),
      recipe_db(Ref<CraftingRecipeDB>::make()),
      _proficiency(Ref<ProficiencySystem>::make()) {}

// Returns a slot describing the output, or null when the recipe is unknown, materials are short or
// the success roll fails. quantity is the number of items produced and does not multiply the
// ingredients: a quantity of 3 still uses one set. An unknown recipe or missing material ends the
// call before anything is recorded or saved, while a failed roll goes into the history.
Ref<ItemSlot> CraftingManager::start_crafting(const String& recipe_id, int64_t quantity, int64_t quality,
                                              bool is_inspired) {
    Ref<CraftingRecipe> recipe = get_recipe(recipe_id);
    if (!recipe) {
        Logger::warn("%s 制作失败: %s", recipe_id,
                     CraftingEnums::get_validation_error_message(CraftingEnums::RECIPE_NOT_FOUND));
        return Ref<ItemSlot>();
    }

    // The ingredients are copied deeply, so a buff that lowers or swaps a material changes this
    // craft only and not the shared recipe.
    Dictionary validation{{"crafting_timeline", int64_t(TimeLine::OnCraftingValidate)},
                          {"recipe_id", recipe_id},
                          {"ingredients", recipe->get_ingredients().duplicate(true)},
                          {"quantity", quantity},
                          {"validation_result", true}};
    fire_crafting_hook(BuffSlot::on_crafting_validate, validation, TimeLine::OnCraftingValidate);
    // This adjusted list is used from here on for the check, the removal and the loss on failure,
    // so the player pays exactly what was checked.
    const Array ingredients = validation.get("ingredients").as_array();
    if (!has_materials(ingredients)) {
        Logger::warn("%s 制作失败: %s", recipe_id,
                     CraftingEnums::get_validation_error_message(CraftingEnums::MATERIAL_INSUFFICIENT));
        return Ref<ItemSlot>();
    }

    Dictionary success{{"crafting_timeline", int64_t(TimeLine::OnCraftingSuccessCheck)},
                       {"recipe_id", recipe_id},
                       {"base_success_rate", recipe->get_base_success_rate()},
                       {"success_rate_modifier", SUCCESS_RATE_MODIFIER},
                       {"material_consume_on_fail_rate", MATERIAL_CONSUME_ON_FAIL_RATE}};
    // The success check goes to before_crafting; on_crafting_success_check is never fired.
    fire_crafting_hook(BuffSlot::before_crafting, success, TimeLine::OnCraftingSuccessCheck);
    // Both numbers are read back because a buff may have changed them. A base of 0.9 with a
    // modifier of 0.2 sums to 1.1 and is cut to 1.0; a base of 0.1 with a modifier of -0.3 is
    // raised to 0.0.
    double rate = std::clamp(
        success.get("base_success_rate").to_float() + success.get("success_rate_modifier").to_float(), 0.0, 1.0);
    // Applied after the hook and the clamp, so no buff can lower the rate of an inspired craft.
    if (is_inspired) {
        rate = 1.0;
        Logger::info("灵感状态加成：制作成功率提升至100%");
    }
    const double r = Random::randf();
    Logger::info("制作随机数：%s, 最终制作成功率： %s", r, rate);
    // The comparison is strict, so a rate of 0.0 fails on every roll. With a rate of 0.7, a roll
    // of 0.69 succeeds and one of 0.7 fails.
    if (!(r < rate)) {
        fail_craft(recipe, ingredients, quantity, success.get("material_consume_on_fail_rate").to_float());
        return Ref<ItemSlot>();
    }

    // One set of ingredients, each entry all or nothing.
    ItemManager* items = ItemManager::get();
    for (const Variant& entry : ingredients) {
        const Dictionary ingredient = entry.as_dict();
        if (items)
            items->force_remove_item(ingredient.get("item_id", "").to_string(), ingredient.get("quantity", 0).to_int());
    }

    Dictionary properties;
    if (recipe->craft_type == CraftingEnums::FOOD) {
        // The quality is rolled before proficiency is added, so a craft that raises the level is
        // still judged by the old one. Only food takes this branch; other crafts keep the quality
        // passed in and get no quality property.
        quality = roll_quality(recipe, quality);
        _proficiency->add_proficiency(recipe_id, quantity);
        properties["quality"] = quality;
    }
    if (items) items->add_item(recipe->crafting_output, quantity, properties);

    Dictionary complete{{"crafting_timeline", int64_t(TimeLine::CraftingComplete)},
                        {"recipe_id", recipe_id},
                        {"output_item_id", recipe->crafting_output},
                        {"quantity", quantity},
                        {"quality", quality},
                        {"properties", properties},
                        {"bonus_items", Array()}};
    // The output is already in the bag when this hook runs, so changing quantity or quality in the
    // context does not alter it. Only bonus_items is read back, and each entry is added as an item
    // of its own.
    fire_crafting_hook(BuffSlot::on_crafting_complete, complete, TimeLine::CraftingComplete);
    for (const Variant& entry : complete.get("bonus_items").as_array()) {
        const Dictionary bonus = entry.as_dict();
        if (items)
            items->add_item(bonus.get("item_id", "").to_string(), bonus.get("quantity", 0).to_int(),
                            bonus.get("properties", Dictionary()).as_dict());
    }

    record_success(recipe_id, quality);
    // Sent after the hook with the same dictionary, so listeners also see the bonus items that
    // buffs added.
    if (SignalManager* signals = SignalManager::get()) signals->send_crafting_completed(complete);
    // The save comes last, so that the items, proficiency and history of this craft are all in
    // place when it is requested.
    request_save();
    // A new record for the caller, separate from the slots that add_item manages.
    return Ref<ItemSlot>::make(recipe->crafting_output, quantity, -1, properties);
}

// An empty list passes. Without an item manager each count is taken as 0, so any positive need
// fails.
bool CraftingManager::has_materials(const Array& ingredients) const {
    ItemManager* items = ItemManager::get();
    // Entries of one item are summed, so one stack cannot pay for two entries.
    Dictionary needed;
    for (const Variant& entry : ingredients) {
        const Dictionary ingredient = entry.as_dict();
        const String id = ingredient.get("item_id", "").to_string();
        // For example, entries of 2 and 3 of one item need 5 together; a stock of 4 would cover
        // each entry alone but fails here.
        needed[id] = needed.get(id, 0).to_int() + ingredient.get("quantity", 0).to_int();
    }
    for (const auto& [id, amount] : needed)
        if ((items ? items->get_item_count(id.to_string()) : 0) < amount.to_int()) return false;
    return true;
}

// A forced quality of 0 or more wins, whether it came from the caller or from a buff. Otherwise
// the proficiency roll applies, and a modifier above 1 may raise it by one step; a modifier of 1
// or less changes nothing and never lowers the quality.
int64_t CraftingManager::roll_quality(const Ref<CraftingRecipe>& recipe, int64_t forced) {
    // Rolled also when forced: the hook sees the base roll.
    Dictionary ctx{{"crafting_timeline", int64_t(TimeLine::OnCraftingQuality)},
                   {"recipe_id", recipe->id},
                   {"base_quality", _proficiency->determine_quality(recipe->id)},
                   {"quality_modifier", 1.0},
                   {"force_quality", forced >= 0 ? forced : int64_t(-1)}};
    fire_crafting_hook(BuffSlot::on_crafting_quality, ctx, TimeLine::OnCraftingQuality);
    const int64_t force = ctx.get("force_quality", -1).to_int();
    if (force >= 0) return force;
    const int64_t base = ctx.get("base_quality", int64_t(CraftingEnums::NORMAL)).to_int();
    const double modifier = ctx.get("quality_modifier", 1.0).to_float();
    if (modifier <= 1.0) return base;
    // The part above 1 is the chance of a step up: a modifier of 1.25 gives 25, so a roll of 0.2
    // (20) raises the quality and one of 0.3 (30) does not. The cap keeps a dish that is already
    // DELICIOUS at 2 instead of 3.
    if (Random::randf() * 100.0 < (modifier - 1.0) * 100.0)
        return std::min<int64_t>(base + 1, CraftingEnums::DELICIOUS);
    return base;
}

// The failure counterpart of the success path: material loss, hook, history, signal, save. The
// loss is settled first, because both the hook and the signal report whether material was
// consumed. No proficiency is gained here.
void CraftingManager::fail_craft(const Ref<CraftingRecipe>& recipe, const Array& ingredients, int64_t quantity,
                                 double consume_rate) {
    const int64_t lost = lose_material(ingredients, consume_rate);
    Dictionary failed{{"crafting_timeline", int64_t(TimeLine::CraftingFailed)},
                      {"recipe_id", recipe->id},
                      {"recipe_name", recipe->display_name()},
                      {"quantity", quantity},
                      {"material_consumed", lost > 0},
                      {"material_consume_rate", consume_rate}};
    fire_crafting_hook(BuffSlot::on_crafting_failed, failed, TimeLine::CraftingFailed);
    record_failure(recipe->id);
    if (SignalManager* signals = SignalManager::get()) signals->send_crafting_failed(failed);
    const String note = lost == 0   ? String("(材料未消耗)")
                        : lost == 1 ? String("(材料已消耗)")
                                    : format("(消耗了%s份材料)", lost);
    Logger::warn("制作失败: %s x%d %s", recipe->display_name(), quantity, note);
    request_save();
}

// Returns how many units were lost, or 0 for none. At most one ingredient entry is touched, so a
// failure costs no more than that entry's quantity.
int64_t CraftingManager::lose_material(const Array& ingredients, double consume_rate) const {
    if (consume_rate <= 0.0) return 0;
    double x = Random::randf();
    if (const Dictionary* perks = current_job_context(); perks && perks->has(NO_MATERIAL_LOSS_JOB_CONTEXT_KEY)) {
        // The job's value takes the place of the random roll in the test below. With a value of 1
        // and a consume rate of 0.5, 1 < 0.5 is false and nothing is lost.
        x = double(perks->get(NO_MATERIAL_LOSS_JOB_CONTEXT_KEY).to_int());
        Logger::info("工作效果触发-制作失败不消耗材料");
        if (ToastManager* toasts = ToastManager::get()) toasts->show_success("CRAFT_WORK_EFFECT");
    }
    // The empty test also protects the draw below, whose upper bound would otherwise be -1.
    if (!(x < consume_rate) || ingredients.empty()) return 0;
    const Dictionary ingredient =
        ingredients[size_t(Random::randi_range(0, int64_t(ingredients.size()) - 1))].as_dict();
    const int64_t most = ingredient.get("quantity", 0).to_int();
    // A range whose upper end is below 1 is never drawn from.
    if (most < 1) return 0;
    // Both ends are included: an entry of 3 loses 1, 2 or 3 units. The full quantity was confirmed
    // by has_materials before the roll, so the removal is covered by stock.
    const int64_t lost = Random::randi_range(1, most);
    if (ItemManager* items = ItemManager::get())
        items->force_remove_item(ingredient.get("item_id", "").to_string(), lost);
    return lost;
}

// Finds or creates the history entry of a recipe. with_fail_count matters only at creation; an
// entry first made by a success gets its fail_count later, from bump in record_failure. The first
// craft time is set here once and is not changed by later crafts.
Dictionary CraftingManager::history_entry(const String& recipe_id, bool with_fail_count) {
    if (!_crafting_history.has(recipe_id)) {
        Dictionary entry{{"total_count", 0},
                         {"success_count", 0},
                         {"quality_distribution", empty_quality_counts()},
                         {"first_craft_time", now_text()},
                         {"last_craft_time", ""}};
        if (with_fail_count) entry["fail_count"] = 0;
        _crafting_history[recipe_id] = entry;
    }
    // Dictionaries share their storage: this is the stored entry itself.
    return _crafting_history.get(recipe_id).as_dict();
}

void CraftingManager::record_success(const String& recipe_id, int64_t quality) {
    Dictionary entry = history_entry(recipe_id, false);
    bump(entry, "total_count");
    bump(entry, "success_count");
    entry["last_craft_time"] = now_text();
    // A loaded entry may lack the counts or hold another type there; it is given a fresh set,
    // which is stored in the entry before being counted up.
    if (!entry.get("quality_distribution").is_dict()) entry["quality_distribution"] = empty_quality_counts();
    // This is a second handle on the stored counts and not a copy, so the bump below reaches the
    // history without being written back.
    Dictionary counts = entry.get("quality_distribution").as_dict();
    bump(counts, quality_key(quality));
}

void CraftingManager::record_failure(const String& recipe_id) {
    Dictionary entry = history_entry(recipe_id, true);
    bump(entry, "total_count");
    bump(entry, "fail_count");
    entry["last_craft_time"] = now_text();
}

std::vector<Ref<CraftingRecipe>> CraftingManager::get_all_recipes() const {
    return recipe_db ? recipe_db->get_all_recipes() : std::vector<Ref<CraftingRecipe>>();
}
Ref<CraftingRecipe> CraftingManager::get_recipe(const String& recipe_id) const {
    return recipe_db ? recipe_db->get_recipe(recipe_id) : Ref<CraftingRecipe>();
}
bool CraftingManager::has_recipe(const String& recipe_id) const {
    return recipe_db && recipe_db->has_recipe(recipe_id);
}
std::vector<Ref<CraftingRecipe>> CraftingManager::get_recipes_by_type(int64_t type) const {
    return recipe_db ? recipe_db->get_recipes_by_type(type) : std::vector<Ref<CraftingRecipe>>();
}

// Returns false only for an unknown recipe. One that is already unlocked is not listed twice, but
// the signal, the save and the true result still follow.
bool CraftingManager::unlock_recipe(const String& recipe_id) {
    Ref<CraftingRecipe> recipe = get_recipe(recipe_id);
    if (!recipe) return false;
    if (!unlocked_recipes.has(recipe_id)) {
        unlocked_recipes.push_back(recipe_id);
        Logger::info("配方已解锁: %s", recipe->display_name());
    }
    emit("recipe_unlocked", recipe_id);
    request_save();
    return true;
}

Ref<ProficiencyData> CraftingManager::get_proficiency(const String& recipe_id) const {
    return _proficiency->get_proficiency(recipe_id);
}
Dictionary CraftingManager::get_proficiency_progress(const String& recipe_id) const {
    return _proficiency->get_upgrade_progress(recipe_id);
}

// A recipe with a history returns the stored entry itself, so a caller that edits it edits the
// history. Without one, the zero entry is built for this call and not stored, so asking leaves no
// trace in the save.
Dictionary CraftingManager::get_crafting_history(const String& recipe_id) const {
    if (_crafting_history.has(recipe_id)) return _crafting_history.get(recipe_id).as_dict();
    return Dictionary{{"total_count", 0},       {"success_count", 0},
                      {"fail_count", 0},        {"quality_distribution", empty_quality_counts()},
                      {"first_craft_time", ""}, {"last_craft_time", ""}};
}

Dictionary CraftingManager::get_crafting_statistics() const {
    int64_t crafts = 0, successes = 0, fails = 0;
    Dictionary qualities = empty_quality_counts();
    for (const auto& [id, value] : _crafting_history) {
        const Dictionary entry = value.as_dict();
        crafts += entry.get("total_count", 0).to_int();
        successes += entry.get("success_count", 0).to_int();
        // The default covers recipes that have never failed and so have no such key.
        fails += entry.get("fail_count", 0).to_int();
        const Dictionary counts = entry.get("quality_distribution").as_dict();
        for (const char* key : {"poor", "normal", "delicious"})
            qualities[key] = qualities.get(key, 0).to_int() + counts.get(key, 0).to_int();
    }
    // The rate is the share of successes over all recipes, so 3 out of 4 crafts give 0.75. With no
    // crafts it is set to 0.0, which avoids dividing zero by zero.
    return Dictionary{{"total_crafts", crafts},
                      {"total_success", successes},
                      {"total_fails", fails},
                      {"success_rate", crafts == 0 ? 0.0 : double(successes) / double(crafts)},
                      {"quality_distribution", qualities}};
}

// Replaces any task already recorded. Nothing here counts down; the remaining time changes only
// when update_remaining_time is called.
void CraftingManager::start_crafting_task(const String& recipe_id, double duration, bool is_inspired) {
    active_crafting_task = Dictionary{{"recipe_id", recipe_id},
                                      {"remaining_time", duration},
                                      {"total_duration", duration},
                                      {"is_inspired", is_inspired}};
    Logger::info("CraftingManager: 开始制作任务 [%s] 总时长: %.1f秒", recipe_id, duration);
    request_save();
}

// Ignored without a task, since writing the key into an empty dictionary would make it look like
// an active one. It asks for no save, so frequent calls do not each write the slot.
void CraftingManager::update_remaining_time(double remaining) {
    if (!active_crafting_task.empty()) active_crafting_task["remaining_time"] = remaining;
}

// Clears the record, where an empty dictionary stands for no task. The item itself has to come
// from a separate start_crafting call.
void CraftingManager::complete_crafting_task() {
    if (!active_crafting_task.empty())
        Logger::info("CraftingManager: 制作任务完成 [%s]", active_crafting_task.get("recipe_id", ""));
    active_crafting_task = Dictionary();
    request_save();
}

// The history and the task are passed on without copying, so the result follows later changes
// until it is written out.
Dictionary CraftingManager::get_save_data() const {
    return Dictionary{{"self", get_path().str()},
                      {"proficiency", _proficiency->export_data()},
                      {"crafting_history", _crafting_history},
                      {"unlocked_recipes", unlocked_recipes},
                      {"active_crafting_task", active_crafting_task}};
}

// Fields are taken one by one: a key that is missing or has the wrong type leaves the current
// value in place. Data from a slot with fewer fields therefore does not reset the rest;
// reset_crafting_data does that.
void CraftingManager::load_save_data(const Dictionary& data) {
    // A field of another type keeps what the manager holds; the load keeps the slot's copy.
    const auto field = [&](const char* key, Variant::Type type) {
        return data.has(key) && SavingManager::expect_type(data.get(key), type, "CraftingManager", key);
    };
    if (field("proficiency", Variant::DICTIONARY)) _proficiency->import_data(data.get("proficiency").as_dict());
    // Copies: the manager changes them as the player crafts.
    if (field("crafting_history", Variant::DICTIONARY))
        _crafting_history = data.get("crafting_history").as_dict().duplicate(true);
    if (field("unlocked_recipes", Variant::ARRAY)) unlocked_recipes = data.get("unlocked_recipes").as_array().duplicate();
    if (field("active_crafting_task", Variant::DICTIONARY))
        active_crafting_task = data.get("active_crafting_task").as_dict().duplicate(true);
    Logger::info("CraftingManager: 存档数据已加载");
}

// Returns to the state of a new game but keeps the recipe database, which holds no player
// progress. It neither saves nor signals, so the caller decides when the cleared state is stored.
void CraftingManager::reset_crafting_data() {
    unlocked_recipes = STARTING_RECIPES().duplicate();
    _crafting_history = Dictionary();
    active_crafting_task = Dictionary();
    _proficiency->reset_all();
}

// Does nothing without a saving manager, so crafting also works where none is running.
void CraftingManager::request_save() {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

void CraftingManager::bind_members(ClassBinder& b) {
    b.property("unlocked_recipes", &CraftingManager::unlocked_recipes);
    b.property("active_crafting_task", &CraftingManager::active_crafting_task);
    b.property("recipe_db", &CraftingManager::recipe_db, PROPERTY_READ_ONLY);
    b.property("_proficiency", &CraftingManager::_proficiency, PROPERTY_READ_ONLY);
    b.method("start_crafting", &CraftingManager::start_crafting);
    b.method("get_all_recipes", &CraftingManager::get_all_recipes);
    b.method("get_recipe", &CraftingManager::get_recipe);
    b.method("has_recipe", &CraftingManager::has_recipe);
    b.method("get_recipes_by_type", &CraftingManager::get_recipes_by_type);
    b.method("unlock_recipe", &CraftingManager::unlock_recipe);
    b.method("get_unlocked_recipe_ids", &CraftingManager::get_unlocked_recipe_ids);
    b.method("get_unlocked_recipe_by_id", &CraftingManager::get_unlocked_recipe_by_id);
    b.method("get_proficiency", &CraftingManager::get_proficiency);
    b.method("get_proficiency_progress", &CraftingManager::get_proficiency_progress);
    b.method("get_crafting_history", &CraftingManager::get_crafting_history);
    b.method("get_crafting_statistics", &CraftingManager::get_crafting_statistics);
    b.method("start_crafting_task", &CraftingManager::start_crafting_task);
    b.method("update_remaining_time", &CraftingManager::update_remaining_time);
    b.method("complete_crafting_task", &CraftingManager::complete_crafting_task);
    b.method("get_active_crafting_task", &CraftingManager::get_active_crafting_task);
    b.method("has_active_crafting_task", &CraftingManager::has_active_crafting_task);
    b.method("get_save_data", &CraftingManager::get_save_data);
    b.method("load_save_data", &CraftingManager::load_save_data);
    b.method("reset_crafting_data", &CraftingManager::reset_crafting_data);
    b.signal("recipe_unlocked");
}
