// Typed access to records of the record cache: the record at a path as the class asked for, or
// null when it is missing or of another class.
#pragma once

#if __has_include("game/simulation/resource_cache.h")
#include "game/simulation/resource_cache.h"
#define LIFESIM_HAS_RESOURCE_CACHE 1
#else
#include "engine/scene/resource_loader.h"
#endif

template <typename T>
Ref<T> cached_record(const String& path) {
    if (path.empty()) return Ref<T>();
#ifdef LIFESIM_HAS_RESOURCE_CACHE
    Ref<Resource> r = ResourceCache::get_res(path);
#else
    Ref<Resource> r = ResourceLoader::load(path);
#endif
    return r.template cast<T>();
}
