// Dictionary: an insertion-ordered map of Variants with shared storage and equality by value.
// A read-only dictionary (records loaded from content) refuses every change with an error line.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/core_types.h"
#include "engine/core/shared_storage.h"

class Variant;
class Array;
class Dictionary;
class HashedKey;

// A map that keeps insertion order, with shared storage and equality by value. An empty
// dictionary made and never copied holds no storage; the first write or copy makes it, so copies
// always share.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;
    struct Data;

    Dictionary() noexcept = default;
    Dictionary(std::initializer_list<Entry> entries);
    Dictionary(const Dictionary& o);
    Dictionary(Dictionary&& o) noexcept = default;  // o is left empty
    Dictionary& operator=(const Dictionary& o);
    Dictionary& operator=(Dictionary&& o) noexcept = default;

    size_t size() const;
    bool empty() const;
    bool has(const Variant& key) const;
    // The value under key, or def when absent.
    Variant get(const Variant& key, const Variant& def) const;
    Variant get(const Variant& key) const;
    // Pointer to the stored value, or null when absent.
    const Variant* getptr(const Variant& key) const;
    Variant* getptr(const Variant& key);
    // The same look-up with a key hashed once for many look-ups.
    const Variant* getptr(const HashedKey& key) const;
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
    // The copy is writable even when this dictionary is read-only.
    Dictionary duplicate(bool deep = false) const;
    // Makes the storage, and every array and dictionary inside it, read-only for every handle:
    // adding, erasing, merging and clearing then log an error and change nothing. [] and getptr
    // hand out a present key's value as it is, for reading.
    void make_read_only();
    bool is_read_only() const;
    bool same_as(const Dictionary& o) const { return this == &o || (d_.get() && d_ == o.d_); }
    bool operator==(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }

    const std::vector<Entry>& entries() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    const Data& r() const;
    Data& w();
    bool refuse_change() const;
    SharedStorage<Data> d_;
};

// Variant completes the type: every user of Dictionary also handles its values.
#include "engine/core/variant.h"
