// The item pop-up: one inventory slot's name, picture, description, effect, whether it is used
// up and its spoilage, with the action that fits the item: apply a house (or open its rental),
// switch the room's wallpaper, eat a food or use an item, and drop it. A house applied from here
// also gets its wallpaper. A press on the pop-up outside its buttons closes it. Shared by the
// inventory screen and the loadout bags.
#pragma once

#include "game/interface/base_pop_up.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class BaseButton;
class FoodSweep;
class Label;
class RichTextLabel;
class RoomBackgroundMap;
class TextureRect;

class ItemPop : public BasePopUp {
    OBJ_CLASS(ItemPop, BasePopUp)

public:
    static constexpr const char* SCENE = "scene/ui_inventory/item_pop";
    static constexpr const char* HOUSE_CATEGORY = "房型";
    static constexpr const char* FURNITURE_CATEGORY = "家具";
    static constexpr const char* WALLPAPER_SUB_CATEGORY = "墙面背景";
    static constexpr const char* GOODS_CATEGORY = "物品";
    static constexpr const char* DEFAULT_WALLPAPER = "JJ1231";
    static constexpr const char* HOUSE_PICTURES = "resource/house_ui/";
    static constexpr const char* SPEED_ITEM = "WP246";

    ItemPop();

    Ref<ItemSlot> item_slot;
    Ref<Item> item;

    // Fills the pop-up for the slot and shows it.
    void _show(const Ref<ItemSlot>& slot);
    // Fills it for a slot that is not the inventory's own (the copy a loadout card holds): the
    // details alone, without use, rent or drop, which act on inventory slots only.
    void _show_details(const Ref<ItemSlot>& slot);
    void _on_use_button_pressed();
    void _on_rent_button_pressed();
    void _on_drop_button_pressed();
    void _on_drop_confirmed();
    void _on_drop_cancelled();
    // The preview button: turns the picture over to the house's room.
    void _on_button_pressed();
    void _show_preview_picture();

    // The house a pending apply waits for, "" when none.
    const String& pending_house() const { return pending_house_; }

    BaseButton* use_button() const;
    BaseButton* rent_button() const;
    BaseButton* drop_button() const;
    BaseButton* preview_button() const;
    Label* use_label() const;
    Label* rent_label() const;
    Label* name_label() const;
    Label* reuse_label() const;
    RichTextLabel* effect_label() const;
    TextureRect* picture() const;
    FoodSweep* sweep() const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void set_buttons();
    void show_quality_effect(int64_t quality);
    void apply_house();
    void on_house_applied(const String& item_id);
    void on_house_apply_failed(const String& message);
    void stop_listening();
    void apply_house_wallpaper();
    void switch_wallpaper();
    void eat();
    void use();
    void close_pop();
    Ref<RoomBackgroundMap> room_map() const;
    bool is_house() const;
    bool is_wallpaper() const;
    bool is_goods(const char* sub_category) const;

    String pending_house_;
    mutable Ref<RoomBackgroundMap> room_map_;
};
