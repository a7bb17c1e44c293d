// The developer panel's items tab: every item record, 50 a page with exact-id search, an add
// button and a count field per row. Rows are reused across pages and searches.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/box_container.h"
#include "game/items/item.h"

class GridContainer;
class MoxiItemSlot;
class MoxiPager;

class MoxiItemsTab : public VBoxContainer {
    OBJ_CLASS(MoxiItemsTab, VBoxContainer)

public:
    static constexpr int ITEMS_PER_PAGE = 50;
    static constexpr size_t SPARE_ROWS = 31;
    static constexpr const char* ADD_GROUP = "moxi_item_add";

    MoxiItemsTab();

    // The add operation every row is wired to (the shell's), with the row's id and count.
    std::function<void(const String&, int64_t)> add_item;

    // Loads the list once; an empty item database leaves the tab empty and not loaded.
    void load_items();
    // Shows the current view again (the search rerun in search mode).
    void refresh();
    bool is_loaded() const { return loaded_; }
    bool is_searching() const;

    MoxiPager* pager() const { return pager_; }
    GridContainer* grid() const { return grid_; }
    // The rows shown now, in order.
    std::vector<MoxiItemSlot*> visible_rows() const;
    // Every row, shown or spare.
    std::vector<MoxiItemSlot*> rows() const;

    static void bind_members(ClassBinder& b);

private:
    void show_items(const std::vector<size_t>& positions);
    MoxiItemSlot* make_row();

    std::vector<Ref<Item>> all_items_;
    bool loaded_ = false;
    MoxiPager* pager_ = nullptr;
    GridContainer* grid_ = nullptr;
};
