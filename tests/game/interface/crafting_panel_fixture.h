// The item crafting panel where MenuManager looks for it: "main_ui/CanvasLayer/ItemCrafting"
// under the given scene, hidden.
#pragma once

#include "engine/scene/canvas_layer.h"
#include "engine/ui/control.h"

inline Control* add_crafting_panel(Node* scene) {
    auto* ui = new Control();
    ui->set_name("main_ui");
    scene->add_child(ui);
    auto* layer = new CanvasLayer();
    layer->set_name("CanvasLayer");
    ui->add_child(layer);
    auto* panel = new Control();
    panel->set_name("ItemCrafting");
    panel->hide();
    layer->add_child(panel);
    return panel;
}
