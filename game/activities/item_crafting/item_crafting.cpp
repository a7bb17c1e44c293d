/*
 * Runs the crafting panel from recipe list to finished item. Showing the panel restores a saved
 * task and rebuilds the list; pressing a card fills curr_ingredients with owned and needed counts,
 * which decide whether the make button is enabled. Pressing make lets buffs change the duration,
 * then either finishes at once or starts a countdown that _process advances until finish_crafting
 * asks CraftingManager for the output. is_crafting is the shared lock: while it is set, selecting
 * a recipe, changing the filter and starting another craft are refused. The scene builder at the
 * end creates the named nodes that the methods look up.
 */
#include "game/activities/item_crafting/item_crafting.h"

#include <algorithm>
#include <cmath>

#include "game/simulation/services/logger.h"
#include "engine/core/translation.h"
#include "engine/input/input_router.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/activities/item_crafting/crafting_cards.h"
#include "game/activities/item_crafting/crafting_scroll_bars.h"
#include "engine/scene/scene_registry.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_modules/crafting_module.h"
#include "game/items/crafting/crafting_enums.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/services/touch_tooltip_manager.h"

using widget_layout::free_children;
using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(ItemCrafting);

namespace {

void info_toast(const String& text, double seconds = ToastManager::DEFAULT_DURATION) {
    if (ToastManager* toasts = ToastManager::get()) toasts->show_info(text, seconds);
}

// An ingredient without a quantity counts as one. The list order and the selected recipe's counts
// both go through here, so they agree on what is needed.
int64_t quantity_of(const Dictionary& ingredient) { return ingredient.get("quantity", 1).to_int(); }

// Without an ItemManager the count is zero, so a recipe that needs ingredients then counts as not
// craftable.
int64_t owned(const String& item_id) {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_count(item_id) : 0;
}

}  // namespace

ItemCrafting::ItemCrafting() { set_theme_type_variation(GameTheme::DIALOG); }

// Looks a node up by its unique name, so "RecipeGrid" becomes the path "%RecipeGrid"; the result
// is null when there is no such node. Inside the class this member hides widget_layout::part,
// which the scene builder below uses to create nodes.
Node* ItemCrafting::part(const char* name) const { return get_node_or_null(NodePath(String("%") + name)); }

// Empties both grids, wires the buttons and starts hidden. The string callbacks must match names
// registered in bind_members, so a renamed handler has to be changed in both places.
void ItemCrafting::_ready() {
    set_make_enabled(false);
    free_children(part("RecipeGrid"));
    clear_ingredient_cards();
    if (Node* types = part("AvailableGrid"))
        for (Node* c : types->get_children())
            if (auto* t = dynamic_cast<RecipeTypeSelect*>(c))
                t->connect("type_selected", Callable(this, "on_type_selected"));
    if (auto* make = unique<BaseButton>(this, "MakeButton")) make->connect("pressed", Callable(this, "_on_make_button_pressed"));
    if (auto* back = unique<BaseButton>(this, "BackButton")) back->connect("pressed", Callable(this, "_on_back_pressed"));
    if (auto* close = unique<BaseButton>(this, "CloseButton")) close->connect("pressed", Callable(this, "_on_close_pressed"));
    show_labels(false);
    connect("visibility_changed", Callable([this](const Array&) { on_visibility_changed(); }, this));
    hide();
}

// Touch emulation from the mouse is switched off while the panel is visible and back on when it
// hides, so each path that closes the panel has to go through visibility for the input setting to
// be restored.
void ItemCrafting::on_visibility_changed() {
    if (is_visible()) {
        InputRouter::set_emulate_touch_from_mouse(false);
        // Restoring comes before the rebuild because the rebuild reads is_crafting to disable the
        // cards and current_recipe to mark the pressed one. A restored craft also keeps its
        // recipe, since the selection is cleared just when nothing is being made.
        restore_crafting_state();
        rebuild_recipe_list(current_recipe_tag);
        if (!is_crafting) clear_recipe_selection();
    } else {
        InputRouter::set_emulate_touch_from_mouse(true);
        TouchTooltipManager::hide_tooltip();
    }
}

