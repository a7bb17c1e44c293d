// The tutorial's step scenes, registered under scene/tutorial_scene/steps/, in their order.
#pragma once

#include "engine/core/variant.h"

namespace tutorial_steps {

constexpr const char* FOLDER = "scene/tutorial_scene/steps/";
// The step scene paths in the order the tutorial shows them.
Array step_scenes();

}  // namespace tutorial_steps
