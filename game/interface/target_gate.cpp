/*
 * Disables buttons that lead nowhere yet, either a given one or those found by walking a subtree
 * depth first.
 */
#include "game/interface/target_gate.h"

#include "engine/ui/base_button.h"
#include "game/simulation/services/logger.h"

bool TargetGate::apply(BaseButton* button, bool target_exists) {
    if (!button || target_exists) return target_exists;
    button->set_disabled(true);
    button->set_tooltip_text(NOT_READY_TOOLTIP);
    Logger::info("[TargetGate] %s: its target is not built yet; disabled", button->get_name());
    return false;
}

void TargetGate::apply_under(Node* root) {
    if (!root) return;
    // Walks a copy of the child list, so a has_target() call that changes the list cannot upset
    // the loop.
    for (Node* child : std::vector<Node*>(root->get_children())) {
        if (auto* button = dynamic_cast<BaseButton*>(child); button && button->has_method(HAS_TARGET))
            apply(button, button->call(HAS_TARGET).to_bool());
        apply_under(child);
    }
}
