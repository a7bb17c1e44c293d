// Reflection data of classes: properties (with their settable and saved flags), methods and
// signals, registered once per class in its static bind_members(ClassBinder&), and the ClassDB
// registry that finds classes by name.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/variant.h"

class Object;
class ClassBinder;

enum PropertyFlags : uint32_t {
    PROPERTY_NONE = 0,
    // A content record or a save record may set it; the developer tools show it.
    PROPERTY_SETTABLE = 1u << 0,
    // It goes into the node's save record (see Object::saved_properties).
    PROPERTY_SAVED = 1u << 1,
    // Read-only through reflection.
    PROPERTY_READ_ONLY = 1u << 2,
};

struct PropertyInfo {
    String name;
    Variant::Type type = Variant::NIL;  // NIL means any type
    uint32_t flags = PROPERTY_NONE;
    std::function<Variant(const Object*)> getter;
    std::function<void(Object*, const Variant&)> setter;
    // The values a record may set a number property to (ClassBinder::range); unbounded by default.
    double min_value = -HUGE_VAL;
    double max_value = HUGE_VAL;

    bool settable() const { return (flags & PROPERTY_SETTABLE) && setter; }
    bool saved() const { return flags & PROPERTY_SAVED; }
    // Whether a record's value fits the range: anything but a number always does.
    bool in_range(const Variant& v) const {
        if (v.get_type() == Variant::INT) return double(v.to_int()) >= min_value && double(v.to_int()) <= max_value;
        if (v.get_type() == Variant::FLOAT) return v.to_float() >= min_value && v.to_float() <= max_value;
        return true;
    }
};

struct MethodInfo {
    String name;
    int arg_count = -1;  // -1: any number
    std::function<Variant(Object*, const Array&)> fn;
};

// One class's reflection data; parent chains give inherited members.
struct ClassInfo {
    String name;
    ClassInfo* parent = nullptr;
    std::vector<PropertyInfo> properties;
    // Every property of the class and its bases, base classes first (a redefined one at the
    // redefining class's place); made once the class has bound its members.
    std::vector<const PropertyInfo*> all_properties;
    std::unordered_map<String, size_t> property_index;
    std::unordered_map<String, MethodInfo> methods;
    std::vector<String> signals;
    std::function<Object*()> creator;

    const PropertyInfo* find_property(const String& n) const;
    void flatten_properties();
    const MethodInfo* find_method(const String& n) const;
    bool has_signal(const String& n) const;
    bool is_a(const String& class_name) const;
    bool is_a(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->parent)
            if (c == &other) return true;
        return false;
    }
};

// Registry of reflected classes by name.
class ClassDB {
public:
    template <typename C, typename Base>
    static ClassInfo& make_class(const char* name);

    static ClassInfo* get_class_info(const String& name);
    static bool class_exists(const String& name);
    // A new object of the named class, or null when the class is unknown or abstract.
    static Object* instantiate(const String& name);
    static bool is_parent_class(const String& cls, const String& parent);
    static std::vector<String> get_class_list();
    static void add_class(ClassInfo* info) { classes()[info->name] = info; }

private:
    static std::map<String, ClassInfo*>& classes();
};

