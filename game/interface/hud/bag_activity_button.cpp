/*
 * Finds the rule for the subclass's event path and opens its bag; a path without a rule still
 * opens it, with a stand-by rule.
 */
#include "game/interface/hud/bag_activity_button.h"

#include "game/interface/menu_manager.h"
#include "game/simulation/event_data.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

void BagActivityButton::_pressed() {
    const ActivityRule* rule = ActivityRule::for_event(event_path());
    (void)open_activity_bag(rule ? *rule : ActivityRule{""}, event_path(), bag_name());
}

REGISTER_CLASS(BagActivityButton);
