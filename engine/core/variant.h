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

#include "engine/core/math_types.h"

using String = std::string;
using Bytes = std::vector<uint8_t>;
using ObjectID = uint64_t;

class Variant;
class Object;
class Array;
class Dictionary;

// A path to a node: absolute ("/root/World/Player") or relative ("Player/Body", "..").
class NodePath {
public:
    NodePath() = default;
    NodePath(String path) : path_(std::move(path)) {}
    NodePath(const char* path) : path_(path) {}

    const String& str() const { return path_; }
    bool is_empty() const { return path_.empty(); }
    bool is_absolute() const { return !path_.empty() && path_[0] == '/'; }
    // The names between the slashes, in order; empty names are dropped.
    std::vector<String> names() const;
    bool operator==(const NodePath& o) const { return path_ == o.path_; }
    bool operator!=(const NodePath& o) const { return path_ != o.path_; }

private:
    String path_;
};

// An ordered list of values with shared storage.
class Array {
public:
    Array();
    Array(std::initializer_list<Variant> values);

    size_t size() const;
    bool empty() const;
    Variant& operator[](size_t i);
    const Variant& operator[](size_t i) const;
    // Bounds-checked read: nil when out of range.
    Variant get(int64_t i) const;
    void push_back(Variant v);
    void append(Variant v);
    void insert(size_t i, Variant v);
    void remove_at(size_t i);
    // Removes the first element equal to v; false when none is.
    bool erase(const Variant& v);
    void clear();
    void resize(size_t n);
    bool has(const Variant& v) const;
    int64_t find(const Variant& v) const;
    Variant front() const;
    Variant back() const;
    Variant pop_back();
    Variant pop_front();
    void append_array(const Array& other);
    Array duplicate(bool deep = false) const;
    // Whether both handles share one storage.
    bool same_as(const Array& o) const { return d_ == o.d_; }
    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }

    std::vector<Variant>& raw();
    const std::vector<Variant>& raw() const;
    std::vector<Variant>::iterator begin();
    std::vector<Variant>::iterator end();
    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;

private:
    std::shared_ptr<std::vector<Variant>> d_;
};

// A map that keeps insertion order, with shared storage and equality by value.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;
    struct Data;

    Dictionary();
    Dictionary(std::initializer_list<Entry> entries);

    size_t size() const;
    bool empty() const;
    bool has(const Variant& key) const;
    // The value under key, or def when absent.
    Variant get(const Variant& key, const Variant& def) const;
    Variant get(const Variant& key) const;
    // Pointer to the stored value, or null when absent.
    const Variant* getptr(const Variant& key) const;
    Variant* getptr(const Variant& key);
    // Inserts nil when absent.
    Variant& operator[](const Variant& key);
    void set(const Variant& key, Variant value);
    // Room for n entries without regrowing.
    void reserve(size_t n);
    // set() that takes ownership of the key: one lookup, no key copy.
    void emplace(Variant key, Variant value);
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;
    // Copies the entries of other; keys already present change only when overwrite is set.
    void merge(const Dictionary& other, bool overwrite = false);
    Dictionary duplicate(bool deep = false) const;
    bool same_as(const Dictionary& o) const { return d_ == o.d_; }
    bool operator==(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }

    const std::vector<Entry>& entries() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    std::shared_ptr<Data> d_;
};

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
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Variant(T v) : v_(int64_t(v)) {}
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    Variant(T v) : v_(double(v)) {}
    Variant(const char* v) : v_(String(v)) {}
    Variant(std::string_view v) : v_(String(v)) {}
    Variant(String v) : v_(std::move(v)) {}
    Variant(Vector2 v) : v_(v) {}
    Variant(Vector2i v) : v_(v) {}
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
    bool to_bool() const;  // truthiness: non-zero, non-empty, a live object
    int64_t to_int() const;
    double to_float() const;
    // The text form: texts as they are, everything else as in log lines.
    String to_string() const;
    // The text form with texts quoted, as inside containers.
    String stringify() const;

    // Typed reads: the stored value when the type matches, else the type's empty value.
    // as_array and as_dict of another type give a fresh empty container.
    const String& as_string() const;
    Vector2 as_vector2() const;
    Vector2i as_vector2i() const;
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

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    size_t hash() const;

private:
    std::variant<std::monostate, bool, int64_t, double, String, Vector2, Vector2i, Rect2, Color,
                 NodePath, Array, Dictionary, ObjectRef, Callable, Bytes>
        v_;
};

struct VariantHash {
    size_t operator()(const Variant& v) const { return v.hash(); }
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