// Copies the manager's active task back into the panel's own countdown fields. With no manager or
// no task it leaves the panel as it is.
void ItemCrafting::restore_crafting_state() {
    CraftingManager* crafting = CraftingManager::get();
    if (!crafting) return;
    const Dictionary task = crafting->get_active_crafting_task();
    if (task.empty()) return;
    const String recipe_id = task.get("recipe_id", "").to_string();
    const double remaining = task.get("remaining_time", 0.0).to_float();
    if (recipe_id.empty() || remaining <= 0.0) {
        crafting->complete_crafting_task();
        return;
    }
    Ref<CraftingRecipe> recipe = crafting->get_recipe(recipe_id);
    // The saved id may name a recipe that can no longer be found. Closing the task here keeps the
    // same unusable entry from being tried again at the next showing.
    if (recipe.is_null()) {
        Logger::warn("恢复制作状态失败：配方不存在 [%s]", recipe_id);
        crafting->complete_crafting_task();
        return;
    }
    current_recipe = recipe;
    show_output_icon();
    is_crafting = true;
    // A task without a total counts its remaining time as the whole, which puts the elapsed time
    // at zero.
    crafting_duration = task.get("total_duration", remaining).to_float();
    crafting_timer = crafting_duration - remaining;
    // Continues the checkpoint count from the restored time instead of from zero. With a total of
    // 60 and 42 remaining, 18 seconds have passed and floor(18 / 5) is 3, so the next write comes
    // at 20 seconds.
    last_checkpoint_ = int64_t(std::floor(crafting_timer / CHECKPOINT_SECONDS));
    cached_is_inspired = task.get("is_inspired", false).to_bool();
    show_labels(true);
    if (auto* left = unique<Label>(this, "TimeLeftLabel")) left->set_text(format_time_left(remaining));
    set_make_enabled(false);
    Logger::info("恢复制作状态：%s 剩余时间: %.1f秒", recipe->display_name(), remaining);
}

// Counts the satisfied ingredients of each matching recipe and sorts on that count. The returned
// flag says whether every ingredient is owned in the needed quantity at the time of the call, so
// the list has to be rebuilt after the inventory changes.
std::vector<std::pair<Ref<CraftingRecipe>, bool>> ItemCrafting::sorted_recipes(const String& tag) const {
    struct Row {
        Ref<CraftingRecipe> recipe;
        bool craftable;
        int64_t satisfied;
    };
    std::vector<Row> rows;
    CraftingManager* crafting = CraftingManager::get();
    if (crafting)
        for (const Ref<CraftingRecipe>& r : crafting->get_recipes_by_type(CraftingEnums::ITEM)) {
            if (r.is_null() || (!tag.empty() && !r->tags.has(tag)) || !names_known_items(r)) continue;
            // Starts as craftable and is turned off by the first shortage, so a recipe with no
            // ingredients stays craftable.
            Row row{r, true, 0};
            for (const Variant& v : r->get_ingredients()) {
                const Dictionary ing = v.as_dict();
                if (owned(ing.get("item_id", "").to_string()) >= quantity_of(ing))
                    ++row.satisfied;
                else
                    row.craftable = false;
            }
            rows.push_back(row);
        }
    // Craftability outweighs the count: a craftable recipe with one ingredient precedes an
    // uncraftable one with three of four satisfied, which in turn precedes one with two. The
    // stable sort leaves ties in the manager's order, so equal cards don't swap places between
    // rebuilds.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.craftable != b.craftable) return a.craftable;
        return a.satisfied > b.satisfied;
    });
    std::vector<std::pair<Ref<CraftingRecipe>, bool>> out;
    for (const Row& r : rows) out.emplace_back(r.recipe, r.craftable);
    return out;
}

