// The timed gift panel: the offered items as tiles, the event's description and how many the
// player may keep. Picking more than that puts back the oldest pick; accepting adds the picked
// items to the inventory, shows what was received and closes the panel.
#pragma once

#include <map>

#include "engine/ui/control.h"

class ChooseItemPanel;

class TimeEventResult : public Control {
    OBJ_CLASS(TimeEventResult, Control)

public:
    static constexpr const char* SCENE = "scene/time_event/ui/time_event_result";

    // Numbers of the picked tiles, oldest first.
    Array cart;
    int64_t pick_limit = 0;

    // Shows one tile per offer, numbered from 1, with the description and the pick limit.
    void register_ui(const Array& offers, int64_t cl, const String& desc);
    // Picks a tile; a full cart first puts back its oldest tile.
    void add_item_to_cart(int64_t number);
    void remove_item_from_cart(int64_t number);
    // Shows the picked count against the limit.
    void update_ui();
    // Adds the picked items, shows the reward box when any was added, announces on_accept and
    // closes.
    void accept();
    ChooseItemPanel* tile(int64_t number) const;

    static void bind_members(ClassBinder& b);

private:
    std::map<int64_t, ObjectID> tiles_;
    bool accepted_ = false;
};
