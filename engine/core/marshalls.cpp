/*
 * Turns a tree of Variants into tagged bytes and back. The encode functions run a Writer and
 * decode_variant runs a Reader; both recurse into containers and pass the depth down to enforce
 * MARSHALL_MAX_DEPTH. Their value methods mirror each other, so a change to a tag, a payload or
 * the order of fields has to be made in both. Writer lets the output run ahead of what is written
 * and trims it when destroyed, while Reader checks sizes against the bytes left before using them.
 */
#include "engine/core/marshalls.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/print.h"

// Layout: one tag byte per value, then its payload. Numbers are 8-byte little-endian
// (two's complement ints, IEEE doubles); texts, node paths and byte blobs are a 4-byte length
// and the bytes; arrays a 4-byte count and the elements; dictionaries a 4-byte count and
// key, value pairs in order.

namespace {

// These numbers are part of the stored data, so renumbering one makes existing bytes decode as
// another type. A new type needs an unused number and a case in both value methods.
enum Tag : uint8_t {
    TAG_NIL = 0,
    TAG_FALSE = 1,
    TAG_TRUE = 2,
    TAG_INT = 3,
    TAG_FLOAT = 4,
    TAG_STRING = 5,
    TAG_VECTOR2 = 6,
    TAG_VECTOR2I = 7,
    TAG_RECT2 = 8,
    TAG_COLOR = 9,
    TAG_NODE_PATH = 10,
    TAG_ARRAY = 11,
    TAG_DICTIONARY = 12,
    TAG_BYTES = 13,
    TAG_VECTOR3 = 14,
};

template <typename T>
inline T to_le(T v) {
    // Reversing the bytes is its own inverse, so the same function serves writing and reading. On
    // a big-endian machine the uint32_t 258, held as 00 00 01 02, becomes 02 01 00 00.
    if constexpr (std::endian::native == std::endian::little) {
        return v;
    } else {
        T r;
        auto* s = reinterpret_cast<const uint8_t*>(&v);
        auto* d = reinterpret_cast<uint8_t*>(&r);
        for (size_t i = 0; i < sizeof(T); ++i) d[i] = s[sizeof(T) - 1 - i];
        return r;
    }
}

// While a Writer lives, the size of out_ includes room not yet written, so out_ must not be read
// or resized from elsewhere until the destructor has cut it back to cur_. Bytes present before
// construction are kept.
class Writer {
public:
    explicit Writer(Bytes& out) : out_(out), start_(out.size()) { seek(out.size()); }
    ~Writer() { out_.resize(size_t(cur_ - out_.data())); }

    bool too_deep = false;

