// RefCounted: an object shared by reference count (records, textures, parsed data), and Ref<T>,
// the owning pointer to one.
#pragma once

#include <atomic>
#include <type_traits>

#include "engine/core/object.h"

// An object shared by reference count: records, textures, parsed data.
class RefCounted : public Object {
    OBJ_CLASS(RefCounted, Object)

public:
    bool is_ref_counted() const override { return true; }
    void reference() const { refcount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; true when it was the last.
    bool unreference() const { return refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    int reference_count() const { return refcount_.load(); }

private:
    mutable std::atomic<int> refcount_{0};
};

// Owning pointer to a RefCounted object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) p_->reference();
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->reference();
    }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <typename U, std::enable_if_t<std::is_base_of_v<T, U>, int> = 0>
    Ref(const Ref<U>& o) : Ref(o.ptr()) {}
    // Takes the object out of a Variant when it is of type T.
    explicit Ref(const Variant& v) : Ref(dynamic_cast<T*>(v.as_object())) {}
    ~Ref() { reset(); }
    Ref& operator=(const Ref& o) {
        T* old = p_;
        p_ = o.p_;
        if (p_) p_->reference();
        release(old);
        return *this;
    }
    // o is left null; the old object is let go last, once this holds the new one.
    Ref& operator=(Ref&& o) noexcept {
        if (this == &o) return *this;
        T* old = p_;
        p_ = o.p_;
        o.p_ = nullptr;
        release(old);
        return *this;
    }

    template <typename... A>
    static Ref make(A&&... a) {
        return Ref(new T(std::forward<A>(a)...));
    }
    template <typename U>
    Ref<U> cast() const {
        return Ref<U>(dynamic_cast<U*>(p_));
    }

    void reset() {
        T* old = p_;
        p_ = nullptr;
        release(old);
    }
    T* ptr() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    bool is_valid() const { return p_ != nullptr; }
    bool is_null() const { return p_ == nullptr; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ref& o) const { return p_ == o.p_; }
    bool operator!=(const Ref& o) const { return p_ != o.p_; }
    operator Variant() const { return Variant(static_cast<const Object*>(p_)); }

private:
    static void release(T* p) {
        if (p && p->unreference()) delete p;
    }

    T* p_ = nullptr;
};

template <typename T>
struct VariantCast<Ref<T>> {
    static Ref<T> from(const Variant& v) { return Ref<T>(v); }
    static Variant to(const Ref<T>& v) { return Variant(static_cast<const Object*>(v.ptr())); }
};
