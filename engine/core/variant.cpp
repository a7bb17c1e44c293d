/*
 * Implements Variant, the dynamic value type, with the containers, callables and paths it holds.
 * Array and Dictionary are handles: copies share one storage, reads without storage use a common
 * empty one, and methods such as push_back and set ask refuse_change before they write. Dictionary
 * compares keys with Variant's equality and, once large, finds them by Variant::hash, so values
 * that compare equal need equal hashes. Object values and callables keep an id that is looked up
 * at each use, so a freed object reads as null. vformat renders its arguments through Variant's
 * conversions.
 */
#include "engine/core/variant.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/print.h"

// ---------------------------------------------------------------------------------------------
// NodePath

std::vector<String> NodePath::names() const {
    std::vector<String> out;
    size_t start = 0;
    // Runs up to and including size(), so the last name is taken without a closing slash. Empty
    // parts are dropped: "a//b/" gives "a" and "b", the same as "a/b".
    while (start <= path_.size()) {
        size_t slash = path_.find('/', start);
        if (slash == String::npos) slash = path_.size();
        if (slash > start) out.push_back(path_.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Array

struct Array::Data : std::vector<Variant> {
    using std::vector<Variant>::vector;
    // Kept in the shared storage, so freezing an array through one handle freezes it for all its
    // copies.
    bool read_only = false;
};

namespace {
// as_array and as_dict return handles by value, but these share the storage inside v, so freezing
// the temporary freezes the nested container itself. Values of other types are left alone.
void make_value_read_only(const Variant& v) {
    if (v.is_array())
        v.as_array().make_read_only();
    else if (v.is_dict())
        v.as_dict().make_read_only();
}
thread_local Variant refused_slot;  // what a refused write into a read-only dictionary lands in

// One empty storage for all reads of arrays that have none, which lets r() return a reference
// without allocating.
const Array::Data& no_elements() {
    static const Array::Data empty;
    return empty;
}
}  // namespace

Array::Array(std::initializer_list<Variant> values) {
    if (values.size() > 0) d_ = SharedStorage<Data>(std::make_shared<Data>(values));
}
Array::Array(const Array& o) = default;
Array& Array::operator=(const Array& o) = default;
const Array::Data& Array::r() const { return d_.get() ? *d_.get() : no_elements(); }
// Makes the storage when it is missing, so methods that may have nothing to do test d_.get()
// before they come here.
Array::Data& Array::w() { return *d_.shared(); }

// Prints the error as a side effect, so it is called where a change is about to happen;
// is_read_only asks without printing.
bool Array::refuse_change() const {
    if (!d_.get() || !d_.get()->read_only) return false;
    print_error("Array: a read-only array cannot be changed");
    return true;
}
void Array::make_read_only() {
    // Uses w() because the flag needs storage to live in, even when the array is empty.
    Data& d = w();
    if (d.read_only) return;
    // Set before the elements are visited: an array that contains itself then meets the check
    // above and the recursion ends.
    d.read_only = true;
    for (const Variant& v : d) make_value_read_only(v);
}
bool Array::is_read_only() const { return d_.get() && d_.get()->read_only; }

size_t Array::size() const { return r().size(); }
bool Array::empty() const { return r().empty(); }
// No range check: i must be below size(). The reference lasts until the elements move, for example
// when push_back grows the array.
Variant& Array::operator[](size_t i) { return w()[i]; }
const Variant& Array::operator[](size_t i) const { return r()[i]; }
Variant Array::get(int64_t i) const {
    const Data& d = r();
    // A negative index gives null and does not count from the end. It is tested before the cast,
    // which would turn it into a huge number.
    if (i < 0 || size_t(i) >= d.size()) return Variant();
    return d[size_t(i)];
}
// v is taken by value, so passing an element of this same array works even when the storage moves
// as it grows.
void Array::push_back(Variant v) {
    if (!refuse_change()) w().push_back(std::move(v));
}
void Array::append(Variant v) { push_back(std::move(v)); }
void Array::insert(size_t i, Variant v) {
    if (refuse_change()) return;
    Data& d = w();
    // An index past the end appends: insert(10, v) into three elements puts v at index 3.
    if (i > d.size()) i = d.size();
    d.insert(d.begin() + std::ptrdiff_t(i), std::move(v));
}
void Array::remove_at(size_t i) {
    // An index out of range is ignored, and an array without storage stays without it.
    if (refuse_change() || !d_.get()) return;
    if (i < d_.get()->size()) d_.get()->erase(d_.get()->begin() + std::ptrdiff_t(i));
}
bool Array::erase(const Variant& v) {
    if (refuse_change()) return false;
    // Removes the first equal element; later ones stay.
    int64_t i = find(v);
    if (i < 0) return false;
    remove_at(size_t(i));
    return true;
}
void Array::clear() {
    // Empties the storage and keeps it, so the copies that share it become empty too.
    if (!refuse_change() && d_.get()) d_.get()->clear();
}
void Array::resize(size_t n) {
    // resize(0) on an array without storage has nothing to do and allocates nothing. New elements
    // are null.
    if (!refuse_change() && (n > 0 || d_.get())) w().resize(n);
}
bool Array::has(const Variant& v) const { return find(v) >= 0; }
int64_t Array::find(const Variant& v) const {
    const Data& d = r();
    for (size_t i = 0; i < d.size(); ++i)
        if (d[i] == v) return int64_t(i);
    return -1;
}
Variant Array::front() const { return r().empty() ? Variant() : r().front(); }
Variant Array::back() const { return r().empty() ? Variant() : r().back(); }
Variant Array::pop_back() {
    // Emptiness is tested first, so popping an empty read-only array gives null without an error
    // message.
    if (r().empty() || refuse_change()) return Variant();
    // The storage exists here, since r() was not empty.
    Variant v = std::move(d_.get()->back());
    d_.get()->pop_back();
    return v;
}
Variant Array::pop_front() {
    if (r().empty() || refuse_change()) return Variant();
    Variant v = std::move(d_.get()->front());
    // Moves all remaining elements down by one, so the cost grows with the length; pop_back does
    // not have this cost.
    d_.get()->erase(d_.get()->begin());
    return v;
}
void Array::append_array(const Array& other) {
    if (refuse_change() || other.empty()) return;
    std::vector<Variant> copy = other.r();  // other may be this array
    Data& d = w();
    d.insert(d.end(), copy.begin(), copy.end());
}

// Calls duplicate(true) for nested containers, which calls back here for their own elements.
// Objects and callables are copied as plain values, so the copy refers to the same object.
static Variant deep_copy(const Variant& v) {
    if (v.is_array()) return v.as_array().duplicate(true);
    if (v.is_dict()) return v.as_dict().duplicate(true);
    return v;
}

Array Array::duplicate(bool deep) const {
    Array out;
    const Data& d = r();
    if (d.empty()) return out;
    // The new storage starts out writable, so duplicating a read-only array gives one that can be
    // changed. In a shallow copy the nested containers stay shared, and frozen ones stay frozen.
    Data& o = out.w();
    o.reserve(d.size());
    for (const Variant& v : d) o.push_back(deep ? deep_copy(v) : v);
    return out;
}
bool Array::operator==(const Array& o) const {
    // The same storage means equal without a look at the elements. Otherwise they are compared in
    // order, and an array without storage equals one whose storage is empty.
    if (d_ == o.d_) return true;
    return r() == o.r();
}
std::vector<Variant>& Array::raw() { return w(); }
const std::vector<Variant>& Array::raw() const { return r(); }
// Iterating an empty array for writing needs no storage: both ends are the same.
std::vector<Variant>::iterator Array::begin() {
    return d_.get() ? d_.get()->begin() : std::vector<Variant>::iterator();
}
std::vector<Variant>::iterator Array::end() { return d_.get() ? d_.get()->end() : std::vector<Variant>::iterator(); }
std::vector<Variant>::const_iterator Array::begin() const { return r().cbegin(); }
std::vector<Variant>::const_iterator Array::end() const { return r().cend(); }

// ---------------------------------------------------------------------------------------------
// Dictionary

struct Dictionary::Data {
    // Kept in insertion order, which is the order of iteration, keys() and values(). The index
    // holds positions in this vector, so a change of positions must be carried over to slots.
    std::vector<Entry> entries;
    bool read_only = false;
    // The index exists only above LINEAR_MAX entries; smaller dictionaries are scanned, which
    // needs neither hashing nor more allocations. Open addressing over entries: a slot holds the
    // low 32 bits of its key's hash above the entry's index + 1, and 0 when empty.
    std::vector<uint64_t> slots;

    static constexpr size_t LINEAR_MAX = 8;
    static constexpr size_t NPOS = size_t(-1);

    bool indexed() const { return !slots.empty(); }
    static uint32_t slot_hash(uint64_t slot) { return uint32_t(slot >> 32); }
    // Undoes the + 1 of make_slot; the slot must not be empty, or the subtraction wraps around.
    static size_t slot_index(uint64_t slot) { return size_t(uint32_t(slot)) - 1; }
    // The + 1 keeps a used slot from being 0 even for hash 0 and entry 0. Hash 0xABCD0001 with
    // entry 4 gives 0xABCD000100000005.
    static uint64_t make_slot(uint32_t h, size_t i) { return uint64_t(h) << 32 | uint64_t(i + 1); }

    // The hash is ignored while there is no index. With an index it must be key.hash(), as
    // hash_for supplies it, or the probe starts at the wrong slot and misses the key.
    size_t find(const Variant& key, size_t hash) const {
        if (!indexed()) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].first == key) return i;
            return NPOS;
        }
        const uint32_t h = uint32_t(hash);
        // The slot count is a power of two, so the mask does the work of a remainder.
        const size_t mask = slots.size() - 1;
        // Ends at the first empty slot. There is one, because append and rebuild keep at least
        // half of the slots empty.
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            uint64_t v = slots[s];
            if (v == 0) return NPOS;
            // The stored hash bits are compared first, so the costlier comparison of keys runs
            // just for likely matches.
            if (slot_hash(v) == h && entries[slot_index(v)].first == key) return slot_index(v);
        }
    }
    // The slot that holds entry i; the entry must be indexed.
    size_t slot_of(size_t i) const {
        const size_t mask = slots.size() - 1;
        // Scans all slots instead of probing by hash, because remove calls this when the entry and
        // its key are already gone. It does not end if entry i has no slot.
        for (size_t s = 0;; s = (s + 1) & mask)
            if (slots[s] != 0 && slot_index(slots[s]) == i) return s;
    }
    // The key's hash when the index needs it, else 0.
    size_t hash_for(const Variant& key) const { return indexed() ? key.hash() : 0; }
    // Takes the first free slot from the hash's home onward. It does not look for duplicates, so
    // the key must be new to the index.
    void place(uint32_t h, size_t i) {
        const size_t mask = slots.size() - 1;
        size_t s = h & mask;
        while (slots[s] != 0) s = (s + 1) & mask;
        slots[s] = make_slot(h, i);
    }
    // Indexes the entries for a dictionary of about capacity entries (none when small). The
    // hashes of an existing index are kept, not computed again.
    void rebuild(size_t capacity) {
        if (capacity <= LINEAR_MAX) {
            slots.clear();
            return;
        }
        // At least two slots per entry: 9 entries need 18, so 16 doubles to 32. The next growth
        // comes with entry 17, which needs 34 and gets 64.
        size_t n = 16;
        while (n < capacity * 2) n <<= 1;
        // The index already has this size and is left as it is, so an entry without a slot does
        // not get one here.
        if (n == slots.size()) return;
        std::vector<uint64_t> old;
        old.swap(slots);
        slots.assign(n, 0);
        // Without an old index the hashes come from the keys. Otherwise the old slots carry over
        // hash and position, and an entry that had no slot yet is still without one.
        if (old.empty()) {
            for (size_t i = 0; i < entries.size(); ++i) place(uint32_t(entries[i].first.hash()), i);
        } else {
            for (uint64_t v : old)
                if (v != 0) place(slot_hash(v), slot_index(v));
        }
    }
    // Appends a new key; h is its hash when indexed (from hash_for).
    template <typename K, typename V>
    size_t append(K&& key, V&& value, size_t h) {
        entries.emplace_back(std::forward<K>(key), std::forward<V>(value));
        const size_t i = entries.size() - 1;
        if (!indexed()) {
            // Passing the limit builds the first index from the entries vector, which already
            // holds the new one. Placing it again would give it two slots.
            if (entries.size() > LINEAR_MAX) rebuild(entries.size());  // indexes the new entry too
            return i;
        }
        // Grows before the new entry is placed. The rebuild copies the old slots, which do not
        // know the new entry, so place has to follow in both cases.
        if (entries.size() * 2 > slots.size()) rebuild(entries.size());
        place(uint32_t(h), i);
        return i;
    }
    // Removes entry i, keeping the order of the others.
    void remove(size_t i) {
        entries.erase(entries.begin() + std::ptrdiff_t(i));
        if (!indexed()) return;
        // Back at the scanning size the index is dropped as a whole, which saves repairing it.
        if (entries.size() <= LINEAR_MAX) {
            slots.clear();
            return;
        }
        // Backward-shift deletion keeps every probe run unbroken; then later entries move down.
        const size_t mask = slots.size() - 1;
        // The slots still use the positions from before the erase, so i names the removed entry.
        // The numbers are corrected after the holes are closed; the loop between needs just the
        // hashes.
        size_t hole = slot_of(i);
        for (size_t s = (hole + 1) & mask; slots[s] != 0; s = (s + 1) & mask) {
            // With the hole at 5 and s at 6, an entry with home 6 stays, while one with home 5
            // moves back. When the run wraps in 32 slots, with the hole at 30 and s at 1, homes
            // 31, 0 and 1 stay and home 30 moves.
            const size_t home = slot_hash(slots[s]) & mask;
            // The entry at s may fill the hole when its home is not in (hole, s].
            const bool stays = hole <= s ? (hole < home && home <= s) : (hole < home || home <= s);
            if (stays) continue;
            slots[hole] = slots[s];
            hole = s;
        }
        // The last hole becomes a true end of the probe run; the loop stopped because the slot
        // after it was empty.
        slots[hole] = 0;
        // Entries after i moved down by one in the vector, so their slots must follow. The hash
        // half stays the same.
        for (uint64_t& v : slots)
            if (v != 0 && slot_index(v) > i) v = make_slot(slot_hash(v), slot_index(v) - 1);
    }
};