    // Writes exactly one value on every path, even for types it cannot encode. Container counts
    // are written before their elements, so skipping a value would make the reader take later
    // bytes for the missing one.
    void value(const Variant& v, int depth) {
        switch (v.get_type()) {
            case Variant::NIL:
            case Variant::OBJECT:
            case Variant::CALLABLE:
            case Variant::TYPE_MAX:
                tag(TAG_NIL);
                return;
            case Variant::BOOL:
                // The tag alone carries the truth value; no payload follows.
                tag(v.to_bool() ? TAG_TRUE : TAG_FALSE);
                return;
            case Variant::INT:
                numbers(TAG_INT, v.to_int());
                return;
            case Variant::FLOAT:
                numbers(TAG_FLOAT, v.to_float());
                return;
            case Variant::STRING:
                text(v.as_string());
                return;
            case Variant::NODE_PATH: {
                const String& path = v.node_path_ptr()->str();
                blob(TAG_NODE_PATH, path.data(), path.size());
                return;
            }
            case Variant::BYTES:
                blob(TAG_BYTES, v.as_bytes().data(), v.as_bytes().size());
                return;
            case Variant::VECTOR2: {
                Vector2 a = v.as_vector2();
                numbers(TAG_VECTOR2, a.x, a.y);
                return;
            }
            case Variant::VECTOR2I: {
                Vector2i a = v.as_vector2i();
                numbers(TAG_VECTOR2I, a.x, a.y);
                return;
            }
            case Variant::VECTOR3: {
                Vector3 a = v.as_vector3();
                numbers(TAG_VECTOR3, a.x, a.y, a.z);
                return;
            }
            case Variant::RECT2: {
                Rect2 r = v.as_rect2();
                numbers(TAG_RECT2, r.position.x, r.position.y, r.size.x, r.size.y);
                return;
            }
            case Variant::COLOR: {
                Color c = v.as_color();
                numbers(TAG_COLOR, c.r, c.g, c.b, c.a);
                return;
            }
            case Variant::ARRAY: {
                // The root has depth 0, so a container at depth 255 is still written and one at
                // 256 becomes nil. Plain values at depth 256 are unaffected.
                if (depth >= MARSHALL_MAX_DEPTH) return deep();
                const Array& a = *v.array_ptr();
                header(TAG_ARRAY, a.size());
                for (const Variant& e : a) value(e, depth + 1);
                return;
            }
            case Variant::DICTIONARY: {
                if (depth >= MARSHALL_MAX_DEPTH) return deep();
                const Dictionary& d = *v.dict_ptr();
                header(TAG_DICTIONARY, d.size());
                for (const auto& [k, e] : d) {
                    // Keys are nearly always texts and values often texts or numbers: those are
                    // written here, without a call.
                    if (k.is_string())
                        text(k.as_string());
                    else
                        value(k, depth + 1);
                    // scalar has already written the entry when it returns true; calling value as
                    // well would write it twice and break the key, value pairing.
                    if (!scalar(e)) value(e, depth + 1);
                }
                return;
            }
        }
        // Reached only if the type matches no case above; nil keeps the one-value rule.
        tag(TAG_NIL);
    }

private:
    Bytes& out_;
    // Size of the buffer when this writer began, the base from which grow measures its doubling.
    size_t start_;
    // The next byte to write and the end of the bytes made available so far.
    uint8_t* cur_ = nullptr;
    uint8_t* end_ = nullptr;

    // Both pointers go stale when a resize moves the storage, so they are rebuilt from an offset
    // here.
    void seek(size_t pos) {
        cur_ = out_.data() + pos;
        end_ = out_.data() + out_.size();
    }

    // Hands out the next n bytes and counts them as written, so the caller must fill them all. The
    // pointer holds only until the next reserve, which may move the buffer.
    uint8_t* reserve(size_t n) {
        if (size_t(end_ - cur_) < n) grow(n);
        uint8_t* p = cur_;
        cur_ += n;
        return p;
    }

    // Makes room for n more bytes. Doubles what this writer has added, not the whole buffer:
    // appending many frames to one buffer then zero-fills each frame's bytes only a bounded
    // number of times.
    [[gnu::noinline]] void grow(size_t n) {
        const size_t pos = size_t(cur_ - out_.data());
        // With 100 bytes already in the buffer, a first request for 1 byte resizes it to 100 + 1 +
        // 512 = 613. The first operand guarantees that the request fits even when doubling would
        // not be enough.
        out_.resize(std::max(pos + n + 512, start_ + (out_.size() - start_) * 2));
        seek(pos);
    }

    template <typename T>
    static void put(uint8_t* p, T v) {
        // Payloads start right after a tag byte and so are usually unaligned; memcpy copes with
        // that where a store through a cast pointer would not.
        v = to_le(v);
        std::memcpy(p, &v, sizeof v);
    }

    void tag(uint8_t t) { *reserve(1) = t; }

    // A tag and its fixed-size payload of 8-byte numbers.
    template <typename... T>
    void numbers(uint8_t t, T... v) {
        // The reader takes 8 bytes per number, so a float or int passed here by mistake must fail
        // to compile. The int 5 takes 9 bytes: 03 05 and seven zeros.
        static_assert(((sizeof(T) == 8) && ...));
        uint8_t* p = reserve(1 + 8 * sizeof...(T));
        *p++ = t;
        ((put(p, v), p += 8), ...);
    }

    void header(uint8_t t, size_t count) {
        uint8_t* p = reserve(5);
        *p = t;
        put(p + 1, uint32_t(count));
    }

    void text(const String& s) { blob(TAG_STRING, s.data(), s.size()); }

