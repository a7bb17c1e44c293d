// The side panel of decoration mode: the placeable items of the inventory, one furniture tab at
// a time; a long press on a cell starts placing that item. It slides out of view while a piece
// is placed and in recycle mode, and back in afterwards.
#pragma once

#include <vector>

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"
#include "game/items/item.h"
#include "game/items/tab.h"

class DecorateManager;
class PlacementItem;

class PlacementUI : public PanelContainer {
    OBJ_CLASS(PlacementUI, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/placement_ui";
    static constexpr const char* FURNITURE_CATEGORY = "家具";
    static constexpr int GRID_COLUMNS = 3;
    static constexpr double SLIDE_TIME = 0.6;

    PlacementUI();

    // The cell scene; empty: no cells.
    String placement_item_scene;
    String current_category = "all";
    int64_t current_tab_index = 0;
    std::vector<Ref<Tab>> tabs;
    bool room_visible = false;
    bool is_ui_hidden = false;

    // Rebuilds the grid for the current tab.
    void refresh_items();
    // Slide in and out.
    void show_ui();
    void hide_ui();
    // Disables every cell exactly while the manager recycles.
    void update_mode_buttons();
    // Steps the tab by -1 or +1, wrapping round.
    void step_tab(int64_t by);
    std::vector<PlacementItem*> get_cells() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task start_later();
    void build_tabs();
    void show_tab();
    void update_scroll_bar();
    void choose(const Ref<Item>& item);
    void _on_cell_pressed(Object* cell);
    void _on_item_updated();
    void _on_room_visible_changed(bool visible);
    void _on_visibility_changed();
    void _on_placement_mode_changed(bool toggled_on);
    void _on_placement_returned();
    void _on_left_pressed();
    void _on_right_pressed();
    void _on_grid_changed(Object* child);
    void _start_placing(const Ref<Item>& item);

    Vector2 shown_position_;
};
