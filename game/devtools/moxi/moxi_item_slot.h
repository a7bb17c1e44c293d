// One row of the developer panel's items, recipes and inventory tabs: an icon, a name, a detail
// line, a status mark, a count field and an action button, in one of four forms (an item to
// add, a recipe to unlock, an inventory total to delete from, an id without record to clean up).
#pragma once

#include "engine/ui/box_container.h"
#include "game/items/crafting/crafting_recipe.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class Button;
class Label;
class LineEdit;
class TextureRect;

class MoxiItemSlot : public HBoxContainer {
    OBJ_CLASS(MoxiItemSlot, HBoxContainer)

public:
    static constexpr const char* SCENE = "scene/manager/MOXI/moxi_item_slot";
    // What the count field holds before the developer types.
    static constexpr const char* DEFAULT_COUNT = "1";

    MoxiItemSlot();

    // The item or recipe id the row stands for.
    String item_id;

    void setup_item(const Ref<Item>& item);
    void setup_recipe(const Ref<CraftingRecipe>& recipe, bool is_unlocked);
    void setup_merged_inventory(const Ref<Item>& item, int64_t total_quantity);
    // Only the total when the row already stands for the item; a full setup otherwise.
    void update_merged_inventory(const Ref<Item>& item, int64_t total_quantity);
    void setup_invalid_slot(const Ref<ItemSlot>& slot);

    // The count field read as a whole number: its leading digits (with a sign), 0 without any.
    int64_t count() const;
    static int64_t parse_count(const String& text);

    Button* action_button() const { return action_; }
    LineEdit* count_field() const { return count_; }
    Label* name_label() const { return name_; }
    Label* detail_label() const { return detail_; }
    Label* status_label() const { return status_; }
    TextureRect* icon() const { return icon_; }
    // The recipes tab's second button, made on first use.
    Button* second_button();
    // Whether the row shows an inventory total (not an invalid id).
    bool is_total_form() const { return total_form_; }

    static void bind_members(ClassBinder& b);

private:
    void set_icon(const Ref<Item>& item);
    void reset_colours();

    TextureRect* icon_ = nullptr;
    Label* name_ = nullptr;
    Label* detail_ = nullptr;
    Label* status_ = nullptr;
    LineEdit* count_ = nullptr;
    Button* action_ = nullptr;
    Button* second_ = nullptr;
    bool total_form_ = false;
};
