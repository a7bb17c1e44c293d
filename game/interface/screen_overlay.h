// A layer over the world shared by every ring menu of one kind: the ring's buttons are moved
// out of their piece into it, so they draw above the world and are not clipped, and are put
// back on their piece's place on screen every frame.
#pragma once

#include "engine/ui/control.h"

namespace screen_overlay {

// Under scene: the canvas layer named layer_name drawn at layer_index, holding a full-screen
// root control named root_name that ignores the mouse; made on first use. Null without a scene.
Control* find_or_make_root(Node* scene, const String& layer_name, int layer_index, const String& root_name);

// Puts container's centre on the screen point of anchor's centre, at scale 1.
void centre_on(Control* container, const Control* anchor);

}  // namespace screen_overlay
