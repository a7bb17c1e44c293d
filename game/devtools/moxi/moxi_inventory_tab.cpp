/*
 * Shows the inventory as one row per item id and lets a developer delete units or clean up ids
 * that have no record. A refresh sums the slots by id, fills reusable rows and switches between
 * the header and an empty notice. A row's press comes back through on_row_action, which looks the
 * id up again to choose deletion or clean-up. When either succeeds, it starts a task that waits a
 * frame, saves the game and refreshes the list.
 */
#include "game/devtools/moxi/moxi_inventory_tab.h"

#include <algorithm>

#include "engine/ui/scroll_container.h"
#include "engine/ui/separator.h"
#include "game/devtools/moxi/moxi_item_slot.h"
#include "game/devtools/moxi/moxi_pager.h"
#include "game/devtools/moxi/moxi_ui.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(MoxiInventoryTab);

namespace {
const Color INVALID_TINT{1.0, 0.8, 0.8, 1.0};
const Color WHITE{1, 1, 1, 1};
}  // namespace

// The header, separator and notice are fixed children of the list, and item rows are added beside
// them later. Code that walks list_ therefore has to filter by type.
MoxiInventoryTab::MoxiInventoryTab() {
    set_name("库存");
    auto* scroll = create_child<ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    list_ = scroll->create_child<VBoxContainer>("List");
    list_->set_h_size_flags(SIZE_EXPAND_FILL);
    header_ = list_->create_child<VBoxContainer>("Header");
    title_ = moxi_ui::label(header_, "Title");
    stats_ = moxi_ui::label(header_, "Stats");
    stats_->add_theme_font_size_override("font_size", 12);
    separator_ = list_->create_child<HSeparator>("Separator");
    notice_ = moxi_ui::label(list_, "EmptyNotice", EMPTY_NOTICE);
    notice_->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    notice_->set_h_size_flags(SIZE_EXPAND_FILL);
    moxi_ui::tint(notice_, moxi_ui::GREY);
    notice_->hide();
}

void MoxiInventoryTab::refresh_inventory() {
    ItemManager* items = ItemManager::get();
    std::vector<String> ids;
    std::unordered_map<String, int64_t> totals;
    if (items)
        for (const Ref<ItemSlot>& slot : items->get_all_item_slots()) {
            // emplace leaves an existing total alone and reports fresh only for the first slot of
            // an id, so ids keeps first-seen order without duplicates. Slots a x3, b x1, a x2 give
            // ids a, b with totals 5 and 1.
            auto [it, fresh] = totals.emplace(slot->item_id, 0);
            if (fresh) ids.push_back(slot->item_id);
            it->second += slot->quantity;
        }
    total_items_ = int64_t(ids.size());
    invalid_items_ = 0;
    if (ids.empty()) {
        // With a count of 0 and no spares, the remaining rows are all hidden and queued for
        // freeing. The make lambda is never called here; it only gives the template a type.
        moxi_fill_rows<MoxiItemSlot>(list_, 0, 0, [] { return static_cast<MoxiItemSlot*>(nullptr); },
                                     [](MoxiItemSlot*, size_t) {});
        header_->hide();
        separator_->hide();
        notice_->show();
        Logger::info("MOXI库存: 已刷新 %d 种物品（复用节点: %d，新建: %d）", int64_t(0), int64_t(0), int64_t(0));
        return;
    }
    notice_->hide();
    header_->show();
    separator_->show();
    title_->set_text(format("📦 当前库存统计——总物品槽位: %d", total_items_));
    // items cannot be null from here on, because ids gets entries only when a manager was found.
    // If 30 rows shrink to 5 ids, 25 are left over: 21 stay hidden as spares and 4 are freed.
    const size_t created = moxi_fill_rows<MoxiItemSlot>(
        list_, ids.size(), SPARE_ROWS,
        [this] {
            auto* row = list_->create_child<MoxiItemSlot>();
            // A new row lands behind the notice, so the notice goes back to the end and the rows
            // stay together in the order of ids.
            list_->move_child(notice_, -1);
            row->connect("action_pressed", Callable(
                                               [this](const Array& args) {
                                                   on_row_action(args[0].to_string(), args[1].to_int());
                                               },
                                               this));
            return row;
        },
        [&](MoxiItemSlot* row, size_t k) {
            const String& id = ids[k];
            if (Ref<Item> item = items->get_item_ref(id)) {
                row->update_merged_inventory(item, totals[id]);
                row->set_modulate(WHITE);
            } else {
                ++invalid_items_;
                row->setup_invalid_slot(Ref<ItemSlot>::make(id, totals[id], -1));
                // Has to follow the setup, whose reset_colours() sets the row's modulate to white.
                row->set_modulate(INVALID_TINT);
            }
        });
    // The invalid count is complete only now, since the setup lambda raises it row by row. With 8
    // ids of which 2 have no record, the line reads 8, 6 and 2.
    stats_->set_text(format("总物品槽位: %d | 有效物品: %d ✓ | 无效数据: %d ⚠", total_items_,
                            total_items_ - invalid_items_, invalid_items_));
    moxi_ui::tint(stats_, invalid_items_ > 0 ? moxi_ui::ORANGE : moxi_ui::LIGHT_GREEN);
    Logger::info("MOXI库存: 已刷新 %d 种物品（复用节点: %d，新建: %d）", total_items_,
                 int64_t(ids.size() - created), int64_t(created));
}

