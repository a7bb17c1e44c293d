// One card of the medicine panel: a medicine's picture and the quantity of its inventory slot;
// pressed, it announces itself; selected, its picture gets a golden outline.
#pragma once

#include "engine/ui/panel.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class Label;
class TextureRect;

class MedicineCard : public Panel {
    OBJ_CLASS(MedicineCard, Panel)

public:
    static constexpr const char* SCENE = "scene/ui_medicine_use/medicine";
    static constexpr const char* OUTLINE_COLOR = "#FFCC00";
    static constexpr double OUTLINE_WIDTH = 4.0;

    MedicineCard();

    Ref<Item> current_item;

    void set_item(const Ref<ItemSlot>& slot);
    void set_selected(bool is_selected);
    bool is_selected() const;

    TextureRect* picture() const;
    Label* quantity_label() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
