// A layer over the world shared by every ring menu of one kind: the ring's buttons are moved
// out of their piece into it, so they draw above the world and are not clipped, and are put
// back on their piece's place on screen every frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/ui/control.h"

namespace screen_overlay {

// Under scene: the canvas layer named layer_name drawn at layer_index, holding a full-screen
// root control named root_name that ignores the mouse; made on first use. Null without a scene.
Control* find_or_make_root(Node* scene, const String& layer_name, int layer_index, const String& root_name);

// Puts container's centre on the screen point of anchor's centre, at scale 1.
void centre_on(Control* container, const Control* anchor);

// The open place of the index-th of count buttons on a ring of radius, the first straight up.
Vector2 ring_offset(size_t index, size_t count, double radius);

// A tween owned by owner that moves the buttons out to their ring places (opening: from the
// centre at closed_scale) or back into the centre at closed_scale, ignoring the time scale; done
// runs when it ends.
Ref<Tween> tween_ring(Node* owner, const std::vector<Control*>& buttons, double radius, double speed,
                      Vector2 closed_scale, bool opening, std::function<void()> done);

}  // namespace screen_overlay
