// One of the main interface's main menus (the bottom-right and the left menu): it registers
// with MenuManager when it starts and shows every active buff as an icon in its buff row, one
// icon per buff id, in order of arrival.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/ui/control.h"
#include "game/items/buff_info.h"

class TextureRect;

class MainMenuNode : public Control {
    OBJ_CLASS(MainMenuNode, Control)

public:
    // Buff id -> its icon (a TextureRect; reads as null once freed).
    Dictionary added_buff_list;
    // Where the icons go, relative to the menu.
    NodePath buff_row_path = NodePath("BuffPanelV");
    // Side of an icon in pixels.
    double buff_icon_size = 64.0;
    // Whether an icon also answers a finger with a touch tooltip (title: name, body: description).
    bool buff_touch_tooltip = true;

    Node* get_buff_row() const;
    // The icon shown for a buff id, or null.
    TextureRect* get_buff_icon(const String& buff_id) const;

    void _add_buff_to_panel(const Ref<BuffInfo>& buff);
    void _update_buff_in_panel(const Ref<BuffInfo>& buff);
    void _remove_buff_from_panel(const Ref<BuffInfo>& buff);

    // The creator item's image when it has one, else the buff's icon, else none.
    static Ref<Texture> buff_picture(const Ref<BuffInfo>& buff);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void make_icon(Node* row, const Ref<BuffInfo>& buff);
};
