/*
 * Turns a price level into the name of its destination panel, and uses that same lookup to decide
 * whether a text is a price level; the rest binds the record's fields by name.
 */
#include "game/careers/travel_data.h"

bool TravelData::is_price_level(const String& text) { return !destination_panel(text).empty(); }

String TravelData::destination_panel(const String& level) {
    // Levels 1 to 4 use panel8 and 5 to 8 use panel10, numbered 1 to 4 in both: price6 gives 10
    // and (6 - 1) % 4 + 1 = 2, so travel_address_choice_panel10_2.
    for (int n = 1; n <= PRICE_LEVELS; ++n)
        if (level == "price" + std::to_string(n))
            return format("travel_address_choice_panel%d_%d", int64_t(n <= 4 ? 8 : 10), int64_t((n - 1) % 4 + 1));
    return String();
}

void TravelData::bind_members(ClassBinder& b) {
    b.property("tid", &TravelData::tid);
    b.property("type", &TravelData::type);
    b.property("travel_name", &TravelData::travel_name);
    b.property("icon", &TravelData::icon);
    b.property("cost_level", &TravelData::cost_level);
    b.property("cost", &TravelData::cost);
    b.property("description", &TravelData::description);
    b.property("self_talk_list", &TravelData::self_talk_list);
    b.property("reward", &TravelData::reward);
    b.property("recipe", &TravelData::recipe);
    b.property("photo", &TravelData::photo);
    b.property("travel_background", &TravelData::travel_background);
    b.property("travel_scene", &TravelData::travel_scene);
    b.property("travel_bgm", &TravelData::travel_bgm);
    b.property("bind_event", &TravelData::bind_event);
}

REGISTER_CLASS(TravelData);
