// The base of everything addressable by name: reflected properties, methods callable by name,
// and signals. Every object has an id; ObjectDB turns ids back into live objects, so a held id
// reads as null once the object is gone. RefCounted objects are shared through Ref<T>
// (ref_counted.h); deferred calls go through MessageQueue (message_queue.h).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/variant.h"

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
    const std::vector<const PropertyInfo*>& get_property_list() const;

    // A key of a record that apply_settable did not set, and why.
    struct SkippedKey {
        enum Reason { UNKNOWN, NOT_SETTABLE, WRONG_TYPE, OUT_OF_RANGE };
        String name;
        Reason reason = UNKNOWN;
        const PropertyInfo* property = nullptr;  // null when unknown
        Variant value;
    };
    // How a record value becomes a value of the property's type (NIL: any); false skips the key.
    using ValueRule = std::function<bool(Variant::Type want, const Variant& value, Variant& out)>;
    // Sets each key of record that names a settable property, its value passed through rule (none:
    // as it is) and held to the property's range, and returns the keys it skipped in record order. Keys in `ignored` are passed over
    // without a note.
    std::vector<SkippedKey> apply_settable(const Dictionary& record, const ValueRule& rule = nullptr,
                                           std::span<const std::string_view> ignored = {});
    // The saved properties by name, base classes first: the fields of a save record.
    Dictionary saved_properties() const;
    // The settable properties by name, base classes first: the fields of a record.
    Dictionary settable_properties() const;
    bool has_method(const String& name) const;
    // Calls a reflected method; an unknown method logs an error and gives nil.
    Variant call(const String& method, const Array& args = Array());
    // Runs the call at the end of the frame (see MessageQueue).
    void call_deferred(const String& method, const Array& args = Array());

    // Signals. Connections to a freed object drop out on the next emit.
    bool connect(const String& signal, const Callable& callable, uint32_t flags = 0);
    void disconnect(const String& signal, const Callable& callable);
    // Drops every connection of the signal.
    void disconnect_all(const String& signal);
    bool is_connected(const String& signal, const Callable& callable) const;
    bool has_signal(const String& signal) const;
    void add_user_signal(const String& signal);
    void emit_signal(const String& signal, const Array& args = Array());
    // emit_signal with the arguments as values; builds nothing when nobody is connected.
    template <typename... Args>
    void emit(const String& signal, Args&&... args) {
        if (connections_.empty() || !connections_.count(signal)) return;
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

template <typename T>
struct VariantCast<T*> {
    static T* from(const Variant& v) { return dynamic_cast<T*>(v.as_object()); }
    static Variant to(T* v) { return Variant(static_cast<const Object*>(v)); }
};

// Whether T declares its own reflection (OBJ_CLASS), so its class info names T exactly.
template <typename T>
concept ReflectedClass = requires {
    typename T::ObjClass;
}
&&std::is_same_v<typename T::ObjClass, std::remove_cv_t<T>>;

// obj as T, or null: the answer of dynamic_cast, read from the class chain for reflected
// classes (an object being built or destroyed has its current class's chain, as with
// dynamic_cast).
template <typename T>
T* object_cast(Object* obj) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
        return obj;
    } else if constexpr (ReflectedClass<T>) {
        return obj && obj->class_info().is_a(T::class_info_static()) ? static_cast<T*>(obj) : nullptr;
    } else {
        return dynamic_cast<T*>(obj);
    }
}

// The object held by a Variant as T, or null.
template <typename T>
T* variant_as(const Variant& v) {
    return object_cast<T>(v.as_object());
}

// Every user of Object may hold shared objects.
#include "engine/core/ref_counted.h"