// Checks the output first and then the ingredients, keeping the first unknown id for the warning.
// Without an ItemManager nothing can be checked, so the recipe is left out without a warning.
bool ItemCrafting::names_known_items(const Ref<CraftingRecipe>& recipe) const {
    ItemManager* items = ItemManager::get();
    if (!items) return false;
    String missing;
    if (items->get_item_ref(recipe->crafting_output).is_null()) missing = recipe->crafting_output;
    for (const Variant& v : recipe->get_ingredients()) {
        const String id = v.as_dict().get("item_id", "").to_string();
        if (missing.empty() && items->get_item_ref(id).is_null()) missing = id;
    }
    if (missing.empty()) return true;
    // insert reports true just for a new id, which limits the log although the list is rebuilt
    // often. The set is mutable because this check is const.
    if (warned_recipes_.insert(recipe->id).second)
        Logger::warn("[ItemCrafting] 配方 %s 引用了不存在的物品 %s，不显示", recipe->id, missing);
    return false;
}

// Replaces all cards instead of updating them, so craftability, the pressed mark and the disabled
// state are taken afresh from the inventory and the panel's fields.
void ItemCrafting::rebuild_recipe_list(const String& tag) {
    Node* grid = part("RecipeGrid");
    if (!grid) return;
    free_children(grid);
    Ref<ButtonGroup> group = crafting_button_group(ItemRecipe::BUTTON_GROUP);
    for (const auto& [recipe, craftable] : sorted_recipes(tag)) {
        auto* card = dynamic_cast<ItemRecipe*>(SceneRegistry::instantiate(ItemRecipe::SCENE));
        if (!card) return;
        card->set_name(recipe->id);
        card->set_button_group(group);
        grid->add_child(card);
        card->set_recipe_table(recipe, craftable);
        // Marks the card of the current recipe without emitting a signal; a normal press would run
        // select_recipe in the middle of the rebuild.
        if (current_recipe.is_valid() && current_recipe->id == recipe->id) card->set_pressed_no_signal(true);
        // The loop variable refers into the temporary list, which is gone when the loop ends. The
        // callback captures this copy, whose own reference keeps the recipe alive until the card
        // is pressed.
        Ref<CraftingRecipe> chosen = recipe;
        card->connect("pressed", Callable([this, chosen](const Array&) { select_recipe(chosen); }, this));
        card->set_disabled(is_crafting);
    }
}

void ItemCrafting::on_type_selected(int64_t, const String& recipe_tag) {
    if (is_crafting) {
        info_toast("ITEM_CRAFT_PROGRESS");
        // The refused button does not stay pressed: the pressed type keeps naming the filter.
        if (Node* types = part("AvailableGrid"))
            for (Node* c : types->get_children())
                if (auto* t = dynamic_cast<RecipeTypeSelect*>(c); t && t->recipe_tag == current_recipe_tag)
                    t->set_pressed_no_signal(true);
        return;
    }
    current_recipe_tag = recipe_tag;
    // Clearing the selection before the rebuild keeps the new list from marking a card for a
    // recipe that is no longer selected.
    clear_recipe_selection();
    rebuild_recipe_list(current_recipe_tag);
}

void ItemCrafting::clear_recipe_selection() {
    current_recipe = Ref<CraftingRecipe>();
    curr_ingredients.clear();
    set_make_enabled(false);
    clear_ingredient_cards();
    if (auto* image = unique<TextureRect>(this, "RecipeImage")) image->set_texture(Ref<Texture>());
}

