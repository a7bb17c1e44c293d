#include "game/characters/travel_progress.h"

#include "game/characters/ledger_index.h"

Dictionary& TravelProgress::travel_progress() {
    if (progress_.empty()) progress_ = read_ledger_index(tp_res);
    return progress_;
}

void TravelProgress::bind_members(ClassBinder& b) {
    b.property_fn(
        "travel_progress", Variant::DICTIONARY,
        [](const Object* o) { return Variant(const_cast<TravelProgress*>(static_cast<const TravelProgress*>(o))->travel_progress()); },
        [](Object* o, const Variant& v) { static_cast<TravelProgress*>(o)->progress_ = v.as_dict(); },
        PROPERTY_STORED);
}

REGISTER_CLASS(TravelProgress);
