// The two volume rows of the settings panels: music and sound effects, each a slider from 0 to 1
// with its value beside it as a whole percentage. Moving a slider sets and keeps its bus's
// volume through SoundManager.
#pragma once

#include "engine/core/variant.h"

class Node;

namespace volume_rows {

// Adds the rows under column: the unique parts "VolumeSlider", "VolumeValue",
// "SoundEffectSlider" and "SoundEffectValue" of owner.
void build(Node* column, Node* owner);
// Sets both sliders from the kept volumes and connects them; call once owner is ready.
void start(Node* owner);
// The value shown for a slider at v: v × 100 with the fraction cut.
String percent_text(double v);

}  // namespace volume_rows
