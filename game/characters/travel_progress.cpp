#include "game/characters/travel_progress.h"

#include "game/characters/ledger_index.h"

Dictionary& TravelProgress::travel_progress() const {
    if (progress_.empty()) progress_ = read_ledger_index(tp_res);
    return progress_;
}

void TravelProgress::bind_members(ClassBinder& b) {
    b.property("travel_progress", &TravelProgress::travel_progress, &TravelProgress::set_travel_progress);
}

REGISTER_CLASS(TravelProgress);