namespace {
// The counterpart of no_elements: an empty storage for reading dictionaries that have none.
const Dictionary::Data& no_entries() {
    static const Dictionary::Data empty;
    return empty;
}
}  // namespace

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    if (entries.size() == 0) return;
    auto storage = std::make_shared<Data>();
    Data& d = *storage;
    // d_ takes over the storage, and d stays valid because the same object is now owned by d_.
    d_ = SharedStorage<Data>(std::move(storage));
    d.entries.reserve(entries.size());
    // Builds the index at its full size while there are no entries yet, so filling the dictionary
    // needs no growth.
    if (entries.size() > Data::LINEAR_MAX) d.rebuild(entries.size());
    for (const Entry& e : entries) {
        const size_t h = d.hash_for(e.first);
        const size_t i = d.find(e.first, h);
        if (i == Data::NPOS)
            d.append(e.first, e.second, h);
        else
            d.entries[i].second = e.second;  // a repeated key keeps its place and takes the last value
    }
}
Dictionary::Dictionary(const Dictionary& o) = default;
Dictionary& Dictionary::operator=(const Dictionary& o) = default;
const Dictionary::Data& Dictionary::r() const { return d_.get() ? *d_.get() : no_entries(); }
Dictionary::Data& Dictionary::w() { return *d_.shared(); }

