#include "game/interface/hud/bag_activity_button.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

void BagActivityButton::_pressed() {
    Ref<EventData> event = cached_record<EventData>(event_path());
    if (event.is_null()) {
        Logger::error("[HUD] no event record %s", event_path());
        return;
    }
    if (MenuManager* menu = MenuManager::get()) menu->set_current_event_and_open_bag(event, Dictionary(), bag_name());
}

REGISTER_CLASS(BagActivityButton);
