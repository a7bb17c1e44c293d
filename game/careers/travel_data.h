// A travel destination: its cost, the lines said on the way and the reward pool of the trip.
#pragma once

#include "engine/scene/resource.h"

class TravelData : public Resource {
    OBJ_CLASS(TravelData, Resource)

public:
    String type;
    String travel_name;
    int64_t cost = 0;
    Dictionary self_talk_list;  // "normal" -> dialogue record paths
    Dictionary reward;          // reward dictionary; "group1" holds the trip's pool
    String travel_scene;        // outside scene shown while travelling
    String travel_background;   // picture path, or ""
    String travel_bgm;          // sound path, or ""

    static void bind_members(ClassBinder& b);
};
