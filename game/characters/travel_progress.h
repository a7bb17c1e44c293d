// The player's travel ledger: per destination, the photos and recipes it can still give.
#pragma once

#include "engine/scene/node.h"

class TravelProgress : public Node {
    OBJ_CLASS(TravelProgress, Node)

public:
    String tp_res = "resource/travel/travel_progress";

    Dictionary& travel_progress() const;
    void set_travel_progress(const Dictionary& d) { progress_ = d; }

    static void bind_members(ClassBinder& b);

private:
    mutable Dictionary progress_;
};