// Rebuilds the ingredient cards and counts for the recipe. It is also called from finish_crafting
// to recount the same recipe, so it must work when the recipe is already the current one.
void ItemCrafting::select_recipe(const Ref<CraftingRecipe>& recipe) {
    if (is_crafting) {
        info_toast("ITEM_CRAFT_PROGRESS");
        return;
    }
    if (recipe.is_null()) return;
    current_recipe = recipe;
    curr_ingredients.clear();
    // Make stays disabled while the counts are being gathered, and the last line enables it again
    // if they suffice.
    set_make_enabled(false);
    show_output_icon();
    clear_ingredient_cards();
    Node* cards = part("HIngredientsCards");
    ItemManager* items = ItemManager::get();
    for (const Variant& v : recipe->get_ingredients()) {
        const Dictionary ing = v.as_dict();
        const String id = ing.get("item_id", "").to_string();
        const int64_t needed = quantity_of(ing);
        const int64_t have = owned(id);
        if (cards) {
            auto* card = dynamic_cast<SyntheticMaterials*>(SceneRegistry::instantiate(SyntheticMaterials::SCENE));
            if (!card) break;
            card->set_name(id);
            card->item_id = id;
            cards->add_child(card);
            card->set_synthetic_material(items ? items->get_item_ref(id) : Ref<Item>(), needed);
            card->update_quantity(have);
        }
        // Recorded even when the card container is absent, because check_can_make reads these
        // pairs and not the cards. Owning 3 of 5 is stored as [3, 5] and blocks the craft.
        curr_ingredients[id] = Array{have, needed};
    }
    set_make_enabled(check_can_make());
}

// Judges the counts stored at selection and does not ask the inventory again. An entry that isn't
// a pair counts as a shortage, while an empty dictionary passes, which lets a recipe without
// ingredients be made.
bool ItemCrafting::check_can_make() const {
    for (const auto& [id, v] : curr_ingredients) {
        (void)id;
        if (!v.is_array() || v.as_array().size() != 2) return false;
        const Array pair = v.as_array();
        if (pair[0].to_int() < pair[1].to_int()) return false;
    }
    return true;
}

void ItemCrafting::_on_make_button_pressed() {
    if (is_crafting) {
        info_toast("ITEM_CRAFT_PROGRESS");
        return;
    }
    if (current_recipe.is_null()) return;
    Player* player = Player::current();
    // Inspiration is read once, at the press. The cached value goes into the saved task and later
    // into the output call, so a change during the countdown doesn't affect the craft in progress.
    cached_is_inspired = player && player->get_is_inspired();
    CraftingManager* crafting = CraftingManager::get();
    const String id = current_recipe->id;
    if (!crafting || !crafting->get_recipe(id).is_valid()) {
        Logger::warn("%s, 配方不存在", id);
        return;
    }
    // The buffs get this dictionary to work on, and the duration is read back from it afterwards.
    // The "duration" key therefore has to stay the same here and in the crafting modules.
    Dictionary ctx{{"duration", current_recipe->get_duration()},
                   {"crafting_timeline", int64_t(CraftingModule::BeforeCrafting)}};
    Logger::info("原始制作时长: %s", ctx.get("duration").to_float());
    if (BuffHandler* buffs = BuffHandler::get())
        buffs->fire_crafting_event(BuffSlot::before_crafting, ctx, CraftingModule::BeforeCrafting,
                                   [&ctx](const BuffInfo& buff) {
                                       Logger::info("应用%sBuff后的制作时长: %s",
                                                    buff.buff_data.is_valid() ? buff.buff_data->buff_name : String(),
                                                    ctx.get("duration").to_float());
                                   });
    const double duration = ctx.get("duration").to_float();
    // A duration brought down to zero or below skips the countdown and the saved task, and the
    // item is made within this press.
    if (duration > 0.0)
        start_timed_craft(duration, id);
    else
        finish_crafting();
    rebuild_recipe_list("");
}

