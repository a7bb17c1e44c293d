// Marks a searchable trash can in the world; what it does belongs to the trash-can activity.
#pragma once

#include "engine/scene/area_2d.h"

class TrashBin : public Area2D {
    OBJ_CLASS(TrashBin, Area2D)
};
