// Callable: a method of an object by name, or a function, to call later with arguments.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/core_types.h"

class Variant;
class Array;
class Dictionary;
class Object;

// Something to call: a method name on an object, or a function. Calls to a freed object do
// nothing and give nil.
class Callable {
public:
    using Function = std::function<Variant(const Array&)>;

    Callable() = default;
    Callable(Object* target, String method);
    Callable(ObjectID target, String method);
    // A function; when owner is given the callable counts as invalid once the owner is freed.
    explicit Callable(Function fn, Object* owner = nullptr);
    // A function that returns nothing: the call gives nil.
    template <typename F, std::enable_if_t<std::is_void_v<std::invoke_result_t<F&, const Array&>>, int> = 0>
    explicit Callable(F fn, Object* owner = nullptr);

    bool is_null() const { return !d_; }
    // False when null or when its object is gone.
    bool is_valid() const;
    Variant call(const Array& args) const;
    Variant call() const;
    // The same callable with extra arguments appended to every call.
    Callable bind(Array extra) const;
    ObjectID target_id() const;
    Object* target() const;
    const String& method() const;
    bool is_custom() const;
    bool operator==(const Callable& o) const;
    bool operator!=(const Callable& o) const { return !(*this == o); }

private:
    struct Data;
    std::shared_ptr<const Data> d_;  // shared and immutable: a Callable is one pointer wide
};

// Variant completes the type: every user of Callable also handles its values.
#include "engine/core/variant.h"