    // Writes a text or a number and gives true; false for any other type.
    bool scalar(const Variant& v) {
        switch (v.get_type()) {
            case Variant::STRING:
                text(v.as_string());
                return true;
            case Variant::INT:
                numbers(TAG_INT, v.to_int());
                return true;
            case Variant::FLOAT:
                numbers(TAG_FLOAT, v.to_float());
                return true;
            default:
                return false;
        }
    }

    void blob(uint8_t t, const void* data, size_t n) {
        // One request covers tag, length and bytes, so p stays valid throughout. The text "hi"
        // becomes 05 02 00 00 00 68 69.
        uint8_t* p = reserve(5 + n);
        *p = t;
        put(p + 1, uint32_t(n));
        copy(p + 5, static_cast<const uint8_t*>(data), n);
    }

    // memcpy, with the short texts of records copied by two overlapping moves instead of a call.
    static void copy(uint8_t* to, const uint8_t* from, size_t n) {
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            copy_ends<uint64_t>(to, from, n);
        } else if (n >= 4) {
            copy_ends<uint32_t>(to, from, n);
        } else {
            // At most three bytes get here; an empty text copies nothing.
            for (size_t i = 0; i < n; ++i) to[i] = from[i];
        }
    }
    // The first and the last word of n bytes, sizeof(Word) <= n <= 2 * sizeof(Word): together
    // they cover all n.
    template <typename Word>
    static void copy_ends(uint8_t* to, const uint8_t* from, size_t n) {
        // For n = 11 and 8-byte words, head covers bytes 0 to 7 and tail bytes 3 to 10. Bytes 3 to
        // 7 are stored twice with the same values.
        Word head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
    }

    // Puts nil in place of the container and lets encoding go on with its siblings. The flag is
    // never cleared, so one such spot anywhere marks the whole run.
    void deep() {
        too_deep = true;
        tag(TAG_NIL);
    }
};

// Dictionary insertion through reserve/emplace where Dictionary offers them (one hash and one
// key copy per entry), else through set.
template <typename D>
inline void dict_reserve(D& d, size_t n) {
    // The test has to depend on the template parameter D: in a plain function a missing member
    // would be a compile error instead of a false condition.
    if constexpr (requires { d.reserve(n); }) d.reserve(n);
}

template <typename D>
inline void dict_insert(D& d, Variant& key, Variant& value) {
    // Either branch may leave key and value moved from, so callers must assign them again before
    // reading them.
    if constexpr (requires { d.emplace(std::move(key), std::move(value)); })
        d.emplace(std::move(key), std::move(value));
    else
        d.set(key, std::move(value));
}

// Walks forward over bytes it does not own, which must outlive it. After a failure the position is
// somewhere inside the bad value and is no use for resuming.
class Reader {
public:
    Reader(const uint8_t* data, size_t len) : p_(data), end_(data + len) {}

    size_t remaining() const { return size_t(end_ - p_); }
    const uint8_t* position() const { return p_; }

