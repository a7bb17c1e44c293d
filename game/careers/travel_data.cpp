#include "game/careers/travel_data.h"

void TravelData::bind_members(ClassBinder& b) {
    b.property("type", &TravelData::type);
    b.property("travel_name", &TravelData::travel_name);
    b.property("cost", &TravelData::cost);
    b.property("self_talk_list", &TravelData::self_talk_list);
    b.property("reward", &TravelData::reward);
    b.property("travel_scene", &TravelData::travel_scene);
    b.property("travel_background", &TravelData::travel_background);
    b.property("travel_bgm", &TravelData::travel_bgm);
}

REGISTER_CLASS(TravelData);