// Sets the lock and the timer fields, then hands the task to the manager so that it can be
// restored later. The elapsed time and the checkpoint start together at zero, as _process compares
// the two.
void ItemCrafting::start_timed_craft(double duration, const String& recipe_id) {
    is_crafting = true;
    crafting_duration = duration;
    crafting_timer = 0.0;
    last_checkpoint_ = 0;
    set_make_enabled(false);
    if (Node* grid = part("RecipeGrid"))
        for (Node* c : grid->get_children())
            if (auto* b = dynamic_cast<BaseButton*>(c)) b->set_disabled(true);
    show_labels(true);
    if (auto* left = unique<Label>(this, "TimeLeftLabel")) left->set_text(format_time_left(duration));
    if (CraftingManager* crafting = CraftingManager::get())
        crafting->start_crafting_task(recipe_id, duration, cached_is_inspired);
    const String name = current_recipe.is_valid() ? current_recipe->display_name() : recipe_id;
    Logger::info("制作 %s 中... 预计耗时: %.1f秒", name, duration);
    // Rounded up, so a craft of 12.2 seconds is announced as 13 and not as less than it takes.
    info_toast(format(tr("ITEM_CRAFT_START_MAKE"), name, int64_t(std::ceil(duration))));
}

void ItemCrafting::_process(double delta) {
    if (!is_crafting) return;
    crafting_timer += delta;
    // The last frame can overshoot: at 10.02 of 10 seconds the difference is negative, and the
    // clamp shows and stores zero instead.
    const double remaining = std::max(0.0, crafting_duration - crafting_timer);
    if (auto* left = unique<Label>(this, "TimeLeftLabel")) left->set_text(format_time_left(remaining));
    const int64_t checkpoint = int64_t(std::floor(crafting_timer / CHECKPOINT_SECONDS));
    // Compares step numbers, not exact times, because frames seldom land on a multiple of five. A
    // long frame from 4 to 11 seconds moves from step 0 to step 2 and causes one write with the
    // latest remaining time.
    if (checkpoint > last_checkpoint_) {
        last_checkpoint_ = checkpoint;
        if (CraftingManager* crafting = CraftingManager::get()) crafting->update_remaining_time(remaining);
    }
    if (crafting_timer >= crafting_duration) finish_crafting();
}

// Ends both timed and immediate crafts. The lock has to be released first, since select_recipe
// below refuses to work while is_crafting is set.
void ItemCrafting::finish_crafting() {
    is_crafting = false;
    CraftingManager* crafting = CraftingManager::get();
    if (!crafting || current_recipe.is_null()) return;
    // Closes the saved task before the output is requested, so that a later showing has no
    // finished craft to resume.
    crafting->complete_crafting_task();
    const Ref<CraftingRecipe> recipe = current_recipe;
    // An invalid slot means the craft failed; that result selects both the toast and the event the
    // buffs receive.
    Ref<ItemSlot> made = crafting->start_crafting(recipe->id, recipe->output_amount, -1, cached_is_inspired);
    const bool ok = made.is_valid();
    info_toast(format(tr(ok ? "ITEM_CRAFT_COMPLETE" : "ITEM_CRAFT_FAILED"), recipe->display_name()), 5.0);
    if (BuffHandler* buffs = BuffHandler::get())
        buffs->fire_crafting_event(BuffSlot::before_crafting, Dictionary(),
                                   ok ? CraftingModule::CraftingComplete : CraftingModule::CraftingFailed);

    curr_ingredients.clear();
    crafting_timer = 0.0;
    crafting_duration = 0.0;
    cached_is_inspired = false;
    last_checkpoint_ = 0;
    set_make_enabled(false);
    show_labels(false);
    if (auto* left = unique<Label>(this, "TimeLeftLabel")) left->set_text("");
    // Selecting the recipe again reads the inventory after the craft, so the cards and the make
    // button reflect what is left for another one.
    if (current_recipe.is_valid())
        select_recipe(current_recipe);
    else
        clear_recipe_selection();
    rebuild_recipe_list(current_recipe_tag);
}

// Leaves by way of the bag, which is opened again with a callback into MenuManager. Closing
// instead clears the bag's parent, so no bag remains behind the panel.
void ItemCrafting::_on_back_pressed() {
    TouchTooltipManager::hide_tooltip();
    hide();
    if (MenuManager* menus = MenuManager::get()) menus->open_bag_with_callback("MakeBag", menus, "_on_crafting_start");
}