    // Assigns out only once a value is complete, so false leaves it as it was; a half-read
    // container is a local that is dropped.
    bool value(Variant& out, int depth) {
        uint8_t t;
        if (!get(t)) return false;
        switch (t) {
            case TAG_NIL:
                out = Variant();
                return true;
            case TAG_FALSE:
                out = false;
                return true;
            case TAG_TRUE:
                out = true;
                return true;
            case TAG_INT: {
                int64_t v;
                if (!get(v)) return false;
                out = v;
                return true;
            }
            case TAG_FLOAT: {
                double v;
                if (!get(v)) return false;
                out = v;
                return true;
            }
            case TAG_STRING:
            case TAG_NODE_PATH:
            case TAG_BYTES: {
                uint32_t n;
                // The length is compared with what is left after the length field itself.
                // Comparing counts, not computing p_ + n first, avoids forming a pointer past the
                // buffer.
                if (!get(n) || n > MARSHALL_MAX_LENGTH || n > remaining()) return false;
                const char* s = reinterpret_cast<const char*>(p_);
                p_ += n;
                if (t == TAG_STRING)
                    out = String(s, n);
                else if (t == TAG_NODE_PATH)
                    out = NodePath(String(s, n));
                else
                    out = Bytes(reinterpret_cast<const uint8_t*>(s), reinterpret_cast<const uint8_t*>(s) + n);
                return true;
            }
            case TAG_VECTOR2: {
                double x, y;
                if (!get(x) || !get(y)) return false;
                out = Vector2(x, y);
                return true;
            }
            case TAG_VECTOR2I: {
                int64_t x, y;
                if (!get(x) || !get(y)) return false;
                out = Vector2i(x, y);
                return true;
            }
            case TAG_VECTOR3: {
                double x, y, z;
                if (!get(x) || !get(y) || !get(z)) return false;
                out = Vector3(x, y, z);
                return true;
            }
            case TAG_RECT2: {
                double x, y, w, h;
                if (!get(x) || !get(y) || !get(w) || !get(h)) return false;
                out = Rect2(x, y, w, h);
                return true;
            }
            case TAG_COLOR: {
                double r, g, b, a;
                if (!get(r) || !get(g) || !get(b) || !get(a)) return false;
                out = Color(r, g, b, a);
                return true;
            }
            case TAG_ARRAY: {
                uint32_t n;
                // Every element takes at least one byte, which bounds what a length can claim.
                if (depth >= MARSHALL_MAX_DEPTH || !get(n) || n > MARSHALL_MAX_LENGTH || n > remaining()) return false;
                Array a;
                std::vector<Variant>& raw = a.raw();
                // Grow as elements arrive: nested frames that all claim huge counts must not
                // reserve memory they never fill.
                raw.reserve(std::min<uint32_t>(n, 1024));
                // Each element is decoded straight into its new slot. The recursive call fills
                // other arrays, never this one, so the reference stays valid until the call
                // returns.
                for (uint32_t i = 0; i < n; ++i)
                    if (!value(raw.emplace_back(), depth + 1)) return false;
                out = std::move(a);
                return true;
            }
            case TAG_DICTIONARY: {
                uint32_t n;
                // An entry needs at least two bytes, a key tag and a value tag, so with 10 bytes
                // left a count of 6 is refused at once.
                if (depth >= MARSHALL_MAX_DEPTH || !get(n) || n > MARSHALL_MAX_LENGTH || n > remaining() / 2)
                    return false;
                Dictionary d;
                dict_reserve(d, std::min<uint32_t>(n, 1024));
                // Shared by all entries: value overwrites both on success, which makes it fine
                // that dict_insert has moved from them.
                Variant key, val;
                for (uint32_t i = 0; i < n; ++i) {
                    if (!value(key, depth + 1) || !value(val, depth + 1)) return false;
                    dict_insert(d, key, val);
                }
                out = std::move(d);
                return true;
            }
            default:
                // The payload size of an unknown tag cannot be known, so it cannot be skipped and
                // the whole decode fails.
                return false;
        }
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;

    template <typename T>
    bool get(T& v) {
        // Nothing is consumed when too few bytes remain.
        if (remaining() < sizeof(T)) return false;
        std::memcpy(&v, p_, sizeof(T));
        v = to_le(v);
        p_ += sizeof(T);
        return true;
    }
};

}  // namespace

bool encode_variant_append(const Variant& v, Bytes& out) {
    // Copied out of the inner block because the Writer dies there, and its destructor must run for
    // out to get its true length.
    bool too_deep;
    {
        Writer w(out);
        w.value(v, 0);
        too_deep = w.too_deep;
    }
    if (too_deep)
        print_error("encode_variant: value nested deeper than " + std::to_string(MARSHALL_MAX_DEPTH) +
                    " levels; the deeper part is written as nil");
    return !too_deep;
}

Bytes encode_variant(const Variant& v) {
    Bytes out;
    out.reserve(256);
    // The result is dropped: a value nested too deep still yields bytes, with only the log line to
    // tell.
    encode_variant_append(v, out);
    return out;
}

bool decode_variant(const uint8_t* data, size_t len, Variant& out, size_t* used) {
    // Cleared first, so every failure reports 0 bytes consumed.
    if (used) *used = 0;
    if (!data && len) return false;
    Reader r(data, len);
    Variant v;
    if (!r.value(v, 0)) return false;
    size_t consumed = size_t(r.position() - data);
    if (!used && consumed != len) return false;
    if (used) *used = consumed;
    // Decoding into a local and moving it last keeps the caller's out unchanged on any failure,
    // including trailing bytes.
    out = std::move(v);
    return true;
}
