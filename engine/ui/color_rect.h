// A rectangle of one colour: covers, fades and dimmed backgrounds.
#pragma once

#include "engine/ui/control.h"

class ColorRect : public Control {
    OBJ_CLASS(ColorRect, Control)

public:
    Color color{1, 1, 1, 1};

    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
};
