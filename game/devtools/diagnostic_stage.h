// What the diagnostic scenes (res://diagnostics/...) stand on: a world with the game clock and an
// interface layer, a full-screen backdrop, a standing test figure.
#pragma once

#include "engine/scene/node_2d.h"
#include "engine/ui/panel.h"

class SkeletonSprite;

namespace diagnostic_stage {

struct Stage {
    Node2D* world;
    Control* ui;  // "main_ui", full screen, on a canvas layer at 10 above the world
};

// A world ("World") with the game clock.
Node2D* clock_world();
// Puts the interface layer over world.
Stage with_interface(Node2D* world);
// A full-screen "Dialogs" control, last in ui, that takes MenuManager's one-time message boxes.
Control* add_dialogs(Control* ui);
// A full-screen backdrop ("Backdrop") in the theme's menu-backdrop look: it fills a control
// parent, else the 1280 x 720 screen.
Panel* add_backdrop(Node* parent);
// The test figure ("Figure"): the "Woman2" skin standing idle at the foot of the screen.
SkeletonSprite* add_figure(Node* parent);
// One frame after the main world has started, marks its new-game overlay done, as for a slot
// started before: hidden, the game running, no forced rental.
void skip_new_game(Node* world);

}  // namespace diagnostic_stage
