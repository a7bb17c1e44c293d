// A bar filled to the share of its value, optionally with the percentage written on it.
#pragma once

#include "engine/ui/range.h"

class ProgressBar : public Range {
    OBJ_CLASS(ProgressBar, Range)

public:
    enum FillMode { FILL_BEGIN_TO_END, FILL_END_TO_BEGIN, FILL_TOP_TO_BOTTOM, FILL_BOTTOM_TO_TOP };

    ProgressBar();

    bool show_percentage = true;
    FillMode fill_mode = FILL_BEGIN_TO_END;

    Vector2 _get_minimum_size() const override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);
};
