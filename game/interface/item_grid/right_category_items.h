// The right-hand part of the item browser shared by the inventory and the shop: a row of tabs
// between a left and a right arrow over a scrolling grid of item tiles. What the tabs and tiles
// hold comes from the data source its screen sets. The grid is filled from a pool of reused
// tiles, at most LOAD_BATCH_SIZE a frame; a newer load stops an older fill. It reloads itself
// when the inventory changes if its source asks for that, keeping the scroll offset.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/button_group.h"
#include "engine/ui/control.h"
#include "game/interface/item_grid/item_loader.h"

class BaseButton;
class Container;
class ItemControl;
class TouchScrollContainer;

class RightCategoryItems : public Control {
    OBJ_CLASS(RightCategoryItems, Control)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/right_category_items";
    static constexpr const char* DEFAULT_TAB_SCENE = "scene/ui_inventory/tab_button";
    static constexpr int LOAD_BATCH_SIZE = 15;

    RightCategoryItems();
    ~RightCategoryItems() override;

    // Scene settings: what a tab button and a tile are made from.
    String TabScene = DEFAULT_TAB_SCENE;
    String ItemScene;

    // Set by the owning screen when it is ready.
    Ref<ItemLoader> data_loader;
    String current_category;
    String current_tab;
    Ref<ButtonGroup> tab_group;

    // Switches to a category: rebuilds the tabs and presses the first. Nothing when it is the
    // category shown. Without a data source the grid stays empty.
    void _on_changed_category(const String& category_id);
    void load_category_tab(const std::vector<Ref<Tab>>& tabs);
    void clear_tabs();
    // Hides every pooled tile and takes it out of the grid.
    void clear_items();
    // Shows the list of a category's tab; an unforced load of the list shown does nothing.
    void load_items(const String& category_id, const String& tab_id, bool force_refresh = false);
    // The tab before (left arrow) or after (right arrow) the pressed one, wrapping around.
    void click_arrow(BaseButton* arrow);
    void _on_left_arrow_pressed();
    void _on_right_arrow_pressed();
    void _on_changed_inventory();

    // The tab buttons in order; the tiles shown, in grid order.
    std::vector<BaseButton*> tab_buttons() const;
    std::vector<ItemControl*> shown_tiles() const;
    size_t pool_size() const { return _item_pool.size(); }
    TouchScrollContainer* scroll_container() const;
    Container* grid() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task fill(std::vector<Ref<ItemSlot>> slots, int64_t request);
    Task restore_scroll();
    ItemControl* pooled_tile(size_t i);
    void on_tab_toggled(ObjectID button, bool pressed);

    std::vector<ObjectID> _item_pool;
    std::unordered_map<String, std::vector<Ref<ItemSlot>>> _item_cache;
    String _last_loaded_key;
    int64_t _load_request_id = 0;
    bool _pending_scroll_restore = false;
    double _saved_scroll_y = 0.0;
};
