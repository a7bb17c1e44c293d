// A buff effect of the waybill ticket: at the end of a travel it offers two different goods of
// the trip's reward pool on the waybill panel.
#pragma once

#include "game/items/base_buff_module.h"

class CarryWaybillModule : public BaseBuffModule {
    OBJ_CLASS(CarryWaybillModule, BaseBuffModule)

public:
    static constexpr const char* WAYBILL_PANEL_SCENE = "scene/travel/ui/waybill_panel";

    void apply_event(BuffInfo* buff_info, Dictionary ctx) override;
    // Two different item ids drawn by weight from the travel's "group1" ("nothing" left out); the
    // second is "" when the group holds one good; an empty list when it holds none.
    static Array pick_waybill_items(const String& travel_path);

    static void bind_members(ClassBinder&) {}
};
