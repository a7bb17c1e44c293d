// The spoilage sweep laid over a food's picture: a clockwise shade that grows as the food ages
// and fills it once rotten, when a note shows. It polls the inventory's spoilage rules every
// food_sweep_refresh_interval seconds, only while it is visible on screen.
#pragma once

#include "engine/ui/texture_progress_bar.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class Label;
class Timer;

class FoodSweep : public TextureProgressBar {
    OBJ_CLASS(FoodSweep, TextureProgressBar)

public:
    static constexpr const char* TOOLTIP_LABEL = "TooltipLabel";

    FoodSweep();

    Ref<Item> item;
    Ref<ItemSlot> item_slot;
    double food_sweep_refresh_interval = 0.2;

    // Follows that slot's spoilage; without a food item and slot it clears instead.
    void bind_item_slot(const Ref<ItemSlot>& slot, const Ref<Item>& p_item);
    // Stops following, empties the bar and hides.
    void clear_display();
    // Reads the slot's spoilage into the bar once.
    void update_sweep();
    bool has_food_context() const;
    Label* tooltip_label() const;
    Timer* refresh_timer() const;

    void _ready() override;
    void _visibility_changed() override;
    static void bind_members(ClassBinder& b);

private:
    void on_timeout();
    void follow_visibility();
    bool started_ = false;
};
