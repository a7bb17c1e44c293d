// One offered item on the timed gift panel: its number, picture, name and amount, and a toggle
// that picks it for the cart or puts it back.
#pragma once

#include "engine/ui/control.h"

class BaseButton;

class ChooseItemPanel : public Control {
    OBJ_CLASS(ChooseItemPanel, Control)

public:
    static constexpr const char* SCENE = "scene/time_event/ui/choose_item_panel";
    // The texts' inset from the tile's edges.
    static constexpr double TEXT_MARGIN_X = 8, TEXT_MARGIN_Y = 4;

    String item_id;
    Dictionary item_dict;  // the offer: item id -> {"amount", "chance", "condition"?}
    int64_t item_index = 0;

    // Shows the offer under its number; an empty offer leaves the tile blank.
    void register_ui(const Dictionary& offer, int64_t number);
    // Releases the toggle, which announces on_item_unpicked.
    void uncheck_item();
    // The amount the offer gives.
    int64_t amount() const;
    BaseButton* toggle_button() const;

    // As tall and wide as its texts need inside its margins: a name on two lines keeps the
    // amount inside the tile.
    Vector2 _get_minimum_size() const override;

    static void bind_members(ClassBinder& b);

private:
    void on_toggled(bool pressed);
};
