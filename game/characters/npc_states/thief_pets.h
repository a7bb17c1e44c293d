// The pets' answer to the thief: every pet turns hostile, or calms down; nothing without pets.
#pragma once

namespace thief_pets {
void make_hostile();
void calm();
}  // namespace thief_pets
