/*
 * Walks a content folder with an explicit stack and maps each record's file name to its path
 * without the extension. The order of the walk matters, since the first file found for an id wins.
 */
#include "game/items/resource_path_index.h"

#include <algorithm>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"

Dictionary ResourcePathIndex::build(const String& root, const std::vector<String>& excluded_dirs) {
    static const String EXT = ".json";
    Dictionary index;
    String start = ResourceLoader::normalize_path(root);
    // An empty result from a non-empty root means the path was refused; an empty root itself is
    // allowed and starts at the content root.
    if (start.empty() && !root.empty()) {
        print_error("[ResourcePathIndex] refusing folder " + root);
        return index;
    }
    while (!start.empty() && start.back() == '/') start.pop_back();
    std::vector<String> stack{start};
    while (!stack.empty()) {
        // Copied before the pop, which would leave a reference dangling.
        const String folder = stack.back();
        stack.pop_back();
        const String dir = Paths::content_path(folder);
        for (const String& name : FileAccess::list_dir(dir, true)) {
            if (name.empty() || name[0] == '.') continue;
            const String rel = folder.empty() ? name : folder + "/" + name;
            // Folders are recognised before the extension is checked, so a folder whose name ends
            // in ".json" is still walked. Exclusion compares the bare name, and the root itself is
            // not tested.
            if (FileAccess::dir_exists(dir + "/" + name)) {
                if (std::find(excluded_dirs.begin(), excluded_dirs.end(), name) == excluded_dirs.end())
                    stack.push_back(rel);
                continue;
            }
            // The length test comes first because the subtraction would wrap around for shorter
            // names. For "apple.json" the comparison starts at 5 and the id is "apple".
            if (name.size() <= EXT.size() || name.compare(name.size() - EXT.size(), EXT.size(), EXT) != 0) continue;
            const String id = name.substr(0, name.size() - EXT.size());
            const String path = rel.substr(0, rel.size() - EXT.size());
            if (const Variant* known = index.getptr(id)) {
                print_error(format("[ResourcePathIndex] 文件名重复（文件名即 ID，不允许重名）: %s 与 %s",
                                   known->to_string(), path));
                continue;
            }
            index[id] = path;
        }
    }
    return index;
}
