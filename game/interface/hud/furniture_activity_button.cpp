#include "game/interface/hud/furniture_activity_button.h"

#include "game/interface/warning_text.h"
#include "game/simulation/game_logic.h"

int64_t FurnitureActivityButton::start_activity() {
    if (!is_debug && !furniture_allows(furniture_activity())) return NOT_OFFERED;
    int64_t result = add_event(event_path());
    if (result == GameLogic::EVENT_PREREQUISITE_FAILED) message(WarningText::general_req_not_statisfied);
    return result;
}

void FurnitureActivityButton::bind_members(ClassBinder& b) {
    b.property("is_debug", &FurnitureActivityButton::is_debug);
    b.method("start_activity", &FurnitureActivityButton::start_activity);
}

REGISTER_CLASS(FurnitureActivityButton);
