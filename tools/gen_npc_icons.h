// The NPC icon list generator: collects the face pictures of resource/npc_data/icon/ (PNG, JPG
// and WebP files, extensions in lower case, by file name) into the list record the house-rental
// offers draw tenant faces from. The list names the pictures by path.
#pragma once

#include "engine/core/variant.h"

class NpcIconList {
public:
    static constexpr const char* ICON_FOLDER = "resource/npc_data/icon";

    // The paths of the folder's pictures that load, sorted by file name; false (with the error
    // "目录不存在") when the folder cannot be opened.
    [[nodiscard]] static bool collect(Array& images);
    // Rebuilds and saves the list; false when the folder cannot be opened or the list not saved,
    // which then stays as it was.
    [[nodiscard]] static bool generate();
};