// Declares the class's reflection; place at the top of the class body.
#define OBJ_CLASS(Cls, Base)                                               \
public:                                                                    \
    using Super = Base;                                                    \
    using ObjClass = Cls;                                                  \
    static ClassInfo& class_info_static() {                                \
        static ClassInfo& info = ClassDB::make_class<Cls, Base>(#Cls);     \
        return info;                                                       \
    }                                                                      \
    ClassInfo& class_info() const override { return class_info_static(); } \
    const char* get_class() const override { return #Cls; }                \
                                                                           \
private:

// Registers a class by name at start-up; place once in the class's source file.
#define REGISTER_CLASS(Cls) static const bool registered_##Cls [[maybe_unused]] = (Cls::class_info_static(), true)

template <typename T>
struct is_vector : std::false_type {};
template <typename T>
struct is_vector<std::vector<T>> : std::true_type {};

// The Variant type a reflected C++ type travels as (NIL: any).
template <typename T>
constexpr Variant::Type variant_type_of() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return Variant::BOOL;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
        return Variant::INT;
    else if constexpr (std::is_floating_point_v<U>)
        return Variant::FLOAT;
    else if constexpr (std::is_same_v<U, String>)
        return Variant::STRING;
    else if constexpr (std::is_same_v<U, Vector2>)
        return Variant::VECTOR2;
    else if constexpr (std::is_same_v<U, Vector2i>)
        return Variant::VECTOR2I;
    else if constexpr (std::is_same_v<U, Vector3>)
        return Variant::VECTOR3;
    else if constexpr (std::is_same_v<U, Rect2>)
        return Variant::RECT2;
    else if constexpr (std::is_same_v<U, Color>)
        return Variant::COLOR;
    else if constexpr (std::is_same_v<U, NodePath>)
        return Variant::NODE_PATH;
    else if constexpr (std::is_same_v<U, Array>)
        return Variant::ARRAY;
    else if constexpr (std::is_same_v<U, Dictionary>)
        return Variant::DICTIONARY;
    else if constexpr (std::is_same_v<U, Callable>)
        return Variant::CALLABLE;
    else if constexpr (std::is_same_v<U, Bytes>)
        return Variant::BYTES;
    else if constexpr (is_vector<U>::value)
        return Variant::ARRAY;
    else if constexpr (std::is_pointer_v<U>)
        return Variant::OBJECT;
    else if constexpr (std::is_same_v<U, Variant>)
        return Variant::NIL;
    else
        return Variant::OBJECT;  // Ref<T>
}

// Declares a class's members inside its bind_members().
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    // A data member; settable unless flags say otherwise.
    template <typename C, typename T>
    requires(!std::is_function_v<T>) ClassBinder& property(const String& name, T C::*member,
                                                           uint32_t flags = PROPERTY_SETTABLE) {
        PropertyInfo p;
        p.name = name;
        p.type = variant_type_of<T>();
        p.flags = flags;
        p.getter = [member](const Object* o) { return VariantCast<T>::to(static_cast<const C*>(o)->*member); };
        if (!(flags & PROPERTY_READ_ONLY))
            p.setter = [member](Object* o, const Variant& v) { static_cast<C*>(o)->*member = VariantCast<T>::from(v); };
        return add_property(std::move(p));
    }

    // A property served by a getter and a setter of the class (the setter may belong to a base);
    // settable unless flags say otherwise.
    template <typename C, typename G, typename D, typename S>
    ClassBinder& property(const String& name, G (C::*getter)() const, void (D::*setter)(S),
                          uint32_t flags = PROPERTY_SETTABLE) {
        using T = std::decay_t<G>;
        PropertyInfo p;
        p.name = name;
        // A setter taking a Variant accepts any type.
        p.type = std::is_same_v<std::decay_t<S>, Variant> ? Variant::NIL : variant_type_of<T>();
        p.flags = flags;
        p.getter = [getter](const Object* o) { return VariantCast<T>::to((static_cast<const C*>(o)->*getter)()); };
        if (!(flags & PROPERTY_READ_ONLY))
            p.setter = [setter](Object* o, const Variant& v) {
                (static_cast<D*>(o)->*setter)(VariantCast<std::decay_t<S>>::from(v));
            };
        return add_property(std::move(p));
    }

    // One of a row of properties served by an indexed getter and setter (a side, a corner).
    template <typename C, typename G, typename I, typename D, typename J, typename S>
    ClassBinder& property(const String& name, G (C::*getter)(I) const, void (D::*setter)(J, S), I index,
                          uint32_t flags = PROPERTY_SETTABLE) {
        using T = std::decay_t<G>;
        PropertyInfo p;
        p.name = name;
        p.type = variant_type_of<T>();
        p.flags = flags;
        p.getter = [getter, index](const Object* o) {
            return VariantCast<T>::to((static_cast<const C*>(o)->*getter)(index));
        };
        if (!(flags & PROPERTY_READ_ONLY))
            p.setter = [setter, index](Object* o, const Variant& v) {
                (static_cast<D*>(o)->*setter)(index, VariantCast<std::decay_t<S>>::from(v));
            };
        return add_property(std::move(p));
    }

    // A read-only property served by a getter of the class.
    template <typename C, typename G>
    ClassBinder& property(const String& name, G (C::*getter)() const, uint32_t flags = PROPERTY_NONE) {
        using T = std::decay_t<G>;
        PropertyInfo p;
        p.name = name;
        p.type = variant_type_of<T>();
        p.flags = flags | PROPERTY_READ_ONLY;
        p.getter = [getter](const Object* o) { return VariantCast<T>::to((static_cast<const C*>(o)->*getter)()); };
        return add_property(std::move(p));
    }

    template <typename C, typename R, typename... A>
    ClassBinder& method(const String& name, R (C::*fn)(A...)) {
        return add_method(name, int(sizeof...(A)), [fn](Object* o, const Array& args) -> Variant {
            return invoke(static_cast<C*>(o), fn, args, std::index_sequence_for<A...>{});
        });
    }
    template <typename C, typename R, typename... A>
    ClassBinder& method(const String& name, R (C::*fn)(A...) const) {
        return add_method(name, int(sizeof...(A)), [fn](Object* o, const Array& args) -> Variant {
            return invoke(static_cast<const C*>(o), fn, args, std::index_sequence_for<A...>{});
        });
    }
    // A method taking its arguments as one array; fn may return a value or nothing.
    template <typename F>
    ClassBinder& method_v(const String& name, F fn) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Object*, const Array&>>)
            return add_method(name, -1, [fn = std::move(fn)](Object* o, const Array& args) mutable -> Variant {
                fn(o, args);
                return Variant();
            });
        else
            return add_method(name, -1, std::move(fn));
    }
    ClassBinder& signal(const String& name) {
        info_.signals.push_back(name);
        return *this;
    }
    // Bounds the property declared last: a record's number outside [lo, hi] is not set.
    ClassBinder& range(double lo, double hi);

