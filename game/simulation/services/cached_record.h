// Typed access to records of the record cache: the record at a path as the class asked for, or
// null when it is missing or of another class.
#pragma once

#include "game/simulation/services/resource_cache.h"

template <typename T>
Ref<T> cached_record(const String& path) {
    if (path.empty()) return Ref<T>();
    return ResourceCache::get_res(path).template cast<T>();
}
