// The scroll container under an item grid. It takes no pointer input itself and never shows its
// own vertical bar: the screen's visible bar shares its range and drives it. Horizontal
// scrolling is off.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/scroll_container.h"

class TouchScrollContainer : public ScrollContainer {
    OBJ_CLASS(TouchScrollContainer, ScrollContainer)

public:
    void _ready() override;

    // A screen's visible bar: shares the range of the container's hidden bar and is shown only
    // while the content is taller than the container, judged one frame after each items_loaded
    // of the source.
    void link_visible_bar(ScrollBar* bar, Object* source);
    // Whether the content is taller than the container.
    bool content_overflows() const;

    static void bind_members(ClassBinder& b);

private:
    Task judge_bar(ObjectID bar);
};
