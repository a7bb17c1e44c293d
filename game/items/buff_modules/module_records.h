// Records the buff modules look up by the path of an event's context: null, without a message,
// when the path is empty or names no record of the kind.
#pragma once

#include "engine/scene/resource_loader.h"
#include "game/simulation/services/cached_record.h"

template <typename T>
Ref<T> module_record(const String& path) {
    if (path.empty()) return Ref<T>();
    // A record already in memory costs a look-up; only a path not seen yet touches the disk.
    if (!ResourceCache::is_cached(path) && !ResourceCache::is_pending(path) && !ResourceLoader::exists(path))
        return Ref<T>();
    return cached_record<T>(path);
}

// Adds an amount to a reward entry, keeping whole numbers whole.
inline Variant add_amount(const Variant& current, const Variant& amount) {
    if (current.is_nil()) return amount;
    if (current.get_type() == Variant::INT && amount.get_type() == Variant::INT)
        return Variant(current.to_int() + amount.to_int());
    return Variant(current.to_float() + amount.to_float());
}
