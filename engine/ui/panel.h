// A plain background: draws its "panel" style box over its rectangle.
#pragma once

#include "engine/ui/control.h"

class Panel : public Control {
    OBJ_CLASS(Panel, Control)

public:
    void _draw(Renderer& renderer) override;
};
