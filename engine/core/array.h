// Array: an ordered list of Variants whose storage is shared when copied (duplicate() copies).
// A read-only array (records loaded from content) refuses every change with an error line.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/core_types.h"
#include "engine/core/shared_storage.h"

class Variant;
class Array;
class Dictionary;

// An ordered list of values with shared storage. An empty array made and never copied holds no
// storage; the first write or copy makes it, so copies always share.
class Array {
public:
    struct Data;

    Array() noexcept = default;
    Array(std::initializer_list<Variant> values);
    Array(const Array& o);
    Array(Array&& o) noexcept = default;  // o is left empty
    Array& operator=(const Array& o);
    Array& operator=(Array&& o) noexcept = default;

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
    // The copy is writable even when this array is read-only.
    Array duplicate(bool deep = false) const;
    // Makes the storage, and every array and dictionary inside it, read-only for every handle:
    // the named changes (push_back, insert, erase, clear, ...) then log an error and change
    // nothing. Element access through [] and iterators is left as it is, for reading.
    void make_read_only();
    bool is_read_only() const;
    // Whether both handles share one storage.
    bool same_as(const Array& o) const { return this == &o || (d_.get() && d_ == o.d_); }
    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }

    std::vector<Variant>& raw();
    const std::vector<Variant>& raw() const;
    std::vector<Variant>::iterator begin();
    std::vector<Variant>::iterator end();
    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;

private:
    const Data& r() const;
    Data& w();
    bool refuse_change() const;
    SharedStorage<Data> d_;
};

// Variant completes the type: every user of Array also handles its values.
#include "engine/core/variant.h"
