// The inventory's column of category buttons, joined in one shared group so that exactly one is
// pressed. A button's node name, lower-cased, is its category id; pressing one announces the
// category on the signal bus at the end of the frame. The first button is pressed the first
// time the column is shown, once the categories are loaded.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"

class BaseButton;

class InventoryCategoryPanel : public VBoxContainer {
    OBJ_CLASS(InventoryCategoryPanel, VBoxContainer)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/left_panle/inventory_category_panel";
    static constexpr const char* BUTTON_GROUP = "scene/ui_inventory/left_panle/category_button_group";

    // The one group every category column joins.
    static const Ref<ButtonGroup>& category_button_group();
    // The category id of a button: its node name, lower-cased.
    static String category_id_of(const Node* button);

    std::vector<BaseButton*> category_buttons() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task press_first_when_shown();
    void on_category_toggled(ObjectID button, bool pressed);
    void on_first_visibility_change();

    bool visibility_seen_ = false;
};
