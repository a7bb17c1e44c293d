// The side panel shown while furniture placement mode is on: in place mode it lists the
// placeable items of the inventory and places one in the current room when pressed; in recycle
// mode it lists the placed pieces and takes one back into the inventory when pressed.
#pragma once

#include "engine/ui/panel_container.h"

class FurniturePanel : public PanelContainer {
    OBJ_CLASS(FurniturePanel, PanelContainer)

public:
    FurniturePanel();

    bool is_recycling() const { return recycling_; }
    // Rebuilds the list for the current mode (while shown).
    void refresh();
    void _on_placement_mode_changed(bool recycling);
    void _on_item_pressed(const String& item_id);
    void _on_piece_pressed(int64_t piece_id);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Node* list() const;
    bool recycling_ = false;
};