private:
    ClassBinder& add_property(PropertyInfo p);
    ClassBinder& add_method(const String& name, int argc, std::function<Variant(Object*, const Array&)> fn);

    template <typename Obj, typename F, size_t... I>
    static Variant invoke(Obj* o, F fn, const Array& args, std::index_sequence<I...>) {
        using R = decltype((o->*fn)(std::declval<arg_t<F, I>>()...));
        if constexpr (std::is_void_v<R>) {
            (o->*fn)(VariantCast<std::decay_t<arg_t<F, I>>>::from(args.get(int64_t(I)))...);
            return Variant();
        } else {
            return VariantCast<std::decay_t<R>>::to(
                (o->*fn)(VariantCast<std::decay_t<arg_t<F, I>>>::from(args.get(int64_t(I)))...));
        }
    }

    template <typename F, size_t I>
    struct arg_at;
    template <typename C, typename R, typename... A, size_t I>
    struct arg_at<R (C::*)(A...), I> {
        using type = std::tuple_element_t<I, std::tuple<A...>>;
    };
    template <typename C, typename R, typename... A, size_t I>
    struct arg_at<R (C::*)(A...) const, I> {
        using type = std::tuple_element_t<I, std::tuple<A...>>;
    };
    template <typename F, size_t I>
    using arg_t = typename arg_at<F, I>::type;

    ClassInfo& info_;
    String last_property_;
};

template <typename C, typename Base>
ClassInfo& ClassDB::make_class(const char* name) {
    auto* info = new ClassInfo();  // lives for the whole run
    info->name = name;
    info->parent = &Base::class_info_static();
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
        info->creator = []() -> Object* { return new C(); };
    if (&C::bind_members != &Base::bind_members) {
        ClassBinder binder(*info);
        C::bind_members(binder);
    }
    info->flatten_properties();
    classes()[info->name] = info;
    return *info;
}
