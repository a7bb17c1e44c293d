// The guide-book viewer: a full-screen page over the game, opened from the pause overlay. It
// emits "closed" when the player closes it. The book's pages are laid in by the guide book.
#pragma once

#include "engine/ui/control.h"

class GuideVisiting : public Control {
    OBJ_CLASS(GuideVisiting, Control)

public:
    static constexpr const char* SCENE = "scene/guide_visiting/guide_visiting";

    GuideVisiting();

    // Whether the book has pages to show; the pause overlay disables its button until it has.
    static bool has_pages() { return false; }

    // Hides the viewer and emits "closed".
    void _on_close_button_pressed();

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
