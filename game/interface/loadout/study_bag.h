// The study bag: a loadout bag whose slot buttons stand in the column "VButtons".
#pragma once

#include "game/interface/loadout/loadout_bag.h"

class StudyBag : public LoadoutBag {
    OBJ_CLASS(StudyBag, LoadoutBag)

protected:
    const char* button_row() const override { return "VButtons"; }
};