// Decides by whether the record exists at the moment of the press, not by the form the row was
// drawn in. Clean-up ignores the amount.
void MoxiInventoryTab::on_row_action(const String& item_id, int64_t amount) {
    ItemManager* items = ItemManager::get();
    if (items && items->get_item_ref(item_id))
        delete_item(item_id, amount);
    else
        clean_up(item_id);
}

void MoxiInventoryTab::delete_item(const String& item_id, int64_t amount) {
    Logger::info("MOXI库存: 准备删除物品 - %s x%d", item_id, amount);
    ItemManager* items = ItemManager::get();
    ToastManager* toasts = ToastManager::get();
    // The inventory takes counts of at least 1 only.
    const bool removed = items && amount >= 1 && items->get_item_ref(item_id) &&
                         items->force_remove_item(item_id, amount);
    // A count field without digits reads as 0, so it ends here too: an error toast, no save and no
    // refresh.
    if (!removed) {
        Logger::error("MOXI库存: 删除物品失败 - %s", item_id);
        if (toasts) toasts->show_error(format("删除失败: %s", item_id));
        return;
    }
    Logger::info("MOXI库存: 成功删除物品 - %s", item_id);
    if (toasts) toasts->show_success(format("已删除物品: %s x%d", item_id, amount));
    start_task(this, save_next_frame("MOXI库存: 已同步保存到存档"));
}

void MoxiInventoryTab::clean_up(const String& item_id) {
    ItemManager* items = ItemManager::get();
    // When no slot was purged nothing has changed, so there is no toast and no save.
    if (!items || items->purge_item_slots(item_id) == 0) return;
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success(format("已清理: %s", item_id));
    start_task(this, save_next_frame("MOXI库存: 已同步保存到存档"));
}

// done_log is taken by value because the coroutine outlives the caller's expression; a reference
// to the temporary string would dangle after the first suspension.
Task MoxiInventoryTab::save_next_frame(String done_log) {
    // After the inventory's own change notifications have run.
    co_await next_frame();
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
    Logger::info(done_log);
    refresh_inventory();
}

std::vector<MoxiItemSlot*> MoxiInventoryTab::visible_rows() const {
    std::vector<MoxiItemSlot*> out;
    for (Node* child : list_->get_children())
        if (auto* row = dynamic_cast<MoxiItemSlot*>(child); row && !row->is_queued_for_deletion() && row->is_visible())
            out.push_back(row);
    return out;
}

void MoxiInventoryTab::bind_members(ClassBinder&) {}
