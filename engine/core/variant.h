// The dynamic value of the engine: what records, save files, signals, reflection and the
// expression evaluator pass around. Int and float stay distinct types everywhere; Array and
// Dictionary share their storage when copied (use duplicate() for a copy).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/callable.h"
#include "engine/core/core_types.h"
#include "engine/core/dictionary.h"
#include "engine/core/math_types.h"
#include "engine/core/node_path.h"

class Variant;
class Object;

// Reference-count hooks for objects held by a Variant; defined with Object.
void variant_object_retain(Object* obj);
void variant_object_release(Object* obj);

class Variant {
public:
    enum Type {
        NIL,
        BOOL,
        INT,
        FLOAT,
        STRING,
        VECTOR2,
        VECTOR2I,
        RECT2,
        COLOR,
        NODE_PATH,
        ARRAY,
        DICTIONARY,
        OBJECT,
        CALLABLE,
        BYTES,
        VECTOR3,
        TYPE_MAX
    };

    // An object held by a Variant: weak by id, strong for reference-counted objects.
    struct ObjectRef {
        ObjectID id = 0;
        Object* counted = nullptr;  // retained when the object is reference-counted

        ObjectRef() = default;
        ObjectRef(ObjectID i, Object* c);
        ObjectRef(const ObjectRef& o);
        ObjectRef(ObjectRef&& o) noexcept;
        ObjectRef& operator=(const ObjectRef& o);
        ObjectRef& operator=(ObjectRef&& o) noexcept;
        ~ObjectRef();
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : v_(v) {}
    template <typename T,
              std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>, int> = 0>
    Variant(T v) : v_(int64_t(v)) {}
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    Variant(T v) : v_(double(v)) {}
    Variant(const char* v) : v_(String(v)) {}
    Variant(std::string_view v) : v_(String(v)) {}
    Variant(String v) : v_(std::move(v)) {}
    Variant(Vector2 v) : v_(v) {}
    Variant(Vector2i v) : v_(v) {}
    Variant(Vector3 v) : v_(v) {}
    Variant(Rect2 v) : v_(v) {}
    Variant(Color v) : v_(v) {}
    Variant(NodePath v) : v_(std::move(v)) {}
    Variant(Array v) : v_(std::move(v)) {}
    Variant(Dictionary v) : v_(std::move(v)) {}
    Variant(Callable v) : v_(std::move(v)) {}
    Variant(Bytes v) : v_(std::move(v)) {}
    Variant(const Object* obj);

    Type get_type() const { return Type(v_.index()); }
    static const char* type_name(Type t);
    bool is_nil() const { return v_.index() == NIL; }
    bool is_num() const { return v_.index() == INT || v_.index() == FLOAT; }
    bool is_string() const { return v_.index() == STRING; }
    bool is_array() const { return v_.index() == ARRAY; }
    bool is_dict() const { return v_.index() == DICTIONARY; }
    bool is_object() const { return v_.index() == OBJECT; }

    // Conversions. Numbers convert between int and float; texts parse as numbers; anything
    // else gives the type's zero.
    // Numbers are read here; other types in the out-of-line part.
    bool to_bool() const {  // truthiness: non-zero, non-empty, a live object
        if (const bool* b = std::get_if<bool>(&v_)) return *b;
        if (const int64_t* i = std::get_if<int64_t>(&v_)) return *i != 0;
        return to_bool_other();
    }
    int64_t to_int() const {
        if (const int64_t* i = std::get_if<int64_t>(&v_)) return *i;
        return to_int_other();
    }
    double to_float() const {
        if (const double* d = std::get_if<double>(&v_)) return *d;
        if (const int64_t* i = std::get_if<int64_t>(&v_)) return double(*i);
        return to_float_other();
    }
    // The text form: texts as they are, everything else as in log lines.
    String to_string() const;
    // The text form with texts quoted, as inside containers.
    String stringify() const;

    // Typed reads: the stored value when the type matches, else the type's empty value.
    // as_array and as_dict of another type give a fresh empty container.
    const String& as_string() const {
        static const String empty;
        const String* s = std::get_if<String>(&v_);
        return s ? *s : empty;
    }
    Vector2 as_vector2() const;
    Vector2i as_vector2i() const;
    Vector3 as_vector3() const;
    Rect2 as_rect2() const;
    Color as_color() const;
    NodePath as_node_path() const;
    Array as_array() const;
    Dictionary as_dict() const;
    Callable as_callable() const;
    const Bytes& as_bytes() const;
    // The live object, or null when it has been freed or the value holds none.
    Object* as_object() const;
    ObjectID object_id() const;

    // The stored container or path in place, or null when the value holds another type.
    const Array* array_ptr() const { return std::get_if<Array>(&v_); }
    const Dictionary* dict_ptr() const { return std::get_if<Dictionary>(&v_); }
    const NodePath* node_path_ptr() const { return std::get_if<NodePath>(&v_); }

    bool operator==(const Variant& o) const {
        if (v_.index() != o.v_.index()) return false;
        // Texts are the common dictionary keys: compared here, without a call.
        if (const String* s = std::get_if<String>(&v_)) return *s == *std::get_if<String>(&o.v_);
        return equals_other(o);
    }
    bool operator!=(const Variant& o) const { return !(*this == o); }
    size_t hash() const;

private:
    bool to_bool_other() const;
    int64_t to_int_other() const;
    double to_float_other() const;
    // operator== for two values of the same type other than a text.
    bool equals_other(const Variant& o) const;
    size_t raw_hash() const;

    std::variant<std::monostate, bool, int64_t, double, String, Vector2, Vector2i, Rect2, Color, NodePath, Array,
                 Dictionary, ObjectRef, Callable, Bytes, Vector3>
        v_;
};

template <typename F, std::enable_if_t<std::is_void_v<std::invoke_result_t<F&, const Array&>>, int>>
Callable::Callable(F fn, Object* owner)
    : Callable(Function([fn = std::move(fn)](const Array& args) mutable -> Variant {
                   fn(args);
                   return Variant();
               }),
               owner) {}

struct VariantHash {
    size_t operator()(const Variant& v) const { return v.hash(); }
};

// A dictionary key with its hash computed once, for a key looked up again and again.
class HashedKey {
public:
    explicit HashedKey(Variant key) : key_(std::move(key)), hash_(key_.hash()) {}

    const Variant& key() const { return key_; }
    size_t hash() const { return hash_; }

private:
    Variant key_;
    size_t hash_;
};

// printf-style formatting of message templates: %s, %d, %i, %f, %.Nf, %x, %%, with Variant
// arguments. Missing arguments leave the directive as written.
String vformat(std::string_view fmt, const Array& args);
template <typename... Args>
String format(std::string_view fmt, Args&&... args) {
    return vformat(fmt, Array{Variant(std::forward<Args>(args))...});
}

// Variant <-> C++ value conversions used by reflection.
// Enums travel as ints; pointers to objects as object references (see object.h).
template <typename T>
struct VariantCast {
    static T from(const Variant& v) {
        static_assert(std::is_enum_v<T>, "no Variant conversion for this type");
        return T(v.to_int());
    }
    static Variant to(const T& v) {
        if constexpr (std::is_enum_v<T>)
            return Variant(int64_t(v));
        else
            return Variant(v);
    }
};

#include "engine/core/variant_cast.inl"
