/*
 * Builds the visitor dictionary at once in _ready, then a frame later passes it and the weather
 * list on through calls by name. Each system is checked separately, so a missing NPC system does
 * not stop the weather hand-over.
 */
#include "game/simulation/world/house_root.h"

#include "game/simulation/game_system.h"

REGISTER_CLASS(HouseRoot);

void HouseRoot::_ready() {
    npc_dict_ = Dictionary();
    // Keying by path folds duplicates: a path listed twice still gives one entry with the value 1.
    for (const Variant& path : available_npc) npc_dict_[path] = 1;
    start_task(this, hand_over());
}

Task HouseRoot::hand_over() {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    if (!gs) co_return;
    if (Node* npc_system = gs->npc_system.get(); npc_system && npc_system->has_method("safe_set_avanpc"))
        npc_system->call("safe_set_avanpc", Array{npc_dict_});
    if (Node* weather = gs->weather_system.get(); weather && weather->has_method("set_available_weathers"))
        weather->call("set_available_weathers", Array{available_weather});
}

void HouseRoot::bind_members(ClassBinder& b) {
    b.property("available_npc", &HouseRoot::available_npc);
    b.property("available_weather", &HouseRoot::available_weather);
    b.property("starting_furniture", &HouseRoot::starting_furniture);
}
