// One row of the reward box: the picture, name and amount of one thing gained.
#pragma once

#include "engine/ui/panel_container.h"

class ShowItemPanel : public PanelContainer {
    OBJ_CLASS(ShowItemPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui/common/show_item_panel";

    // "icon": a picture path; "name": a text or key; "amount": written as a whole number. A
    // missing key leaves that part as the layout has it.
    void update_ui(const Dictionary& item_prop);

    static void bind_members(ClassBinder& b);
};
