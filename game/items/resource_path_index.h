// The index of a record folder keyed by file name: items and buffs are found by id this way,
// so a record's file name must equal its id.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class ResourcePathIndex {
public:
    ResourcePathIndex() = delete;

    // Id (file name without extension) -> record path, for every record below root. Folders are
    // walked depth first: a folder's files in name order, then its sub-folders last-named first.
    // Names beginning with "." and folders named in excluded_dirs (at any depth) are left out.
    // A second file of an indexed id is reported on the error channel; the first stays.
    static Dictionary build(const String& root, const std::vector<String>& excluded_dirs = {});
};
