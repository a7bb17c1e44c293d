// The main interface's full-screen click-away cover: shown while a submenu is open, a press on it
// closes every menu. Escape or back while it is the top-most thing showing closes them as well.
#pragma once

#include "engine/ui/button.h"

class ClickAwayButton : public Button {
    OBJ_CLASS(ClickAwayButton, Button)

public:
    // Escape or back (the router calls it by name): closes every menu.
    bool _back_requested();
    static void bind_members(ClassBinder& b);
};
