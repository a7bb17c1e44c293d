// The base of everything addressable by name: reflected properties (with a stored flag for what
// may come from a save or a record), methods callable by name, and signals. Every object has an
// id; ObjectDB turns ids back into live objects, so a held id reads as null once the object is
// gone. RefCounted objects are shared through Ref<T>.
#pragma once

#include <atomic>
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
    // May be set from a save record or a content record, and is shown by the developer tools.
    PROPERTY_STORED = 1u << 0,
    // Read-only through reflection.
    PROPERTY_READ_ONLY = 1u << 1,
};

struct PropertyInfo {
    String name;
    Variant::Type type = Variant::NIL;  // NIL means any type
    uint32_t flags = PROPERTY_NONE;
    std::function<Variant(const Object*)> getter;
    std::function<void(Object*, const Variant&)> setter;

    bool stored() const { return flags & PROPERTY_STORED; }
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
    std::unordered_map<String, size_t> property_index;
    std::unordered_map<String, MethodInfo> methods;
    std::vector<String> signals;
    std::function<Object*()> creator;

    const PropertyInfo* find_property(const String& n) const;
    const MethodInfo* find_method(const String& n) const;
    bool has_signal(const String& n) const;
    bool is_a(const String& class_name) const;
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
#define OBJ_CLASS(Cls, Base)                                                                  \
public:                                                                                       \
    using Super = Base;                                                                       \
    static ClassInfo& class_info_static() {                                                   \
        static ClassInfo& info = ClassDB::make_class<Cls, Base>(#Cls);                        \
        return info;                                                                          \
    }                                                                                         \
    ClassInfo& class_info() const override { return class_info_static(); }                    \
    const char* get_class() const override { return #Cls; }                                   \
                                                                                              \
private:

// Registers a class by name at start-up; place once in the class's source file.
#define REGISTER_CLASS(Cls) \
    static const bool registered_##Cls [[maybe_unused]] = (Cls::class_info_static(), true)

class Object {
public:
    enum ConnectFlags : uint32_t {
        CONNECT_DEFERRED = 1u << 0,
        CONNECT_ONE_SHOT = 1u << 1,
        CONNECT_REFERENCE_COUNTED = 1u << 2,
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static ClassInfo& class_info_static();
    virtual ClassInfo& class_info() const { return class_info_static(); }
    virtual const char* get_class() const { return "Object"; }
    bool is_class(const String& name) const { return class_info().is_a(name); }
    ObjectID get_instance_id() const { return id_; }
    virtual bool is_ref_counted() const { return false; }

    // Reflection. get of an unknown name gives nil; set of an unknown or read-only name is false.
    Variant get(const String& name) const;
    bool set(const String& name, const Variant& value);
    bool has_property(const String& name) const;
    // Every reflected property, base classes first.
    std::vector<const PropertyInfo*> get_property_list() const;
    bool has_method(const String& name) const;
    // Calls a reflected method; an unknown method logs an error and gives nil.
    Variant call(const String& method, const Array& args = Array());
    // Runs the call at the end of the frame (see MessageQueue).
    void call_deferred(const String& method, const Array& args = Array());

    // Signals. Connections to a freed object drop out on the next emit.
    bool connect(const String& signal, const Callable& callable, uint32_t flags = 0);
    void disconnect(const String& signal, const Callable& callable);
    bool is_connected(const String& signal, const Callable& callable) const;
    bool has_signal(const String& signal) const;
    void add_user_signal(const String& signal);
    void emit_signal(const String& signal, const Array& args = Array());
    template <typename... Args>
    void emit(const String& signal, Args&&... args) {
        emit_signal(signal, Array{Variant(std::forward<Args>(args))...});
    }
    int connection_count(const String& signal) const;

    // Free-form values attached to the object.
    void set_meta(const String& name, const Variant& value);
    Variant get_meta(const String& name, const Variant& def = Variant()) const;
    bool has_meta(const String& name) const { return meta_ && meta_->has(name); }
    void remove_meta(const String& name) {
        if (meta_) meta_->erase(name);
    }

    static void bind_members(ClassBinder&) {}

private:
    struct Connection {
        Callable callable;
        uint32_t flags = 0;
    };

    ObjectID id_;
    std::unordered_map<String, std::vector<Connection>> connections_;
    std::vector<String> user_signals_;
    std::unique_ptr<Dictionary> meta_;  // made on first use: most objects carry none
};

// Live objects by id. Safe to use from any thread.
class ObjectDB {
public:
    static Object* get_instance(ObjectID id);
    static size_t instance_count();

private:
    friend class Object;
    static ObjectID add(Object* obj);
    static void remove(ObjectID id);
};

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
    Ref(const Variant& v) : Ref(dynamic_cast<T*>(v.as_object())) {}
    ~Ref() { reset(); }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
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
        if (p_ && p_->unreference()) delete p_;
        p_ = nullptr;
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
    T* p_ = nullptr;
};

template <typename T>
struct VariantCast<Ref<T>> {
    static Ref<T> from(const Variant& v) { return Ref<T>(v); }
    static Variant to(const Ref<T>& v) { return Variant(static_cast<const Object*>(v.ptr())); }
};

template <typename T>
struct VariantCast<T*> {
    static T* from(const Variant& v) { return dynamic_cast<T*>(v.as_object()); }
    static Variant to(T* v) { return Variant(static_cast<const Object*>(v)); }
};

// The object held by a Variant as T, or null.
template <typename T>
T* variant_as(const Variant& v) {
    return dynamic_cast<T*>(v.as_object());
}

template <typename T>
constexpr Variant::Type variant_type_of() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) return Variant::BOOL;
    else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return Variant::INT;
    else if constexpr (std::is_floating_point_v<U>) return Variant::FLOAT;
    else if constexpr (std::is_same_v<U, String>) return Variant::STRING;
    else if constexpr (std::is_same_v<U, Vector2>) return Variant::VECTOR2;
    else if constexpr (std::is_same_v<U, Vector2i>) return Variant::VECTOR2I;
    else if constexpr (std::is_same_v<U, Rect2>) return Variant::RECT2;
    else if constexpr (std::is_same_v<U, Color>) return Variant::COLOR;
    else if constexpr (std::is_same_v<U, NodePath>) return Variant::NODE_PATH;
    else if constexpr (std::is_same_v<U, Array>) return Variant::ARRAY;
    else if constexpr (std::is_same_v<U, Dictionary>) return Variant::DICTIONARY;
    else if constexpr (std::is_same_v<U, Callable>) return Variant::CALLABLE;
    else if constexpr (std::is_same_v<U, Bytes>) return Variant::BYTES;
    else if constexpr (std::is_pointer_v<U>) return Variant::OBJECT;
    else if constexpr (std::is_same_v<U, Variant>) return Variant::NIL;
    else return Variant::OBJECT;  // Ref<T>
}

// Declares a class's members inside its bind_members().
class ClassBinder {
public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    // A data member.
    template <typename C, typename T>
    ClassBinder& property(const String& name, T C::*member, uint32_t flags = PROPERTY_STORED) {
        PropertyInfo p;
        p.name = name;
        p.type = variant_type_of<T>();
        p.flags = flags;
        p.getter = [member](const Object* o) {
            return VariantCast<T>::to(static_cast<const C*>(o)->*member);
        };
        if (!(flags & PROPERTY_READ_ONLY))
            p.setter = [member](Object* o, const Variant& v) {
                static_cast<C*>(o)->*member = VariantCast<T>::from(v);
            };
        return add_property(std::move(p));
    }

