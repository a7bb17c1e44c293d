/*
 * Finds the job panel by name under the main interface and toggles it through the menu manager.
 * The lookup is repeated at each press and each has_target() call, so no pointer can go stale.
 */
#include "game/interface/hud/current_job_button.h"

#include "engine/scene/scene_tree.h"
#include "game/interface/main_ui/main_ui.h"
#include "game/interface/menu_manager.h"

Control* CurrentJobButton::get_panel() const {
    SceneTree* tree = get_tree();
    Node* ui = tree ? tree->get_first_node_in_group(MainUI::GROUP) : nullptr;
    return ui ? dynamic_cast<Control*>(ui->find_child(PANEL, true)) : nullptr;
}

void CurrentJobButton::_pressed() {
    Control* panel = get_panel();
    MenuManager* menu = MenuManager::get();
    if (!panel || !menu) return;
    if (panel->is_visible()) {
        // Closing needs no groups; opening does, hence the two different calls.
        menu->toggle_node_with_animation(panel, false);
        return;
    }
    // The panel's own menu groups, so the submenus beside it close as they do for its entry.
    Array groups;
    for (const String& g : panel->get_groups()) groups.push_back(g);
    menu->open_submenu_ingroup(panel, groups);
}

void CurrentJobButton::bind_members(ClassBinder& b) { b.method("has_target", &CurrentJobButton::has_target); }

REGISTER_CLASS(CurrentJobButton);