size_t Dictionary::size() const { return r().entries.size(); }
bool Dictionary::empty() const { return r().entries.empty(); }
bool Dictionary::has(const Variant& key) const {
    const Data& d = r();
    return d.find(key, d.hash_for(key)) != Data::NPOS;
}
Variant Dictionary::get(const Variant& key, const Variant& def) const {
    const Data& d = r();
    size_t i = d.find(key, d.hash_for(key));
    return i == Data::NPOS ? def : d.entries[i].second;
}
Variant Dictionary::get(const Variant& key) const { return get(key, Variant()); }
// Null means that the key is absent, which get cannot tell from a stored null. The pointer leads
// into the entries vector and must not be kept across an insertion or removal.
const Variant* Dictionary::getptr(const Variant& key) const {
    const Data& d = r();
    size_t i = d.find(key, d.hash_for(key));
    return i == Data::NPOS ? nullptr : &d.entries[i].second;
}
const Variant* Dictionary::getptr(const HashedKey& key) const {
    const Data& d = r();
    // Saves hashing the key again on repeated lookups. The prepared hash has to equal
    // Variant::hash of the key, since the slots were filled from that.
    size_t i = d.find(key.key(), key.hash());
    return i == Data::NPOS ? nullptr : &d.entries[i].second;
}
Variant* Dictionary::getptr(const Variant& key) {
    // A lookup for writing does not make storage: without it there is no key to find.
    if (!d_.get()) return nullptr;
    size_t i = d_.get()->find(key, d_.get()->hash_for(key));
    return i == Data::NPOS ? nullptr : &d_.get()->entries[i].second;
}
Variant& Dictionary::operator[](const Variant& key) {
    // A missing key is added with a null value, so even a read through a non-const handle can
    // insert. Use has or getptr to look without inserting.
    Data& d = w();
    size_t h = d.hash_for(key);
    size_t i = d.find(key, h);
    if (i == Data::NPOS) {
        // The slot is reset at each refusal, so a value written into it earlier does not show up
        // in the next result.
        if (refuse_change()) return refused_slot = Variant();
        i = d.append(key, Variant(), h);
    }
    return d.entries[i].second;
}
void Dictionary::set(const Variant& key, Variant value) {
    if (!refuse_change()) (*this)[key] = std::move(value);
}
void Dictionary::reserve(size_t n) {
    // Returns without an error on a read-only dictionary, because reserving changes no content.
    if (n == 0 || (d_.get() && d_.get()->read_only)) return;
    Data& d = w();
    d.entries.reserve(n);
    // n is larger than the present number of entries when this rebuilds: an existing index is at
    // most half full, and without one there are no more than LINEAR_MAX entries. The new index
    // therefore has room for them.
    if (n > Data::LINEAR_MAX && d.slots.size() < n * 2) d.rebuild(n);
}
void Dictionary::emplace(Variant key, Variant value) {
    if (refuse_change()) return;
    Data& d = w();
    size_t h = d.hash_for(key);
    size_t i = d.find(key, h);
    if (i != Data::NPOS) {
        // The key already stored stays and keeps its place; the key passed in is dropped.
        d.entries[i].second = std::move(value);
        return;
    }
    d.append(std::move(key), std::move(value), h);
}
bool Dictionary::erase(const Variant& key) {
    if (refuse_change() || !d_.get()) return false;
    // Finds the position through the index or by scanning; remove then closes the gap and keeps
    // the remaining order.
    size_t i = d_.get()->find(key, d_.get()->hash_for(key));
    if (i == Data::NPOS) return false;
    d_.get()->remove(i);
    return true;
}
void Dictionary::clear() {
    if (refuse_change() || !d_.get()) return;
    // Both parts must go together, or slots would still point at entries that no longer exist.
    // Copies that share the storage are emptied too.
    d_.get()->entries.clear();
    d_.get()->slots.clear();
}
Array Dictionary::keys() const {
    Array out;
    for (const Entry& e : r().entries) out.push_back(e.first);
    return out;
}
// In the same order as keys(), so values()[i] belongs to keys()[i].
Array Dictionary::values() const {
    Array out;
    for (const Entry& e : r().entries) out.push_back(e.second);
    return out;
}
void Dictionary::merge(const Dictionary& other, bool overwrite) {
    // A dictionary merged into itself stays as it is.
    if (refuse_change() || other.empty() || other.d_ == d_) return;
    Data& d = w();
    // An empty target will receive exactly other.size() entries, so one allocation is enough. A
    // filled one may share keys with other and grows as needed.
    if (d.entries.empty()) d.entries.reserve(other.size());
    for (const Entry& e : other.d_.get()->entries) {
        const size_t h = d.hash_for(e.first);
        const size_t i = d.find(e.first, h);
        // New keys go to the end in other's order. Shared keys keep their place here, and their
        // value changes just when overwrite is set.
        if (i == Data::NPOS)
            d.append(e.first, e.second, h);
        else if (overwrite)
            d.entries[i].second = e.second;
    }
}
Dictionary Dictionary::duplicate(bool deep) const {
    // Copy the storage whole (keys are unique already), then replace nested containers.
    Dictionary out;
    if (empty()) return out;
    Data& o = out.w();
    // Copies the index along with the entries. It remains valid because the positions are the
    // same.
    o = *d_.get();
    // The flag came with the copy; cleared, it lets the duplicate be changed. In a shallow copy,
    // nested containers are still the shared ones and keep their own flag.
    o.read_only = false;
    if (deep)
        for (Entry& e : o.entries)
            if (e.second.is_array() || e.second.is_dict()) e.second = deep_copy(e.second);
    return out;
}
bool Dictionary::operator==(const Dictionary& o) const {
    if (d_ == o.d_) return true;
    // With equal sizes and unique keys it is enough to find each entry of one side in the other.
    // The order of insertion does not matter.
    if (size() != o.size()) return false;
    for (const Entry& e : r().entries) {
        const Variant* v = o.getptr(e.first);
        if (!v || *v != e.second) return false;
    }
    return true;
}
bool Dictionary::refuse_change() const {
    if (!d_.get() || !d_.get()->read_only) return false;
    print_error("Dictionary: a read-only dictionary cannot be changed");
    return true;
}
void Dictionary::make_read_only() {
    Data& d = w();
    if (d.read_only) return;
    // Set before the values are visited, so a dictionary that contains itself does not recurse
    // without end. Keys are not frozen, just the values.
    d.read_only = true;
    for (const Entry& e : d.entries) make_value_read_only(e.second);
}
bool Dictionary::is_read_only() const { return d_.get() && d_.get()->read_only; }
const std::vector<Dictionary::Entry>& Dictionary::entries() const { return r().entries; }
std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return r().entries.cbegin(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return r().entries.cend(); }

