// The NPC re-save experiment: an NPC scene instanced, its record path changed to one that does
// not exist, and the instance with the nodes it owns written out as a node tree in JSON.
//   contenttool npc-resave [--user-dir DIR] OUT [SCENE]
// OUT names a file in the user folder; SCENE is the NPC scene to instance (by default the one
// the experiment was written for). The scene's own file is never written.
#pragma once

#include <vector>

#include "engine/core/variant.h"

namespace npc_resave {

inline constexpr const char* DEFAULT_SCENE = "scene/NPC/npc_07";
// What the experiment sets as the instance's NPC record.
inline constexpr const char* CHANGED_NPC_RES = "testeositis";

// One run of the subcommand on its arguments; the process exit code.
int run(const std::vector<String>& args);

}  // namespace npc_resave
