/*
 * Lists the item records in a two-column grid and passes presses of the add buttons on to a
 * callback. load_items fetches the records and gives their ids to the pager, which answers through
 * on_show with list positions; show_items turns these into rows. The positions index all_items_,
 * so that vector and the id list must keep the same order.
 */
#include "game/devtools/moxi/moxi_items_tab.h"

#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_container.h"
#include "game/devtools/moxi/moxi_item_slot.h"
#include "game/devtools/moxi/moxi_pager.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(MoxiItemsTab);

MoxiItemsTab::MoxiItemsTab() {
    set_name("物品");
    pager_ = add_child(std::make_unique<MoxiPager>(ITEMS_PER_PAGE));
    // Must be set before set_ids, which shows the first page through this callback right away.
    pager_->on_show = [this](const std::vector<size_t>& positions) { show_items(positions); };
    auto* scroll = create_child<ScrollContainer>("Scroll");
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    grid_ = scroll->create_child<GridContainer>("Grid");
    grid_->set_columns(2);
    grid_->set_h_size_flags(SIZE_EXPAND_FILL);
}

void MoxiItemsTab::load_items() {
    if (loaded_) return;
    ItemManager* items = ItemManager::get();
    all_items_ = items && items->item_db ? items->item_db->get_all_items() : std::vector<Ref<Item>>();
    // loaded_ stays false here, so refresh() does nothing and a later call tries the database
    // again.
    if (all_items_.empty()) {
        Logger::warn("MOXI: 没有可加载的物品数据");
        return;
    }
    std::vector<String> ids;
    // Built in the order of all_items_, since the pager hands back positions in this list and not
    // ids.
    for (const Ref<Item>& item : all_items_) ids.push_back(item->id);
    loaded_ = true;
    pager_->set_ids(ids);
    Logger::info("MOXI: 已加载 %d 个物品，共 %d 页", int64_t(all_items_.size()), int64_t(pager_->total_pages()));
}

void MoxiItemsTab::refresh() {
    if (loaded_) pager_->refresh();
}

bool MoxiItemsTab::is_searching() const { return pager_->is_searching(); }

MoxiItemSlot* MoxiItemsTab::make_row() {
    auto* row = grid_->create_child<MoxiItemSlot>();
    row->add_to_group(ADD_GROUP);
    row->connect("action_pressed", Callable(
                                       [this](const Array& args) {
                                           // add_item is looked up at the press, so the owner may
                                           // assign it after rows exist; while it is empty a press
                                           // does nothing.
                                           if (add_item) add_item(args[0].to_string(), args[1].to_int());
                                       },
                                       this));
    return row;
}

void MoxiItemsTab::show_items(const std::vector<size_t>& positions) {
    // Going from a full page of 50 to a search hit leaves 49 rows over: 31 are kept hidden and 18
    // are freed. The next full page then has to make 18 new ones.
    moxi_fill_rows<MoxiItemSlot>(
        grid_, positions.size(), SPARE_ROWS, [this] { return make_row(); },
        [&](MoxiItemSlot* row, size_t k) { row->setup_item(all_items_[positions[k]]); });
}

std::vector<MoxiItemSlot*> MoxiItemsTab::rows() const {
    std::vector<MoxiItemSlot*> out;
    for (Node* child : grid_->get_children())
        if (auto* row = dynamic_cast<MoxiItemSlot*>(child); row && !row->is_queued_for_deletion()) out.push_back(row);
    return out;
}

std::vector<MoxiItemSlot*> MoxiItemsTab::visible_rows() const {
    std::vector<MoxiItemSlot*> out;
    for (MoxiItemSlot* row : rows())
        if (row->is_visible()) out.push_back(row);
    return out;
}

void MoxiItemsTab::bind_members(ClassBinder&) {}
