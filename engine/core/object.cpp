#include "engine/core/object.h"

#include <algorithm>
#include <mutex>

#include "engine/core/message_queue.h"
#include "engine/core/print.h"

// ---------------------------------------------------------------------------------------------
// ClassInfo and ClassDB

const PropertyInfo* ClassInfo::find_property(const String& n) const {
    for (const ClassInfo* c = this; c; c = c->parent) {
        auto it = c->property_index.find(n);
        if (it != c->property_index.end()) return &c->properties[it->second];
    }
    return nullptr;
}

void ClassInfo::flatten_properties() {
    all_properties.clear();
    if (parent)
        for (const PropertyInfo* p : parent->all_properties)
            if (!property_index.count(p->name)) all_properties.push_back(p);
    for (const PropertyInfo& p : properties) all_properties.push_back(&p);
}

const MethodInfo* ClassInfo::find_method(const String& n) const {
    for (const ClassInfo* c = this; c; c = c->parent) {
        auto it = c->methods.find(n);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

bool ClassInfo::has_signal(const String& n) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        if (std::find(c->signals.begin(), c->signals.end(), n) != c->signals.end()) return true;
    return false;
}

bool ClassInfo::is_a(const String& class_name) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c->name == class_name) return true;
    return false;
}

std::map<String, ClassInfo*>& ClassDB::classes() {
    static std::map<String, ClassInfo*> all;
    return all;
}

ClassInfo* ClassDB::get_class_info(const String& name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : it->second;
}

bool ClassDB::class_exists(const String& name) { return get_class_info(name) != nullptr; }

Object* ClassDB::instantiate(const String& name) {
    ClassInfo* info = get_class_info(name);
    if (!info || !info->creator) return nullptr;
    return info->creator();
}

bool ClassDB::is_parent_class(const String& cls, const String& parent) {
    ClassInfo* info = get_class_info(cls);
    return info && info->is_a(parent);
}

std::vector<String> ClassDB::get_class_list() {
    std::vector<String> out;
    for (const auto& [name, info] : classes()) out.push_back(name);
    return out;
}

ClassBinder& ClassBinder::add_property(PropertyInfo p) {
    auto it = info_.property_index.find(p.name);
    if (it != info_.property_index.end()) {
        info_.properties[it->second] = std::move(p);
    } else {
        info_.property_index[p.name] = info_.properties.size();
        info_.properties.push_back(std::move(p));
    }
    return *this;
}