// ---------------------------------------------------------------------------------------------
// Callable

struct Callable::Data {
    // For a method callable this is the object to call. For a function it is the owner whose life
    // limits the callable, and 0 means no owner.
    ObjectID target = 0;
    String method;
    std::shared_ptr<Function> fn;
    // Appended after the arguments of the call.
    std::vector<Variant> bound;
};

Callable::Callable(Object* target, String method)
    : Callable(target ? target->get_instance_id() : ObjectID(0), std::move(method)) {}

Callable::Callable(ObjectID target, String method) {
    // Neither object nor method: d_ stays null, and the callable equals a default-made one.
    if (target == 0 && method.empty()) return;
    auto d = std::make_shared<Data>();
    d->target = target;
    d->method = std::move(method);
    d_ = std::move(d);
}

Callable::Callable(Function fn, Object* owner) {
    auto d = std::make_shared<Data>();
    d->target = owner ? owner->get_instance_id() : 0;
    // Held through a shared pointer so that bound copies share one function and operator== can
    // compare it by address.
    d->fn = std::make_shared<Function>(std::move(fn));
    d_ = std::move(d);
}

ObjectID Callable::target_id() const { return d_ ? d_->target : 0; }

const String& Callable::method() const {
    static const String empty;
    return d_ ? d_->method : empty;
}

bool Callable::is_custom() const { return d_ && d_->fn; }

bool Callable::is_valid() const {
    // A function without an owner is valid by itself, while a method needs a target.
    if (!d_ || (!d_->fn && d_->target == 0)) return false;
    // Tells that the target is alive, not that it has the method.
    if (d_->target != 0 && !ObjectDB::get_instance(d_->target)) return false;
    return true;
}

