// A panel shown above everything else until dismissed: message boxes, menus of choices, item
// details. While open it gets pointer input first; a press outside closes it unless it is
// exclusive, in which case input outside is blocked. Escape closes a non-exclusive one.
#pragma once

#include "engine/ui/panel_container.h"

class PopupPanel : public PanelContainer {
    OBJ_CLASS(PopupPanel, PanelContainer)

public:
    PopupPanel();

    // Whether input outside is blocked instead of closing the pop-up.
    bool is_exclusive() const { return exclusive_; }
    void set_exclusive(bool on) { exclusive_ = on; }

    // Shows the pop-up with its top-left at a screen point (its minimum size when size is 0).
    void popup(const Rect2& screen_rect = Rect2());
    // Shows it centred on the screen, at least at size.
    void popup_centered(Vector2 size = Vector2());
    bool is_open() const;

    static void bind_members(ClassBinder& b);

protected:
    void _visibility_changed() override;

private:
    bool exclusive_ = false;
    bool registered_ = false;
};