    // A property served by functions.
    ClassBinder& property_fn(const String& name, Variant::Type type,
                             std::function<Variant(const Object*)> getter,
                             std::function<void(Object*, const Variant&)> setter,
                             uint32_t flags = PROPERTY_NONE) {
        PropertyInfo p;
        p.name = name;
        p.type = type;
        p.flags = flags | (setter ? 0u : uint32_t(PROPERTY_READ_ONLY));
        p.getter = std::move(getter);
        p.setter = std::move(setter);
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
    // A method taking its arguments as one array.
    ClassBinder& method_v(const String& name, std::function<Variant(Object*, const Array&)> fn) {
        return add_method(name, -1, std::move(fn));
    }
    ClassBinder& signal(const String& name) {
        info_.signals.push_back(name);
        return *this;
    }

private:
    ClassBinder& add_property(PropertyInfo p);
    ClassBinder& add_method(const String& name, int argc,
                            std::function<Variant(Object*, const Array&)> fn);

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
    classes()[info->name] = info;
    return *info;
}

// Deferred calls, run in order at the end of the frame by the scene tree. push() may be called
// from any thread; the calls run on the thread that flushes (the main thread).
class MessageQueue {
public:
    static void push(const Callable& callable, const Array& args = Array());
    // Runs every queued call, including calls queued while flushing.
    static void flush();
    static size_t pending();
};