Object* Callable::target() const { return d_ && d_->target ? ObjectDB::get_instance(d_->target) : nullptr; }

Variant Callable::call(const Array& args) const {
    if (!d_) return Variant();
    // full shares the storage of args. With bound values it is duplicated first, or push_back
    // would add them to the caller's own array.
    Array full = args;
    if (!d_->bound.empty()) {
        full = args.duplicate();
        // bind([2]) followed by call([1]) passes 1, 2. A second bind adds its values after those
        // of the first.
        for (const Variant& v : d_->bound) full.push_back(v);
    }
    if (d_->fn) {
        // The function may use its owner, so once the owner is freed the call returns null without
        // running it.
        if (d_->target != 0 && !ObjectDB::get_instance(d_->target)) return Variant();
        return (*d_->fn)(full);
    }
    Object* obj = target();
    if (!obj) return Variant();
    return obj->call(d_->method, full);
}

Variant Callable::call() const { return call(Array()); }

Callable Callable::bind(Array extra) const {
    // Works on a copy of the data, so the callable that bind was called on keeps its own list of
    // bound values.
    auto d = std::make_shared<Data>(d_ ? *d_ : Data());
    for (const Variant& v : extra) d->bound.push_back(v);
    Callable c;
    c.d_ = std::move(d);
    return c;
}

bool Callable::operator==(const Callable& o) const {
    if (d_ == o.d_) return true;
    if (!d_ || !o.d_) return false;
    // Callables made separately from the same lambda hold different function objects and are not
    // equal.
    if (d_->fn || o.d_->fn) return d_->fn == o.d_->fn && d_->target == o.d_->target;
    return d_->target == o.d_->target && d_->method == o.d_->method && d_->bound == o.d_->bound;
}

// ---------------------------------------------------------------------------------------------
// Variant

Variant::ObjectRef::ObjectRef(ObjectID i, Object* c) : id(i), counted(c) {
    // counted is set for reference-counted objects, and this reference keeps them alive. Other
    // objects are held by id alone and may be freed while the value still exists.
    if (counted) variant_object_retain(counted);
}
Variant::ObjectRef::ObjectRef(const ObjectRef& o) : id(o.id), counted(o.counted) {
    if (counted) variant_object_retain(counted);
}
Variant::ObjectRef::ObjectRef(ObjectRef&& o) noexcept : id(o.id), counted(o.counted) {
    // The reference moves over without a change of count; o is cleared so that its destructor does
    // not release it.
    o.id = 0;
    o.counted = nullptr;
}
Variant::ObjectRef& Variant::ObjectRef::operator=(const ObjectRef& o) {
    if (this == &o) return *this;
    Object* old = counted;
    id = o.id;
    counted = o.counted;
    // The new object is retained before the old one is released. If both are the same object, the
    // other order could bring its count to zero and free it in between.
    if (counted) variant_object_retain(counted);
    if (old) variant_object_release(old);
    return *this;
}
Variant::ObjectRef& Variant::ObjectRef::operator=(ObjectRef&& o) noexcept {
    if (this == &o) return *this;
    Object* old = counted;
    id = o.id;
    counted = o.counted;
    // Both sides are in their final state before the release below, which may destroy the old
    // object and run its destructor.
    o.id = 0;
    o.counted = nullptr;
    if (old) variant_object_release(old);
    return *this;
}
Variant::ObjectRef::~ObjectRef() {
    if (counted) variant_object_release(counted);
}

Variant::Variant(const Object* obj) {
    if (!obj) return;
    Object* o = const_cast<Object*>(obj);
    // The id serves for all objects; the pointer is kept just for counted ones, which the value
    // must keep alive.
    v_ = ObjectRef(o->get_instance_id(), o->is_ref_counted() ? o : nullptr);
}

const char* Variant::type_name(Type t) {
    // Indexed by Type, so the order must match the enum and a new type needs its name at the same
    // position.
    static const char* names[] = {"Nil",     "bool",       "int",    "float",    "String",
                                  "Vector2", "Vector2i",   "Rect2",  "Color",    "NodePath",
                                  "Array",   "Dictionary", "Object", "Callable", "PackedByteArray",
                                  "Vector3"};
    return t >= 0 && t < TYPE_MAX ? names[t] : "?";
}

// Reads a whole number at the start of s and ignores what follows: "12px" gives 12. False when
// there are no digits or the number does not fit 64 bits.
static bool parse_int(const String& s, int64_t& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr != b;
}

static bool parse_float(const String& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored here
    // too.
    return end != s.c_str();
}

bool Variant::to_bool_other() const {
    switch (get_type()) {
        case NIL:
            return false;
        case BOOL:
            return std::get<bool>(v_);
        case INT:
            return std::get<int64_t>(v_) != 0;
        case FLOAT:
            return std::get<double>(v_) != 0.0;
        case STRING:
            // Any text counts as true, "0" and "false" included; just the empty one is false.
            return !std::get<String>(v_).empty();
        case VECTOR2:
            return as_vector2() != Vector2();
        case VECTOR2I:
            return as_vector2i() != Vector2i();
        case VECTOR3:
            return as_vector3() != Vector3();
        case RECT2:
            return as_rect2() != Rect2();
        case COLOR:
            // Opaque black is the false colour, so black with another alpha is true.
            return as_color() != Color(0, 0, 0, 1);
        case NODE_PATH:
            return !std::get<NodePath>(v_).is_empty();
        case ARRAY:
            return !std::get<Array>(v_).empty();
        case DICTIONARY:
            return !std::get<Dictionary>(v_).empty();
        case OBJECT:
            return as_object() != nullptr;
        case CALLABLE:
            // Tests whether the callable is set, not whether it can run: one whose target was
            // freed still counts as true.
            return !std::get<Callable>(v_).is_null();
        case BYTES:
            return !std::get<Bytes>(v_).empty();
        default:
            return false;
    }
}