void ItemCrafting::_on_close_pressed() {
    TouchTooltipManager::hide_tooltip();
    hide();
    if (MenuManager* menus = MenuManager::get())
        if (Node* bag = menus->loadout_parent.get()) free_children(bag);
}

String ItemCrafting::format_time_left(double seconds) {
    const int64_t whole = int64_t(std::max(0.0, seconds));
    const int64_t hours = whole / 3600, minutes = whole / 60, secs = whole % 60;
    if (hours > 0) return format("%d:%02d:%02d", hours, minutes % 60, secs);
    if (minutes > 0) return format("%d:%02d", minutes, secs);
    return format("%d s", secs);
}

void ItemCrafting::set_make_enabled(bool enabled) {
    auto* make = unique<BaseButton>(this, "MakeButton");
    if (!make) return;
    make->set_disabled(!enabled);
    // A disabled button keeps no focus ring from the press that started the craft.
    if (!enabled) make->release_focus();
    make->set_theme_type_variation(enabled ? GameTheme::ACCENT_BUTTON : "");
}

// An item or icon that can't be found clears the picture, so the previous recipe's image doesn't
// stay beside the new one.
void ItemCrafting::show_output_icon() {
    auto* image = unique<TextureRect>(this, "RecipeImage");
    ItemManager* items = ItemManager::get();
    if (!image || !items || current_recipe.is_null()) return;
    Ref<Item> out = items->get_item_ref(current_recipe->crafting_output);
    image->set_texture(out.is_valid() && out->icon.is_valid() ? out->icon->load_texture() : Ref<Texture>());
}

void ItemCrafting::clear_ingredient_cards() { free_children(part("HIngredientsCards")); }

void ItemCrafting::show_labels(bool shown) {
    for (const char* name : {"CraftingLabel", "TimeLeftLabel"})
        if (auto* l = unique<Label>(this, name)) l->set_visible(shown);
}

void ItemCrafting::bind_members(ClassBinder& b) {
    b.property("current_recipe_tag", &ItemCrafting::current_recipe_tag);
    b.property("is_crafting", &ItemCrafting::is_crafting, PROPERTY_NONE);
    b.method("check_can_make", &ItemCrafting::check_can_make);
    b.method("on_type_selected", &ItemCrafting::on_type_selected);
    b.method("_on_make_button_pressed", &ItemCrafting::_on_make_button_pressed);
    b.method("_on_back_pressed", &ItemCrafting::_on_back_pressed);
    b.method("_on_close_pressed", &ItemCrafting::_on_close_pressed);
}

