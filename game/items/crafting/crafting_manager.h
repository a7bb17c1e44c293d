// The rules of crafting that belong to no screen: one craft from validation to output (the
// validation hook, the material check, the success roll changed by buffs, material lost on a
// failure, the quality of a dish from the player's proficiency, the output and bonus items, the
// history), the recipes the player has unlocked, the one timed craft under way, and its save
// record. A global singleton (autoload "CraftingManager"); the cooking and item-crafting
// screens are its callers.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/scene/node.h"
#include "game/items/crafting/crafting_recipe_db.h"
#include "game/items/crafting/proficiency_system.h"
#include "game/items/item_slot.h"

class CraftingManager : public GlobalSingleton<CraftingManager, Node> {
    OBJ_CLASS(CraftingManager, Node)

public:
    // Initial values of the success context.
    static constexpr double SUCCESS_RATE_MODIFIER = 0.0;
    static constexpr double MATERIAL_CONSUME_ON_FAIL_RATE = 0.8;
    // The recipes of a new game.
    static const Array& STARTING_RECIPES();
    static constexpr const char* NO_MATERIAL_LOSS_JOB_CONTEXT_KEY = "no_material_consumption_on_fail";

    // Loads every recipe at once.
    CraftingManager();

    Array unlocked_recipes;
    Ref<CraftingRecipeDB> recipe_db;
    // The player's proficiency; only crafts change it.
    Ref<ProficiencySystem> _proficiency;
    // Recipe id -> {"total_count", "success_count", "fail_count" (once failed),
    // "quality_distribution": {"poor", "normal", "delicious"}, "first_craft_time", "last_craft_time"}.
    Dictionary _crafting_history;
    // Empty, or {"recipe_id", "remaining_time", "total_duration" (seconds), "is_inspired"}.
    Dictionary active_crafting_task;

    // One craft of quantity units. quality >= 0 forces a dish's quality; is_inspired makes
    // success certain. A new slot describing the output, or null when refused or failed.
    Ref<ItemSlot> start_crafting(const String& recipe_id, int64_t quantity = 1, int64_t quality = -1,
                                 bool is_inspired = false);

    // The recipe database's answers; empty, null or false without a database.
    std::vector<Ref<CraftingRecipe>> get_all_recipes() const;
    Ref<CraftingRecipe> get_recipe(const String& recipe_id) const;
    bool has_recipe(const String& recipe_id) const;
    std::vector<Ref<CraftingRecipe>> get_recipes_by_type(int64_t type) const;

    // False for an unknown recipe; otherwise appends it once, emits recipe_unlocked and saves.
    bool unlock_recipe(const String& recipe_id);
    const Array& get_unlocked_recipe_ids() const { return unlocked_recipes; }
    bool get_unlocked_recipe_by_id(const String& recipe_id) const { return unlocked_recipes.has(recipe_id); }

    // A fresh NOVICE record when none is stored.
    Ref<ProficiencyData> get_proficiency(const String& recipe_id) const;
    Dictionary get_proficiency_progress(const String& recipe_id) const;
    // The entry, or zero counts when the recipe was never crafted.
    Dictionary get_crafting_history(const String& recipe_id) const;
    // {"total_crafts", "total_success", "total_fails", "success_rate", "quality_distribution"}.
    Dictionary get_crafting_statistics() const;

    // The timed craft: the screen counts it down and crafts when it completes.
    void start_crafting_task(const String& recipe_id, double duration, bool is_inspired = false);
    void update_remaining_time(double remaining);
    void complete_crafting_task();
    Dictionary get_active_crafting_task() const { return active_crafting_task; }
    bool has_active_crafting_task() const { return !active_crafting_task.empty(); }

    // {"self", "proficiency", "crafting_history", "unlocked_recipes", "active_crafting_task"};
    // a load replaces only the values whose key is present.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);
    // A new game's state: the starting recipes, no history, task or proficiency.
    void reset_crafting_data();

    static void bind_members(ClassBinder& b);

private:
    // Material check for one set: every item held at least the summed amount of its entries.
    bool has_materials(const Array& ingredients) const;
    int64_t roll_quality(const Ref<CraftingRecipe>& recipe, int64_t forced);
    void fail_craft(const Ref<CraftingRecipe>& recipe, const Array& ingredients, int64_t quantity, double consume_rate);
    // Units of one random ingredient lost to a failure (0 when the draw spares them).
    int64_t lose_material(const Array& ingredients, double consume_rate) const;
    void record_success(const String& recipe_id, int64_t quality);
    void record_failure(const String& recipe_id);
    Dictionary history_entry(const String& recipe_id, bool with_fail_count);
    static void request_save();
};
