// A diagnostic scene ("res://diagnostics/crafting") that crafts through the real crafting
// manager, inventory and save manager on the slot "crafting_bench": opening it loads the slot,
// buys the ingredients of the first starting recipe and cooks it once (which saves), so each
// run adds to the proficiency and history the previous runs saved. Buttons cook again, start
// and finish a timed item craft, and reload the slot.
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/interface/game_theme.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/crafting/food_quality_display_helper.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saving_manager.h"

namespace {

constexpr const char* BENCH_SLOT = "crafting_bench";
constexpr const char* DISH_RECIPE = "SP1";
constexpr const char* TIMED_RECIPE = "SP11";

// The buttons and the opening task change the managers, then refresh rebuilds the whole text from
// them. The only craft state kept in the scene itself is last_.
class CraftingDiagnostic : public Control {
    OBJ_CLASS(CraftingDiagnostic, Control)

public:
    void _ready() override { start_task(this, open()); }

    void cook() {
        CraftingManager* crafting = CraftingManager::get();
        ItemManager* items = ItemManager::get();
        Ref<CraftingRecipe> recipe = crafting ? crafting->get_recipe(DISH_RECIPE) : Ref<CraftingRecipe>();
        if (!recipe || !items) return;
        // Grants exactly one set of ingredients, which is also what a successful craft takes, so
        // unless a buff changes the recipe's needs, only the dish is added to the bag. After a
        // failed craft the ingredients that were not lost stay there, and the next press adds
        // another set on top.
        for (const Variant& e : recipe->get_ingredients())
            items->add_item(e.as_dict().get("item_id").to_string(), e.as_dict().get("quantity").to_int());
        // The quantity counts dishes, not sets: with an output_amount of 2, one set of ingredients
        // gives two dishes. A failed craft returns null, which also clears the previous result
        // from the text.
        last_ = crafting->start_crafting(DISH_RECIPE, recipe->output_amount);
        refresh();
    }
    void timed() {
        CraftingManager* crafting = CraftingManager::get();
        if (!crafting) return;
        // One button does both steps: the first press records a task with the recipe's duration,
        // the next one clears it. The task is part of the save data, so after a load the first
        // press may finish a task from an earlier run. Finishing adds no item to the bag, and
        // nothing in this scene counts the time down.
        if (crafting->has_active_crafting_task()) {
            crafting->complete_crafting_task();
        } else if (Ref<CraftingRecipe> r = crafting->get_recipe(TIMED_RECIPE)) {
            crafting->start_crafting_task(TIMED_RECIPE, r->get_duration());
        }
        refresh();
    }
    void reload() { start_task(this, load_slot()); }

    static void bind_members(ClassBinder& b) {
        b.method("cook", &CraftingDiagnostic::cook);
        b.method("timed", &CraftingDiagnostic::timed);
        b.method("reload", &CraftingDiagnostic::reload);
    }

private:
    Task open() {
        // Cooking has to wait for the load; otherwise the loaded slot would replace the bag and
        // history that the craft had just changed.
        co_await load_slot();
        cook();
    }
    Task load_slot() {
        SavingManager* saving = SavingManager::get();
        if (!saving) co_return;
        // The slot is chosen before loading, so that the load, and the saves the crafting manager
        // asks for later, use the bench slot.
        saving->set_slot(BENCH_SLOT);
        // The loop after this call checks once per frame, so refresh draws the loaded state and
        // not the one before it.
        saving->load_game();
        while (saving->is_loading()) co_await next_frame();
        refresh();
    }

    void refresh() {
        CraftingManager* crafting = CraftingManager::get();
        ItemManager* items = ItemManager::get();
        // The path is made of the node names given in make_crafting_diagnostic; renaming Card,
        // Column or State there leaves this look-up without its label.
        auto* text = get_node_as<Label>("Card/Column/State");
        if (!crafting || !items || !text) return;
        String s;
        for (const Ref<ItemSlot>& slot : items->item_slots) {
            Ref<Item> item = items->get_item_ref(slot->item_id);
            // An item id without a record is shown as the raw id, so the slot still appears in the
            // list.
            const String name = item ? item->display_name_key() : slot->item_id;
            s += format("%s x%d\n",
                        FoodQualityDisplayHelper::build_food_display_name(
                            this, name, FoodQualityDisplayHelper::extract_quality(slot->custom_properties)),
                        slot->quantity);
        }
        if (items->item_slots.empty()) s += "(空背包 empty bag)\n";
        Ref<ProficiencyData> p = crafting->get_proficiency(DISH_RECIPE);
        const Dictionary progress = crafting->get_proficiency_progress(DISH_RECIPE);
        const Dictionary history = crafting->get_crafting_history(DISH_RECIPE);
        s += format("\n%s: %s %d/%d\n", DISH_RECIPE, CraftingEnums::get_proficiency_name(p->proficiency_level),
                    progress.get("current"), progress.get("required"));
        // The default for fail_count is needed: a history entry created by a successful craft has
        // no such key until the recipe fails for the first time.
        s += format("history: %d crafts, %d ok, %d failed\n", history.get("total_count"), history.get("success_count"),
                    history.get("fail_count", 0));
        const Dictionary task = crafting->get_active_crafting_task();
        s += task.empty() ? String("timed craft: none")
                          : format("timed craft: %s %.1f / %.1f s", task.get("recipe_id"), task.get("remaining_time"),
                                   task.get("total_duration"));
        // Null before the first craft and after a failed one. Reloading does not reset it, so the
        // text can still show a craft made before the reload.
        if (last_) {
            s += format("\nlast: %s x%d\n", last_->item_id, last_->quantity);
            s += FoodQualityDisplayHelper::build_quality_adjusted_effect_text(this, items->get_item_ref(last_->item_id),
                                                                              last_->custom_properties);
        }
        text->set_text(s);
    }

    Ref<ItemSlot> last_;
};

Node* make_crafting_diagnostic() {
    auto* root = new CraftingDiagnostic();
    root->set_name("CraftingDiagnostic");
    root->set_size({1280, 720});
    diagnostic_stage::add_backdrop(root);
    auto* card = new PanelContainer();
    card->set_name("Card");
    card->set_theme_type_variation(GameTheme::DIALOG);
    card->set_position({340, 80});
    card->set_size({600, 560});
    root->add_child(card);
    auto* column = new VBoxContainer();
    column->set_name("Column");
    card->add_child(column);
    auto* title = new Label();
    title->set_name("Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_text("烹饪台 Crafting bench");
    column->add_child(title);
    auto* state = new Label();
    state->set_name("State");
    state->set_custom_minimum_size({560, 360});
    column->add_child(state);
    // Each tuple holds node name, caption and method name. The method is given as text, so it has
    // to match a name bound in bind_members; a misspelling here would still compile.
    for (auto [name, text, method] : {std::tuple{"CookButton", "再做一份 Cook again", "cook"},
                                      std::tuple{"TimedButton", "计时制作 Timed craft", "timed"},
                                      std::tuple{"ReloadButton", "读取存档 Reload", "reload"}}) {
        auto* button = new Button();
        button->set_name(name);
        button->set_text(text);
        button->connect("pressed", Callable(root, method));
        column->add_child(button);
    }
    return root;
}

}  // namespace

REGISTER_CLASS(CraftingDiagnostic);
REGISTER_SCENE("res://diagnostics/crafting", false, make_crafting_diagnostic);