namespace {

// Ties a type button to the recipe tag it filters by. A tag has to match the recipes' own
// spelling, as with MEDICINE and "medical", or the filter finds nothing.
struct TypeButton {
    RecipeTypeSelect::Type type;
    const char* tag;
};
// Tags used by our recipes; the first button lists every recipe.
const TypeButton TYPE_BUTTONS[] = {
    {RecipeTypeSelect::GENERAL, ""},           {RecipeTypeSelect::STUDY, "study"},
    {RecipeTypeSelect::WORK, "work"},          {RecipeTypeSelect::TRAVEL, "travel"},
    {RecipeTypeSelect::FISHING, "fishing"},    {RecipeTypeSelect::CRAFT, "craft"},
    {RecipeTypeSelect::EXERCISE, "exercise"},  {RecipeTypeSelect::MEDICINE, "medical"},
    {RecipeTypeSelect::INGREDIENT, "ingredient"},
};

// Builds the node tree with the panel as owner. Names such as "RecipeGrid", "MakeButton" and
// "TimeLeftLabel" are looked up by the methods above, which skip their work when a node is absent,
// so a name changed here alone fails silently.
Node* build_item_crafting() {
    auto* panel = new ItemCrafting();
    panel->set_name("ItemCrafting");
    panel->set_anchors_and_offsets_preset(Control::PRESET_CENTER);
    panel->set_custom_minimum_size({900, 560});
    // A width of 900 at x 190 puts the centre at 640, and a height of 560 at y 80 puts it at 360.
    panel->set_position({190, 80});
    auto* column = part(panel, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 10);
    auto* head = part(column, new HBoxContainer(), "Head", panel);
    auto* back = part(head, new Button("ITEM_CRAFT_BACK"), "BackButton", panel, true);
    back->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    auto* title = part(head, new Label("ITEM_CRAFT_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* close = part(head, new Button("ITEM_CRAFT_CLOSE"), "CloseButton", panel, true);
    close->set_theme_type_variation(GameTheme::FLAT_BUTTON);

    auto* types = part(column, new HBoxContainer(), "AvailableGrid", panel, true);
    types->add_theme_constant_override("separation", 4);
    for (const TypeButton& t : TYPE_BUTTONS) {
        auto* b = dynamic_cast<RecipeTypeSelect*>(SceneRegistry::instantiate(RecipeTypeSelect::SCENE));
        part(types, b, format("Type%d", int64_t(t.type)), panel);
        b->type = t.type;
        b->recipe_tag = t.tag;
        // The general button has the empty tag, the same as the initial current_recipe_tag, so the
        // pressed button and the first list agree.
        if (t.type == RecipeTypeSelect::GENERAL) b->set_pressed_no_signal(true);
    }

    // The recipe cards, four a row, with the outer bar beside them.
    auto* recipes = part(column, new HBoxContainer(), "Recipes", panel);
    auto* scroll = part(recipes, new ScrollContainer(), "TouchScroll", panel, true);
    scroll->set_custom_minimum_size({836, 142});
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = part(scroll, new GridContainer(), "RecipeGrid", panel, true);
    // The column count comes from the scroll bar's page size, so one page remains one full row if
    // that size changes.
    grid->set_columns(int(RecipeScroll::PER_PAGE));
    grid->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(recipes, new RecipeScroll(), "RecipeScrollBar", panel);

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    body->add_theme_constant_override("separation", 16);
    auto* image = part(body, new TextureRect(), "RecipeImage", panel, true);
    image->set_custom_minimum_size({110, 110});
    image->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    image->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    image->set_v_size_flags(Control::SIZE_SHRINK_BEGIN);

    // The ingredient cards, six a row and two rows a page, with their outer bar.
    auto* detail = part(body, new VBoxContainer(), "Detail", panel);
    detail->add_theme_constant_override("separation", 6);
    part(detail, new Label("ITEM_CRAFT_INGREDIENTS"), "IngredientsTitle", panel)
        ->set_theme_type_variation(GameTheme::CAPTION);
    auto* list_row = part(detail, new HBoxContainer(), "IngredientsRow", panel);
    auto* list_scroll = part(list_row, new ScrollContainer(), "CraftingListScroll", panel, true);
    list_scroll->set_custom_minimum_size({540, 176});
    list_scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    list_scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* cards = part(list_scroll, new GridContainer(), "HIngredientsCards", panel, true);
    // Half a page per row gives the two rows, so this must change together with the visible height
    // if a page is to hold another number of rows.
    cards->set_columns(int(ItemScroll::PER_PAGE / 2));
    part(list_row, new ItemScroll(), "ItemsScrollBar", panel);

    auto* make_column = part(body, new VBoxContainer(), "MakeColumn", panel);
    make_column->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    make_column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    make_column->add_theme_constant_override("separation", 10);
    auto* crafting_label = part(make_column, new Label("ITEM_CRAFT_IN_PROGRESS"), "CraftingLabel", panel, true);
    crafting_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* left = part(make_column, new Label(""), "TimeLeftLabel", panel, true);
    left->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    left->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* make = part(make_column, new Button("ITEM_CRAFT_MAKE"), "MakeButton", panel, true);
    make->set_custom_minimum_size({140, 48});
    make->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    return panel;
}

}  // namespace

REGISTER_SCENE(ItemCrafting::SCENE, false, [] { return build_item_crafting(); });
