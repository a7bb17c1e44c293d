// A thin line between groups of controls in a list or a row: HSeparator runs across,
// VSeparator runs down (theme constant "separation" is the room it takes).
#pragma once

#include "engine/ui/control.h"

class Separator : public Control {
    OBJ_CLASS(Separator, Control)

public:
    explicit Separator(bool vertical = false) : vertical_(vertical) { set_mouse_filter(MOUSE_FILTER_IGNORE); }

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

private:
    bool vertical_;
};

class HSeparator : public Separator {
    OBJ_CLASS(HSeparator, Separator)

public:
    HSeparator() : Separator(false) {}
};

class VSeparator : public Separator {
    OBJ_CLASS(VSeparator, Separator)

public:
    VSeparator() : Separator(true) {}
};
