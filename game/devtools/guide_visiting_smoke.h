// A diagnostic scene for developers: when it enters the world it checks in one pass that the
// default guide book loads with tabs to show, that the viewer scene can be instanced, and that
// the layout engine paginates a small fixed tab; it prints its findings and then stays idle.
#pragma once

#include "engine/scene/node.h"

class GuideVisitingSmoke : public Node {
    OBJ_CLASS(GuideVisitingSmoke, Node)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_guide_visiting_smoke";

    GuideVisitingSmoke();

    // Runs the three checks; each failure ends only its own step.
    void run_checks();

    void _ready() override;
};