int64_t Variant::to_int_other() const {
    switch (get_type()) {
        case BOOL:
            return std::get<bool>(v_) ? 1 : 0;
        case INT:
            return std::get<int64_t>(v_);
        case FLOAT: {
            double d = std::get<double>(v_);
            // NaN is the one value that differs from itself. It becomes 0, since casting it to an
            // integer is undefined.
            if (!(d == d)) return 0;
            // Casting a double outside the 64-bit range is undefined too, so values are clamped.
            // The bounds lie slightly inside the true limits of about 9.223e18.
            if (d >= 9.2e18) return INT64_MAX;
            if (d <= -9.2e18) return INT64_MIN;
            return int64_t(d);
        }
        case STRING: {
            int64_t i = 0;
            const String& s = std::get<String>(v_);
            if (parse_int(s, i)) {
                // "3.7" reads as 3, like a float would.
                double d = 0.0;
                // "1e3" stops after the 1 as a whole number and is read again as 1000. Texts
                // without a point or exponent skip this step, so large whole numbers keep digits
                // that a double would lose.
                if (s.find_first_of(".eE") != String::npos && parse_float(s, d)) return Variant(d).to_int();
                return i;
            }
            double d = 0.0;
            // Reached for texts such as ".5", which gives 0, and for whole numbers too large for
            // 64 bits: "99999999999999999999" parses as a real and clamps to INT64_MAX.
            return parse_float(s, d) ? Variant(d).to_int() : 0;
        }
        default:
            return 0;
    }
}

double Variant::to_float_other() const {
    switch (get_type()) {
        case BOOL:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case INT:
            return double(std::get<int64_t>(v_));
        case FLOAT:
            return std::get<double>(v_);
        case STRING: {
            double d = 0.0;
            return parse_float(std::get<String>(v_), d) ? d : 0.0;
        }
        default:
            return 0.0;
    }
}

static String float_text(double d) {
    if (d != d) return "nan";
    if (d == std::numeric_limits<double>::infinity()) return "inf";
    if (d == -std::numeric_limits<double>::infinity()) return "-inf";
    char buf[64];
    // The size test must come first, since it keeps the cast to int64_t within range.
    if (std::fabs(d) < 1e15 && d == double(int64_t(d))) {
        // Whole values keep one decimal: "1.0", "-0.0".
        char* end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 1).ptr;
        return String(buf, end);
    }
    // Shortest round-trip digits, laid out as "%.*g" does with the least precision (at least 6)
    // that reads back the same value.
    char sci[40];
    // Gives the digits and the exponent to lay out: 1234.5 becomes "1.2345e+03", that is digits
    // 12345 and exponent 3.
    char* sci_end = std::to_chars(sci, sci + sizeof sci, d, std::chars_format::scientific).ptr;
    const char* e = sci;
    while (e < sci_end && *e != 'e') ++e;
    int exponent = 0;
    // from_chars rejects a plus sign, so it is stepped over; a minus sign is read as part of the
    // number.
    std::from_chars(e + 1 + (e[1] == '+'), sci_end, exponent);
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; p < e; ++p)
        if (*p != '.') digits[count++] = *p;
    const int precision = count > 6 ? count : 6;
    // Very small and very large values keep the exponent form: 0.00001 gives "1e-05" and 2.5e15
    // gives "2.5e+15".
    if (exponent < -4 || exponent >= precision) return String(sci, sci_end);
    char* o = buf;
    if (negative) *o++ = '-';
    if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        // 0.00025 has digits 25 and exponent -4, so three zeros follow the point before the
        // digits.
        for (int i = -1; i > exponent; --i) *o++ = '0';
        for (int i = 0; i < count; ++i) *o++ = digits[i];
    } else {
        // Digits up to the exponent stand before the point: 12345 with exponent 3 gives "1234",
        // then ".5".
        for (int i = 0; i <= exponent; ++i) *o++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *o++ = '.';
            for (int i = exponent + 1; i < count; ++i) *o++ = digits[i];
        }
    }
    return String(buf, o);
}

