// Buttons whose target (a panel, a scene, a minigame) may not be built yet: such a button is
// disabled and its tooltip says so, so that no press does nothing. The check is made at run
// time against what exists, so a target that lands later shows its button as it is.
#pragma once

#include "engine/scene/node.h"

class BaseButton;

class TargetGate {
public:
    TargetGate() = delete;

    static constexpr const char* NOT_READY_TOOLTIP = "UI_FEATURE_NOT_READY";
    // The method a button answers with whether its target exists.
    static constexpr const char* HAS_TARGET = "has_target";

    // Disables the button with the not-ready tooltip when its target is missing; returns
    // target_exists. A button whose target exists is left as it is.
    static bool apply(BaseButton* button, bool target_exists);
    // Applies the gate to every button under root that answers has_target().
    static void apply_under(Node* root);
};
