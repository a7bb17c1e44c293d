// The HUD of the main interface: clock, gold and reputation, the news ticker, the need bars with
// the current activity, the activity buttons, and the invest and course panels they open. Built by its
// scene; every part subscribes to its source by itself.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class SceneTree;

class Hud : public Control {
    OBJ_CLASS(Hud, Control)

public:
    static constexpr const char* SCENE = "scene/ui/hud/hud";

    Hud();

    // Names of the panels the HUD's buttons open, in the centre of the screen.
    static constexpr const char* PANEL_NAMES[4] = {"InvestPanel", "CourseChoicePanel", "TrainingCoursePanel",
                                                   "CourseProgressPanel"};
    static constexpr const char* PANEL_GROUP = "hud_panels";
    static constexpr const char* GROUP = "hud";

    // Screen rectangles of the shown cards along the top (clock and gold, ticker, need bars) of
    // the tree's HUD; empty without one. Speech bubbles keep off them.
    static std::vector<Rect2> top_card_rects(SceneTree* tree);

    // Shows the named panel (hiding the others of the group), or hides it when shown.
    void toggle_panel(const String& panel_name);
    void toggle_invest_panel() { toggle_panel("InvestPanel"); }

    // One wiring delay after start, buttons whose target is not built are disabled.
    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task gate_buttons();
};
