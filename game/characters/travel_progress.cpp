/*
 * Joins the save group on construction and serves the ledger from an index, both to callers and to
 * the save record.
 */
#include "game/characters/travel_progress.h"

#include "engine/scene/scene_registry.h"
#include "game/characters/ledger_index.h"

TravelProgress::TravelProgress() { join_save_group(this, SCENE); }

// The reference is mutable although the method is const, so a caller's edits reach the ledger
// itself.
Dictionary& TravelProgress::travel_progress() const { return progress_.get(tp_res); }

Dictionary TravelProgress::get_save_data() const {
    Dictionary record = ledger_save_record("player.travel_progress");
    record["travel_progress"] = travel_progress();
    return record;
}

void TravelProgress::bind_members(ClassBinder& b) {
    b.property("travel_progress", &TravelProgress::travel_progress, &TravelProgress::set_travel_progress);
    b.method("get_save_data", &TravelProgress::get_save_data);
}

REGISTER_CLASS(TravelProgress);
REGISTER_SCENE(TravelProgress::SCENE, false, [] { return static_cast<Node*>(new TravelProgress()); });
