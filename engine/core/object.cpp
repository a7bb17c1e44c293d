/*
 * Resolves names to properties, methods and signals, tracks live objects by id, and delivers
 * signals. A lookup starts at the object's own ClassInfo and climbs the parent links, so the
 * nearest class wins. Constructing an Object claims a slot in the table and destroying it gives
 * the slot back, which is why an id held elsewhere then reads as null. Signal delivery leans on
 * this: the emitter looks up its own id after a handler to learn whether it still exists. Deferred
 * calls and connections go to MessageQueue instead of running here.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/message_queue.h"
#include "engine/core/print.h"

// ---------------------------------------------------------------------------------------------
// ClassInfo and ClassDB

const PropertyInfo* ClassInfo::find_property(const String& n) const {
    // A property redeclared in a derived class hides the parent's. The result points into that
    // class's properties vector, so it holds only while no more properties are added there.
    for (const ClassInfo* c = this; c; c = c->parent) {
        auto it = c->property_index.find(n);
        if (it != c->property_index.end()) return &c->properties[it->second];
    }
    return nullptr;
}

// Builds the list behind get_property_list. The parent must be flattened first, since its finished
// list is copied, and this class must already have its properties, because the list points into a
// vector that may move as it grows. A redeclared property loses its inherited place: parent a, b
// with own b, c gives a, own b, own c.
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
    // Made on the first call, so classes can register from static initialisers whatever order
    // those run in.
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

// A class counts as its own parent, since is_a starts at the class itself; an unknown cls gives
// false.
bool ClassDB::is_parent_class(const String& cls, const String& parent) {
    ClassInfo* info = get_class_info(cls);
    return info && info->is_a(parent);
}

std::vector<String> ClassDB::get_class_list() {
    std::vector<String> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, info] : classes()) out.push_back(name);
    return out;
}

// Declaring a name again in the same class overwrites the entry in place, so the other indexes and
// the order stay as they were.
ClassBinder& ClassBinder::add_property(PropertyInfo p) {
    last_property_ = p.name;
    auto it = info_.property_index.find(p.name);
    if (it != info_.property_index.end()) {
        info_.properties[it->second] = std::move(p);
    } else {
        // The size is read before the push, while it still equals the new element's position.
        info_.property_index[p.name] = info_.properties.size();
        info_.properties.push_back(std::move(p));
    }
    return *this;
}

// Applies to the property last given to add_property, so it has to follow that call in the chain.
ClassBinder& ClassBinder::range(double lo, double hi) {
    auto it = info_.property_index.find(last_property_);
    if (it != info_.property_index.end()) {
        info_.properties[it->second].min_value = lo;
        info_.properties[it->second].max_value = hi;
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
// Live objects in slots. An id holds its slot's index in the low 32 bits and the slot's use count
// above, so an id names one object only, even after its slot is reused. Lookups read the slots
// without a lock; adding and removing take one. Slots live in chunks that are never moved or
// freed, so a reader never sees storage go away under it.
struct Slot {
    // Zero while the slot is free; readers compare it with the whole id they hold, use count
    // included.
    std::atomic<ObjectID> id{0};
    std::atomic<Object*> object{nullptr};
    uint32_t uses = 0;  // under the lock
};
// 4096 slots to a chunk and 16384 chunks keep indexes below 67108864. Index 5000, for example, is
// chunk 1, offset 904.
constexpr size_t CHUNK_BITS = 12;
constexpr size_t CHUNK_SIZE = size_t(1) << CHUNK_BITS;
constexpr size_t MAX_CHUNKS = size_t(1) << 14;

struct SlotTable {
    std::mutex mutex;
    std::atomic<Slot*> chunks[MAX_CHUNKS] = {};
    std::vector<uint32_t> free_slots;
    uint32_t next_index = 1;  // index 0 is never used: id 0 means none
    size_t live = 0;

    Slot* slot(uint64_t index) const {
        if (index == 0 || (index >> CHUNK_BITS) >= MAX_CHUNKS) return nullptr;
        // Pairs with the release store in add: a reader that sees the chunk pointer also sees its
        // slots constructed.
        Slot* chunk = chunks[index >> CHUNK_BITS].load(std::memory_order_acquire);
        return chunk ? &chunk[index & (CHUNK_SIZE - 1)] : nullptr;
    }
};

SlotTable& db() {
    static auto* table = new SlotTable();  // outlives static teardown
    return *table;
}
}  // namespace

// An id whose slot was freed or reused fails the comparison. Slot 1 in its first use has id
// 4294967297; once that object is gone, the next one there gets 8589934593, and the old id gives
// null.
Object* ObjectDB::get_instance(ObjectID id) {
    Slot* s = db().slot(id & 0xffffffffu);
    if (!s || s->id.load(std::memory_order_acquire) != id) return nullptr;
    Object* obj = s->object.load(std::memory_order_acquire);
    // The slot may have been freed and reused between the two reads.
    return s->id.load(std::memory_order_acquire) == id ? obj : nullptr;
}

size_t ObjectDB::instance_count() {
    SlotTable& t = db();
    std::lock_guard lock(t.mutex);
    return t.live;
}

ObjectID ObjectDB::add(Object* obj) {
    SlotTable& t = db();
    std::lock_guard lock(t.mutex);
    uint32_t index;
    if (!t.free_slots.empty()) {
        index = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        index = t.next_index++;
        if ((index >> CHUNK_BITS) >= MAX_CHUNKS) {
            print_error("ObjectDB: too many live objects");
            std::abort();
        }
        auto& chunk = t.chunks[index >> CHUNK_BITS];
        if (!chunk.load(std::memory_order_relaxed)) chunk.store(new Slot[CHUNK_SIZE], std::memory_order_release);
    }
    Slot* s = t.slot(index);
    // Raised on each claim and left alone by remove, so a reused slot yields a new id.
    ++s->uses;
    const ObjectID id = (ObjectID(s->uses) << 32) | index;
    // The pointer goes in before the id, so a reader that finds the new id also finds its object.
    s->object.store(obj, std::memory_order_release);
    s->id.store(id, std::memory_order_release);
    ++t.live;
    return id;
}

void ObjectDB::remove(ObjectID id) {
    SlotTable& t = db();
    std::lock_guard lock(t.mutex);
    Slot* s = t.slot(id & 0xffffffffu);
    // A repeated or outdated removal stops here; otherwise the slot could enter the free list
    // twice and be given to two objects.
    if (!s || s->id.load(std::memory_order_relaxed) != id) return;
    // The id is cleared first, so lookups fail before the pointer goes away.
    s->id.store(0, std::memory_order_release);
    s->object.store(nullptr, std::memory_order_release);
    t.free_slots.push_back(uint32_t(id & 0xffffffffu));
    --t.live;
}

// The cast is unchecked: obj must be a non-null RefCounted, here and in the release below.
void variant_object_retain(Object* obj) { static_cast<RefCounted*>(obj)->reference(); }

void variant_object_release(Object* obj) {
    auto* rc = static_cast<RefCounted*>(obj);
    if (rc->unreference()) delete rc;
}

// ---------------------------------------------------------------------------------------------
// Object

ClassInfo& Object::class_info_static() {
    // The lambda runs once, on the first call. The info is not freed, so references to it stay
    // good through shutdown.
    static ClassInfo* info = [] {
        auto* i = new ClassInfo();
        i->name = "Object";
        i->creator = [] { return new Object(); };
        ClassDB::add_class(i);
        return i;
    }();
    return *info;
}

// The id resolves from here on, before any derived constructor body has run.
Object::Object() : id_(ObjectDB::add(this)) {}

// Runs after the derived destructors, so the id still resolves while they work.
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
    // Each key is judged and set in turn, so keys set earlier stay set when a later one is
    // skipped. The checks run in a fixed order, and the first to fail gives the reason.
    std::vector<SkippedKey> skipped;
    const ClassInfo& info = class_info();
    for (const auto& [key, value] : record) {
        const String name = key.is_string() ? key.as_string() : key.to_string();
        if (std::find(ignored.begin(), ignored.end(), std::string_view(name)) != ignored.end()) continue;
        // A key that isn't a string is reported as UNKNOWN even if its text matches a property:
        // the integer 5 is noted under the name "5".
        const PropertyInfo* p = key.is_string() ? info.find_property(name) : nullptr;
        if (!p) {
            skipped.push_back({name, SkippedKey::UNKNOWN, nullptr, value});
            continue;
        }
        if (!p->settable()) {
            skipped.push_back({name, SkippedKey::NOT_SETTABLE, p, value});
            continue;
        }
        // Starts as the record's value, so a rule that accepts without writing its output passes
        // it on unchanged. The range check and the setter see the converted value, while a skipped
        // key reports the original.
        Variant converted = value;
        if (rule && !rule(p->type, value, converted)) {
            skipped.push_back({name, SkippedKey::WRONG_TYPE, p, value});
            continue;
        }
        if (!p->in_range(converted)) {
            skipped.push_back({name, SkippedKey::OUT_OF_RANGE, p, value});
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

// The same callable connects once per signal. A second attempt returns false and keeps the first
// connection's flags, even if the new ones differ.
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
    // The signal's entry stays in the map even when its list becomes empty, so emit_signal tests
    // for both cases.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Connection& c) { return c.callable == callable; }),
               list.end());
}

void Object::disconnect_all(const String& signal) { connections_.erase(signal); }

bool Object::is_connected(const String& signal, const Callable& callable) const {
    auto it = connections_.find(signal);
    if (it == connections_.end()) return false;
    // A connection whose callable is no longer valid may linger until the next emit, so it doesn't
    // count here or in connection_count.
    for (const Connection& c : it->second)
        if (c.callable == callable && c.callable.is_valid()) return true;
    return false;
}

bool Object::has_signal(const String& signal) const {
    return class_info().has_signal(signal) ||
           std::find(user_signals_.begin(), user_signals_.end(), signal) != user_signals_.end();
}

void Object::add_user_signal(const String& signal) {
    // The check covers declared signals too, so a name is neither listed twice nor added over a
    // class signal.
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
    // Copied out because a handler may delete this object, after which id_ can't be read.
    ObjectID self = id_;
    // False once a handler freed the emitter.
    auto run = [&](const Connection& c) {
        if (!c.callable.is_valid()) {
            if (ObjectDB::get_instance(self)) disconnect(signal, c.callable);
            return true;
        }
        // Disconnected before the call, so a handler that emits the same signal again isn't run
        // twice, and one that reconnects itself keeps the new connection.
        if (c.flags & CONNECT_ONE_SHOT) disconnect(signal, c.callable);
        if (c.flags & CONNECT_DEFERRED)
            MessageQueue::push(c.callable, args);
        else
            c.callable.call(args);
        return ObjectDB::get_instance(self) != nullptr;
    };
    // Work on a copy: handlers may connect, disconnect or free things.
    if (it->second.size() == 1) {
        // A copy, since disconnecting a one-shot would destroy the list element while it is being
        // run. A single connection also needs no vector copy.
        const Connection only = it->second.front();
        run(only);
        return;
    }
    // Handlers connected during this emit wait for the next one, while those disconnected during
    // it still run if their callable is valid. If the first of three frees the emitter, the other
    // two are not called.
    const std::vector<Connection> snapshot = it->second;
    for (const Connection& c : snapshot)
        if (!run(c)) return;
}

void Object::set_meta(const String& name, const Variant& value) {
    if (!meta_) meta_ = std::make_unique<Dictionary>();
    (*meta_)[name] = value;
}

Variant Object::get_meta(const String& name, const Variant& def) const { return meta_ ? meta_->get(name, def) : def; }

REGISTER_CLASS(RefCounted);
// Forces the registration at startup, so ClassDB can find "Object" by name before any code has
// asked for its info.
static const bool registered_Object [[maybe_unused]] = (Object::class_info_static(), true);
