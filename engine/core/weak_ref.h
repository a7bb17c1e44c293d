// A reference that does not keep its object alive: it reads as null once the object is freed.
#pragma once

#include "engine/core/object.h"

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const T* obj) : id_(obj ? obj->get_instance_id() : 0) {}

    // The live object, or null.
    T* get() const { return id_ ? object_cast<T>(ObjectDB::get_instance(id_)) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_set() const { return id_ != 0; }
    void reset() { id_ = 0; }
    ObjectID id() const { return id_; }
    bool operator==(const WeakRef& o) const { return id_ == o.id_; }

private:
    ObjectID id_ = 0;
};

template <typename T>
struct VariantCast<WeakRef<T>> {
    static WeakRef<T> from(const Variant& v) { return WeakRef<T>(variant_as<T>(v)); }
    static Variant to(const WeakRef<T>& v) { return Variant(static_cast<const Object*>(v.get())); }
};
