// Keeps each child at its minimum size in its middle.
#pragma once

#include "engine/ui/container.h"

class CenterContainer : public Container {
    OBJ_CLASS(CenterContainer, Container)

public:
    Vector2 _get_minimum_size() const override;

protected:
    void _sort_children() override;
};
