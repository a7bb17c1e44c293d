// Keeps its children a fixed number of pixels off its edges (theme constants margin_left,
// margin_top, margin_right, margin_bottom).
#pragma once

#include "engine/ui/container.h"

class MarginContainer : public Container {
    OBJ_CLASS(MarginContainer, Container)

public:
    Vector2 _get_minimum_size() const override;

protected:
    void _sort_children() override;
};