// Escapes quotes and backslashes; line breaks and other bytes go through unchanged.
static String quote(const String& s) {
    String out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Used for the elements of containers, where quotes tell the text "1" from the number 1. A text on
// its own prints bare through to_string.
String Variant::stringify() const {
    if (is_string()) return quote(std::get<String>(v_));
    return to_string();
}

String Variant::to_string() const {
    switch (get_type()) {
        case NIL:
            return "<null>";
        case BOOL:
            return std::get<bool>(v_) ? "true" : "false";
        case INT:
            return std::to_string(std::get<int64_t>(v_));
        case FLOAT:
            return float_text(std::get<double>(v_));
        case STRING:
            return std::get<String>(v_);
        case VECTOR2: {
            Vector2 p = as_vector2();
            return "(" + float_text(p.x) + ", " + float_text(p.y) + ")";
        }
        case VECTOR2I: {
            Vector2i p = as_vector2i();
            return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        }
        case VECTOR3: {
            Vector3 p = as_vector3();
            return "(" + float_text(p.x) + ", " + float_text(p.y) + ", " + float_text(p.z) + ")";
        }
        case RECT2: {
            Rect2 r = as_rect2();
            return "[P: " + Variant(r.position).to_string() + ", S: " + Variant(r.size).to_string() + "]";
        }
        case COLOR: {
            Color c = as_color();
            return "(" + float_text(c.r) + ", " + float_text(c.g) + ", " + float_text(c.b) + ", " + float_text(c.a) +
                   ")";
        }
        case NODE_PATH:
            return std::get<NodePath>(v_).str();
        case ARRAY: {
            String out = "[";
            bool first = true;
            for (const Variant& v : std::get<Array>(v_)) {
                if (!first) out += ", ";
                first = false;
                out += v.stringify();
            }
            return out + "]";
        }
        case DICTIONARY: {
            String out = "{ ";
            bool first = true;
            for (const auto& [k, v] : std::get<Dictionary>(v_)) {
                if (!first) out += ", ";
                first = false;
                out += k.stringify();
                out += ": ";
                out += v.stringify();
            }
            // first is still true when the loop met no entry, which gives the fixed text for an
            // empty dictionary.
            return first ? "{  }" : out + " }";
        }
        case OBJECT: {
            Object* o = as_object();
            // The id is kept after the object is gone, so a freed object has its own text, apart
            // from "<null>".
            if (!o) return "<Freed Object>";
            return "<" + String(o->get_class()) + "#" + std::to_string(o->get_instance_id()) + ">";
        }
        case CALLABLE: {
            const Callable& c = std::get<Callable>(v_);
            if (c.is_custom()) return "<Callable>";
            return "<Callable " + std::to_string(c.target_id()) + "::" + c.method() + ">";
        }
        case BYTES:
            return "<" + std::to_string(std::get<Bytes>(v_).size()) + " bytes>";
        default:
            return "?";
    }
}

Vector2 Variant::as_vector2() const {
    if (auto* p = std::get_if<Vector2>(&v_)) return *p;
    if (auto* p = std::get_if<Vector2i>(&v_)) return p->to_vector2();
    return {};
}
Vector2i Variant::as_vector2i() const {
    if (auto* p = std::get_if<Vector2i>(&v_)) return *p;
    // Through to_int, which clamps out-of-range reals and takes NaN as 0.
    if (auto* p = std::get_if<Vector2>(&v_)) return {Variant(p->x).to_int(), Variant(p->y).to_int()};
    return {};
}
Vector3 Variant::as_vector3() const {
    auto* p = std::get_if<Vector3>(&v_);
    return p ? *p : Vector3();
}
Rect2 Variant::as_rect2() const {
    auto* p = std::get_if<Rect2>(&v_);
    return p ? *p : Rect2();
}
Color Variant::as_color() const {
    if (auto* p = std::get_if<Color>(&v_)) return *p;
    if (auto* s = std::get_if<String>(&v_)) return Color::from_html(s->c_str());
    return {};
}
NodePath Variant::as_node_path() const {
    if (auto* p = std::get_if<NodePath>(&v_)) return *p;
    if (auto* s = std::get_if<String>(&v_)) return NodePath(*s);
    return {};
}
// Returns a handle to the same storage, so changes made through it reach the array in this value.
// For another type it is a new empty array that belongs to no one else.
Array Variant::as_array() const {
    auto* p = std::get_if<Array>(&v_);
    return p ? *p : Array();
}
Dictionary Variant::as_dict() const {
    auto* p = std::get_if<Dictionary>(&v_);
    return p ? *p : Dictionary();
}
Callable Variant::as_callable() const {
    auto* p = std::get_if<Callable>(&v_);
    return p ? *p : Callable();
}
// Returns a reference, which lasts as long as this value keeps its bytes. Other types share one
// static empty object.
const Bytes& Variant::as_bytes() const {
    static const Bytes empty;
    auto* p = std::get_if<Bytes>(&v_);
    return p ? *p : empty;
}
// Looks the id up at each call, so the result is null once the object is freed. The pointer should
// not be stored in place of the value.
Object* Variant::as_object() const {
    auto* p = std::get_if<ObjectRef>(&v_);
    if (!p || p->id == 0) return nullptr;
    return ObjectDB::get_instance(p->id);
}
// Still gives the id after the object is freed, which keeps equality and hashing of such values
// stable.
ObjectID Variant::object_id() const {
    auto* p = std::get_if<ObjectRef>(&v_);
    return p ? p->id : 0;
}

// Both values must hold the same type, because std::get throws on any other. The frequent types
// are answered in the switch, the others by the visit below.
bool Variant::equals_other(const Variant& o) const {
    switch (get_type()) {
        case NIL:
            return true;
        case BOOL:
            return std::get<bool>(v_) == std::get<bool>(o.v_);
        case INT:
            return std::get<int64_t>(v_) == std::get<int64_t>(o.v_);
        case OBJECT:
            return object_id() == o.object_id();
        case FLOAT:
            return std::get<double>(v_) == std::get<double>(o.v_);
        default:
            break;
    }
    return std::visit(
        [&](const auto& a) -> bool {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, ObjectRef>) {
                // The switch has already answered null and object values. The branch exists
                // because visit must compile for all types that v_ can hold.
                return true;
            } else {
                return a == std::get<T>(o.v_);
            }
        },
        v_);
}

// Folds v into h. The result depends on the order, so (1, 2) and (2, 1) normally hash differently.
static size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// Spreads every input bit over the whole word (the splitmix64 finaliser): dictionary slots take
// the low bits, and keys such as whole numbers or grid positions differ mostly in high ones.
static size_t finalize(size_t h) {
    uint64_t x = h;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return size_t(x ^ (x >> 31));
}

// The bytes of a text, eight at a time; finalize spreads the result. Dictionary keys are short,
// so this stays inline where a library call would cost more than the hashing.
static size_t bytes_hash(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The length goes into the start value, because the padded tail alone could not tell "a" from
    // "a" followed by a zero byte.
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ (n * 0xff51afd7ed558ccdULL);
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        // Copied because p need not be aligned for an 8-byte read. The words follow the machine's
        // byte order, so hashes should not be stored or sent to other machines.
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 29;
    }
    if (n) {
        // The last 1 to 7 bytes are padded with zeros to a full word, so nothing beyond the text
        // is read.
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 29;
    }
    return size_t(h);
}

size_t Variant::hash() const { return finalize(raw_hash()); }

