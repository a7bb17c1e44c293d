// The medicine panel: one card per inventory slot of an item tagged "take_medicine", the
// selected medicine's name, description and effect, and a button that takes one unit and starts
// its buffs. It rebuilds its cards when it starts, when it is shown and when the inventory
// changes; the selection survives a rebuild. Pointer input over the panel stays with it.
#pragma once

#include "engine/ui/control.h"
#include "game/items/item.h"

class GridContainer;
class MedicineCard;
class ScrollBar;

class MedicineUse : public Control {
    OBJ_CLASS(MedicineUse, Control)

public:
    static constexpr const char* SCENE = "scene/ui_medicine_use/medicine_use";
    static constexpr const char* TAG = "take_medicine";
    static constexpr int CARDS_PER_ROW = 6;

    MedicineUse();

    String item_card_scene = "scene/ui_medicine_use/medicine";
    Ref<Item> current_item;

    void _load_items(const String& tag);
    void _use_medicine();
    void _on_close_pressed();
    void _on_item_pressed(MedicineCard* card);

    std::vector<MedicineCard*> cards() const;
    GridContainer* grid() const;
    ScrollBar* scroll_bar() const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    void _visibility_changed() override;
    static void bind_members(ClassBinder& b);

private:
    void judge_scroll_bar();
    void refresh_use_button();
};