ClassBinder& ClassBinder::add_method(const String& name, int argc, std::function<Variant(Object*, const Array&)> fn) {
    MethodInfo m;
    m.name = name;
    m.arg_count = argc;
    m.fn = std::move(fn);
    info_.methods[name] = std::move(m);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// ObjectDB

namespace {
std::mutex& db_mutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<ObjectID, Object*>& db() {
    static auto* map = new std::unordered_map<ObjectID, Object*>();  // outlives static teardown
    return *map;
}
ObjectID next_id = 1;
}  // namespace

Object* ObjectDB::get_instance(ObjectID id) {
    if (id == 0) return nullptr;
    std::lock_guard lock(db_mutex());
    auto it = db().find(id);
    return it == db().end() ? nullptr : it->second;
}

size_t ObjectDB::instance_count() {
    std::lock_guard lock(db_mutex());
    return db().size();
}

ObjectID ObjectDB::add(Object* obj) {
    std::lock_guard lock(db_mutex());
    ObjectID id = next_id++;
    db()[id] = obj;
    return id;
}

void ObjectDB::remove(ObjectID id) {
    std::lock_guard lock(db_mutex());
    db().erase(id);
}

void variant_object_retain(Object* obj) { static_cast<RefCounted*>(obj)->reference(); }

void variant_object_release(Object* obj) {
    auto* rc = static_cast<RefCounted*>(obj);
    if (rc->unreference()) delete rc;
}

// ---------------------------------------------------------------------------------------------
// Object

ClassInfo& Object::class_info_static() {
    static ClassInfo* info = [] {
        auto* i = new ClassInfo();
        i->name = "Object";
        i->creator = [] { return new Object(); };
        ClassDB::add_class(i);
        return i;
    }();
    return *info;
}

Object::Object() : id_(ObjectDB::add(this)) {}

Object::~Object() { ObjectDB::remove(id_); }

Variant Object::get(const String& name) const {
    const PropertyInfo* p = class_info().find_property(name);
    if (!p || !p->getter) return Variant();
    return p->getter(this);
}

bool Object::set(const String& name, const Variant& value) {
    const PropertyInfo* p = class_info().find_property(name);
    if (!p || !p->setter) return false;
    p->setter(this, value);
    return true;
}

bool Object::has_property(const String& name) const { return class_info().find_property(name) != nullptr; }

const std::vector<const PropertyInfo*>& Object::get_property_list() const { return class_info().all_properties; }

std::vector<Object::SkippedKey> Object::apply_settable(const Dictionary& record, const ValueRule& rule,
                                                       std::span<const std::string_view> ignored) {
    std::vector<SkippedKey> skipped;
    const ClassInfo& info = class_info();
    for (const auto& [key, value] : record) {
        const String name = key.is_string() ? key.as_string() : key.to_string();
        if (std::find(ignored.begin(), ignored.end(), std::string_view(name)) != ignored.end()) continue;
        const PropertyInfo* p = key.is_string() ? info.find_property(name) : nullptr;
        if (!p) {
            skipped.push_back({name, SkippedKey::UNKNOWN, nullptr, value});
            continue;
        }
        if (!p->settable()) {
            skipped.push_back({name, SkippedKey::NOT_SETTABLE, p, value});
            continue;
        }
        if (!rule) {
            p->setter(this, value);
            continue;
        }
        Variant converted;
        if (!rule(p->type, value, converted)) {
            skipped.push_back({name, SkippedKey::WRONG_TYPE, p, value});
            continue;
        }
        p->setter(this, converted);
    }
    return skipped;
}

namespace {
Dictionary properties_with(const Object* o, uint32_t flag) {
    Dictionary out;
    for (const PropertyInfo* p : o->get_property_list())
        if ((p->flags & flag) && p->getter) out.emplace(p->name, p->getter(o));
    return out;
}
}  // namespace

Dictionary Object::saved_properties() const { return properties_with(this, PROPERTY_SAVED); }

Dictionary Object::settable_properties() const { return properties_with(this, PROPERTY_SETTABLE); }

bool Object::has_method(const String& name) const { return class_info().find_method(name) != nullptr; }

Variant Object::call(const String& method, const Array& args) {
    const MethodInfo* m = class_info().find_method(method);
    if (!m) {
        print_error("Invalid call: method '" + method + "' not found in class " + get_class());
        return Variant();
    }
    return m->fn(this, args);
}

void Object::call_deferred(const String& method, const Array& args) {
    MessageQueue::push(Callable(this, method), args);
}

bool Object::connect(const String& signal, const Callable& callable, uint32_t flags) {
    if (callable.is_null()) return false;
    auto& list = connections_[signal];
    for (const Connection& c : list)
        if (c.callable == callable) return false;
    list.push_back({callable, flags});
    return true;
}

void Object::disconnect(const String& signal, const Callable& callable) {
    auto it = connections_.find(signal);
    if (it == connections_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Connection& c) { return c.callable == callable; }),
               list.end());
}

bool Object::is_connected(const String& signal, const Callable& callable) const {
    auto it = connections_.find(signal);
    if (it == connections_.end()) return false;
    for (const Connection& c : it->second)
        if (c.callable == callable && c.callable.is_valid()) return true;
    return false;
}

bool Object::has_signal(const String& signal) const {
    return class_info().has_signal(signal) ||
           std::find(user_signals_.begin(), user_signals_.end(), signal) != user_signals_.end();
}

void Object::add_user_signal(const String& signal) {
    if (!has_signal(signal)) user_signals_.push_back(signal);
}

int Object::connection_count(const String& signal) const {
    auto it = connections_.find(signal);
    if (it == connections_.end()) return 0;
    int n = 0;
    for (const Connection& c : it->second) n += c.callable.is_valid() ? 1 : 0;
    return n;
}

void Object::emit_signal(const String& signal, const Array& args) {
    auto it = connections_.find(signal);
    if (it == connections_.end() || it->second.empty()) return;
    // Work on a snapshot: handlers may connect, disconnect or free things.
    std::vector<Connection> snapshot = it->second;
    ObjectID self = id_;
    for (const Connection& c : snapshot) {
        if (!c.callable.is_valid()) {
            if (ObjectDB::get_instance(self)) disconnect(signal, c.callable);
            continue;
        }
        if (c.flags & CONNECT_ONE_SHOT) disconnect(signal, c.callable);
        if (c.flags & CONNECT_DEFERRED)
            MessageQueue::push(c.callable, args);
        else
            c.callable.call(args);
        if (!ObjectDB::get_instance(self)) return;  // a handler freed the emitter
    }
}

void Object::set_meta(const String& name, const Variant& value) {
    if (!meta_) meta_ = std::make_unique<Dictionary>();
    (*meta_)[name] = value;
}

Variant Object::get_meta(const String& name, const Variant& def) const { return meta_ ? meta_->get(name, def) : def; }

REGISTER_CLASS(RefCounted);
static const bool registered_Object [[maybe_unused]] = (Object::class_info_static(), true);