size_t Variant::raw_hash() const {
    // Starts from the type, so values with the same bits but different types begin from different
    // hashes.
    size_t h = std::hash<size_t>()(v_.index());
    switch (get_type()) {
        case NIL:
            return h;
        case BOOL:
            return mix(h, std::get<bool>(v_));
        case INT:
            return mix(h, std::hash<int64_t>()(std::get<int64_t>(v_)));
        case FLOAT:
            // 0.0 and -0.0 compare equal, and std::hash gives equal values the same hash, so both
            // find the same key.
            return mix(h, std::hash<double>()(std::get<double>(v_)));
        case STRING:
            return mix(h, bytes_hash(std::get<String>(v_).data(), std::get<String>(v_).size()));
        case VECTOR2: {
            Vector2 p = as_vector2();
            return mix(mix(h, std::hash<double>()(p.x)), std::hash<double>()(p.y));
        }
        case VECTOR2I: {
            Vector2i p = as_vector2i();
            return mix(mix(h, std::hash<int64_t>()(p.x)), std::hash<int64_t>()(p.y));
        }
        case VECTOR3: {
            Vector3 p = as_vector3();
            return mix(mix(mix(h, std::hash<double>()(p.x)), std::hash<double>()(p.y)), std::hash<double>()(p.z));
        }
        case NODE_PATH:
            return mix(h, bytes_hash(std::get<NodePath>(v_).str().data(), std::get<NodePath>(v_).str().size()));
        case ARRAY: {
            const Array& a = std::get<Array>(v_);
            // Depends on the contents, so an array used as a key in an indexed dictionary must not
            // change: its slot would keep the old hash. The same goes for a dictionary used as a
            // key.
            for (const Variant& v : a) h = mix(h, v.hash());
            return h;
        }
        case DICTIONARY: {
            // Order-independent, since equality ignores order.
            size_t acc = 0;
            // Key and value are mixed in order within a pair, while the sum over pairs comes out
            // the same for any insertion order.
            for (const auto& [k, v] : std::get<Dictionary>(v_)) acc += mix(k.hash(), v.hash());
            return mix(h, acc);
        }
        case OBJECT:
            return mix(h, std::hash<uint64_t>()(object_id()));
        case BYTES: {
            const Bytes& b = std::get<Bytes>(v_);
            return mix(h, bytes_hash(b.data(), b.size()));
        }
        default:
            // Rect2, Color and Callable values hash by type alone. Equal keys still share a hash,
            // and the comparison in find tells the others apart.
            return h;
    }
}

// ---------------------------------------------------------------------------------------------
// Color

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // The marker for a character that is no hex digit; from_html tests for it before it combines
    // digits.
    return -1;
}

Color Color::from_html(const char* text, Color fallback) {
    if (!text) return fallback;
    // The leading # is optional: "#ff8000" and "ff8000" give the same colour.
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    // All characters are checked before any is converted, so the arithmetic below does not meet a
    // -1.
    for (size_t i = 0; i < n; ++i)
        if (hex_digit(text[i]) < 0) return fallback;
    // i is the position of the first of two digits: in "ff8000", byte(2) reads "80" and gives 128.
    auto byte = [&](size_t i) { return hex_digit(text[i]) * 16 + hex_digit(text[i + 1]); };
    // One digit per channel, divided by 15: "f80" gives 1.0, 0.533 and 0.0, the same as writing
    // each digit twice.
    if (n == 3) return {hex_digit(text[0]) / 15.0, hex_digit(text[1]) / 15.0, hex_digit(text[2]) / 15.0, 1.0};
    if (n == 6) return from_rgba8(uint8_t(byte(0)), uint8_t(byte(2)), uint8_t(byte(4)));
    if (n == 8) return from_rgba8(uint8_t(byte(0)), uint8_t(byte(2)), uint8_t(byte(4)), uint8_t(byte(6)));
    // Any other length, the empty text and four digits included, gives the fallback.
    return fallback;
}

// ---------------------------------------------------------------------------------------------
// Formatting

String vformat(std::string_view fmt, const Array& args) {
    String out;
    out.reserve(fmt.size() + 16);
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        // A percent sign at the very end has no conversion after it and is copied as it is.
        if (c != '%' || i + 1 >= fmt.size()) {
            out += c;
            continue;
        }
        if (fmt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Parse flags, width and precision: %[-0+ ]*[width][.prec]conv
        size_t j = i + 1;
        // Collects the specification without its conversion letter, because the length modifier
        // has to go between them: "%05d" is kept as "%05" and passed on as "%05lld".
        String spec = "%";
        while (j < fmt.size() && std::strchr("-0+ ", fmt[j])) spec += fmt[j++];
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') spec += fmt[j++];
        if (j < fmt.size() && fmt[j] == '.') {
            spec += fmt[j++];
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') spec += fmt[j++];
        }
        // An unknown letter or a missing argument writes the percent sign alone. i has not moved,
        // so the characters after it follow as plain text and "%q" comes out unchanged.
        if (j >= fmt.size() || !std::strchr("sdifxXc", fmt[j]) || next >= args.size()) {
            out += c;
            continue;
        }
        char conv = fmt[j];
        // Consumes one argument per conversion, and arguments left over at the end are ignored.
        // args is const, so reading it does not make storage.
        const Variant& arg = args[next++];
        char buf[512];
        switch (conv) {
            case 's': {
                String text = arg.to_string();
                // With flags, width or precision the text goes through buf, which holds at most
                // 511 characters. A plain %s is appended whole, whatever its length.
                if (spec.size() > 1) {
                    std::snprintf(buf, sizeof buf, (spec + "s").c_str(), text.c_str());
                    out += buf;
                } else {
                    out += text;
                }
                break;
            }
            case 'd':
            case 'i':
                // The argument is converted to a 64-bit integer, which "ll" announces to snprintf.
                // A value of another type goes through to_int, so 3.9 prints as 3.
                std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), (long long)arg.to_int());
                out += buf;
                break;
            case 'x':
            case 'X':
                std::snprintf(buf, sizeof buf, (spec + "ll" + conv).c_str(), (long long)arg.to_int());
                out += buf;
                break;
            case 'f':
                // "%05.1f" with 3.14159 is passed on as it stands and prints "003.1".
                std::snprintf(buf, sizeof buf, (spec + "f").c_str(), arg.to_float());
                out += buf;
                break;
            case 'c': {
                // Takes the first byte of a text, or nothing from an empty one; other values give
                // the character with that code. Width and flags have no effect here.
                String text = arg.is_string() ? arg.as_string().substr(0, 1) : String(1, char(arg.to_int()));
                out += text;
                break;
            }
        }
        // Moves to the conversion letter, and the loop's ++i then steps past it.
        i = j;
    }
    return out;
}
