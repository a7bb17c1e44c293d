/*
 * Shows the crafting recipes as rows in a scrolling column and lets a developer unlock them or
 * take them back. load_recipes fills all_recipes_, and rebuild turns that list into rows, asking
 * CraftingManager again which ids are unlocked. A row's two buttons pass the recipe's id to unlock
 * or remove, and after a successful change each of these rebuilds the whole list, so no row has to
 * be updated in place.
 */
#include "game/devtools/moxi/moxi_recipes_tab.h"

#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "game/devtools/moxi/moxi_item_slot.h"
#include "game/devtools/moxi/moxi_ui.h"
#include "game/items/crafting/crafting_manager.h"
#include "game/items/crafting/crafting_recipe_db.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(MoxiRecipesTab);

MoxiRecipesTab::MoxiRecipesTab() {
    set_name("配方");
    auto* scroll = create_child<ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    list_ = scroll->create_child<VBoxContainer>("List");
    list_->set_h_size_flags(SIZE_EXPAND_FILL);
}

void MoxiRecipesTab::load_recipes() {
    all_recipes_ = Ref<CraftingRecipeDB>::make()->get_all_recipes();
    if (all_recipes_.empty()) {
        Logger::warn("MOXI: 没有可加载的配方数据");
        return;
    }
    rebuild();
    Logger::info("MOXI: 已加载 %d 个配方", int64_t(all_recipes_.size()));
}

void MoxiRecipesTab::rebuild() {
    for (MoxiItemSlot* row : rows()) {
        // Hidden at once, because the old rows remain children of the list beside the new ones
        // until they are freed.
        row->hide();
        row->queue_free();  // at the frame's end: the pressed row is still sending
    }
    CraftingManager* crafting = CraftingManager::get();
    for (const Ref<CraftingRecipe>& recipe : all_recipes_) {
        // Without a crafting manager every recipe counts as locked, so the rows still appear but
        // no remove button shows.
        const bool unlocked = crafting && crafting->unlocked_recipes.has(recipe->id);
        auto* row = list_->create_child<MoxiItemSlot>();
        row->count_field()->hide();
        Button* remove_button = row->second_button();
        remove_button->set_text("移除配方");
        moxi_ui::tint(remove_button, moxi_ui::RED);
        remove_button->set_visible(unlocked);
        row->setup_recipe(recipe, unlocked);
        // The button handlers outlive this loop pass, so they capture a copy of the id, not the
        // recipe reference.
        const String id = recipe->id;
        row->action_button()->connect("pressed", Callable([this, id](const Array&) { unlock(id); }, this));
        remove_button->connect("pressed", Callable([this, id](const Array&) { remove(id); }, this));
    }
}

void MoxiRecipesTab::unlock(const String& recipe_id) {
    CraftingManager* crafting = CraftingManager::get();
    // A missing manager and a refused unlock both end in the warning below, with the rows left as
    // they are.
    if (crafting && crafting->unlock_recipe(recipe_id)) {
        Logger::info("MOXI: 已解锁配方 - %s", recipe_id);
        if (ToastManager* toasts = ToastManager::get()) toasts->show_success(format("已解锁配方: %s", recipe_id));
        rebuild();
    } else {
        Logger::warn("MOXI: 解锁配方失败 - %s", recipe_id);
    }
}

void MoxiRecipesTab::remove(const String& recipe_id) {
    Logger::info("MOXI: 准备删除配方 - %s", recipe_id);
    CraftingManager* crafting = CraftingManager::get();
    ToastManager* toasts = ToastManager::get();
    if (crafting && crafting->unlocked_recipes.has(recipe_id)) {
        // Straight from the list: no announcement, no save; the next save stores the shorter list.
        crafting->unlocked_recipes.erase(recipe_id);
        if (toasts) toasts->show_success(format("已删除配方: %s", recipe_id));
        rebuild();
    } else if (toasts) {
        toasts->show_error(format("配方 %s 未被解锁", recipe_id));
    }
}

// Skips rows already queued for deletion: right after a rebuild of five recipes the list can hold
// ten slots, and this returns the five new ones.
std::vector<MoxiItemSlot*> MoxiRecipesTab::rows() const {
    std::vector<MoxiItemSlot*> out;
    for (Node* child : list_->get_children())
        if (auto* row = dynamic_cast<MoxiItemSlot*>(child); row && !row->is_queued_for_deletion()) out.push_back(row);
    return out;
}

void MoxiRecipesTab::bind_members(ClassBinder&) {}
