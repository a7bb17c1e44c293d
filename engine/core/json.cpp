/*
 * Converts between JSON text and Variant. Parsing runs the library's event parser into VariantSax,
 * which keeps the open containers on a stack and hands a finished one to its parent; an event that
 * returns false stops the parser. Writing walks the value recursively in Writer, which appends to
 * one string. Both directions share the same nesting limit, and the UTF-8 check behind
 * is_valid_utf8 also decides what the writer replaces in strings.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/print.h"

namespace {

// Both ways agree on the count: the parser refuses to open the 513th level, and the writer,
// counting from 0, writes null for a container at depth 512. The limit also bounds the writer's
// recursion.
constexpr int MAX_DEPTH = 512;

// Builds Variants straight from the parser's events, so whole numbers stay INT and
// objects keep the order of their keys.
class VariantSax : public nlohmann::json_sax<nlohmann::json> {
public:
    Variant result;
    String error;
    size_t error_position = 0;
    bool too_deep = false;

    bool null() override { return put(Variant()); }
    bool boolean(bool v) override { return put(Variant(v)); }
    bool number_integer(number_integer_t v) override { return put(Variant(int64_t(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        // 9223372036854775807 still fits INT; larger values become FLOAT, rounded to a double's
        // precision, where a cast would turn them negative.
        if (v <= uint64_t(INT64_MAX)) return put(Variant(int64_t(v)));
        return put(Variant(double(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return put(Variant(double(v))); }
    bool string(string_t& v) override { return put(Variant(std::move(v))); }
    bool binary(binary_t&) override { return put(Variant()); }
    bool start_object(std::size_t) override { return open(Variant(Dictionary())); }
    bool key(string_t& k) override {
        // The key waits here until the value's event: put uses it, open stores it away.
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Variant(Array())); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error_position = position;
        error = clean_message(ex.what());
        return false;
    }

private:
    struct Frame {
        Variant container;
        String key;  // the pending key of the enclosing object
    };
    std::vector<Frame> stack_;
    String key_;

    bool put(Variant v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Variant& top = stack_.back().container;
        if (top.is_array())
            top.as_array().raw().push_back(std::move(v));
        else
            top.as_dict().set(Variant(std::move(key_)), std::move(v));
        return true;
    }

    bool open(Variant container) {
        // Returns false without a parse_error event, so error_position stays 0 and JSON::parse
        // finds the line with line_of_too_deep.
        if (int(stack_.size()) >= MAX_DEPTH) {
            error = "nesting deeper than " + std::to_string(MAX_DEPTH) + " levels";
            too_deep = true;
            return false;
        }
        // The keys of the new container will overwrite key_, so the one it belongs under rests in
        // its frame until close. At the top level that key is empty and put does not use it.
        stack_.push_back({std::move(container), std::move(key_)});
        return true;
    }

    bool close() {
        Frame f = std::move(stack_.back());
        // Popped before put, so that the container lands in its parent, or in result when none is
        // open, and not in itself.
        stack_.pop_back();
        key_ = std::move(f.key);
        return put(std::move(f.container));
    }

    static String clean_message(String s) {
        if (!s.empty() && s[0] == '[') {
            size_t end = s.find("] ");
            if (end != String::npos) s.erase(0, end + 2);
        }
        if (s.rfind("parse error", 0) == 0) {
            size_t colon = s.find(": ");
            if (colon != String::npos) s.erase(0, colon + 2);
        }
        return s;
    }
};

// Line of the opening bracket that goes past MAX_DEPTH.
int line_of_too_deep(const String& text) {
    // Runs after the parser stopped, so the text up to the bracket is well formed and counting
    // suffices. Brackets inside strings do not count, and a backslash skips the next character so
    // that an escaped quote does not end the string.
    int depth = 0, line = 1;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return line;
}

int line_of(const String& text, size_t position) {
    size_t upto = std::min(position > 0 ? position - 1 : 0, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(upto), '\n'));
}

// --- writer ---

void append_utf8(String& out, uint32_t cp) {
    // The lead byte holds the high bits and each further byte six more: 0xFFFD becomes EF BF BD.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is malformed.
size_t utf8_sequence(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t c = b(i);
    size_t n;
    uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else
        return 0;
    // A sequence cut off by the end of the text is malformed; the check also keeps the loop inside
    // s.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past 0x10FFFF are refused though their bytes follow
    // the pattern: C0 80 decodes to 0, which one byte can hold.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Printable ASCII other than the quote and the backslash: written as it is.
bool plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

void write_string(String& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        size_t run = i;
        while (run < s.size() && plain(uint8_t(s[run]))) ++run;
        if (run > i) {
            out.append(s.data() + i, run - i);
            i = run;
            continue;
        }
        unsigned char c = uint8_t(s[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        size_t n = utf8_sequence(s, i);
        if (n == 0) {  // not UTF-8: keep the output readable by a JSON parser
            append_utf8(out, 0xFFFD);
            // One byte is skipped, not a whole sequence: in C3 28 the C3 is replaced and the 28, a
            // '(', is kept.
            ++i;
            continue;
        }
        out.append(s.data() + i, n);
        i += n;
    }
    out += '"';
}

void write_float(String& out, double d) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // to_chars gives the shortest digits that read back as the same double, at most 24 characters.
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, res.ptr);
    // Without a point or exponent the parser would read the number back as INT, so 3 is written as
    // 3.0; 1e+22 stays as it is.
    if (std::none_of(buf, res.ptr, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) out += ".0";
}

// Sorts by key, keeping the order of equal keys. Records are small: insertion sort needs no
// buffer; large dictionaries take the merge sort.
void sort_by_key(std::vector<std::pair<std::string_view, const Variant*>>& items) {
    // Keys mostly differ in their first byte, which decides without a call.
    auto less = [](const auto& a, const auto& b) {
        // Bytes compare unsigned, as string_view does; with a signed char, keys beginning with a
        // non-ASCII letter would sort before the ASCII ones here.
        if (!a.first.empty() && !b.first.empty() && a.first[0] != b.first[0])
            return uint8_t(a.first[0]) < uint8_t(b.first[0]);
        return a.first < b.first;
    };
    if (items.size() > 32) {
        std::stable_sort(items.begin(), items.end(), less);
        return;
    }
    // Swapping on strictly less alone keeps equal keys in order. Equal keys can occur because keys
    // that are not strings are written as text.
    for (size_t i = 1; i < items.size(); ++i)
        for (size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

struct Writer {
    const String& indent;
    bool sort_keys;
    String out;
    bool too_deep = false;

    void newline(int depth) {
        // An empty indent puts the whole text on one line.
        if (indent.empty()) return;
        out += '\n';
        for (int i = 0; i < depth; ++i) out += indent;
    }

    void write(const Variant& v, int depth) {
        switch (v.get_type()) {
            case Variant::NIL:
                out += "null";
                return;
            case Variant::BOOL:
                out += v.to_bool() ? "true" : "false";
                return;
            case Variant::INT: {
                char buf[24];
                auto res = std::to_chars(buf, buf + sizeof buf, v.to_int());
                out.append(buf, res.ptr);
                return;
            }
            case Variant::FLOAT:
                write_float(out, v.to_float());
                return;
            case Variant::STRING:
                write_string(out, v.as_string());
                return;
            case Variant::ARRAY: {
                // Checked before the empty case, since the parser refuses an empty container at
                // this level too.
                if (depth >= MAX_DEPTH) return deep();
                const Array& a = *v.array_ptr();
                if (a.empty()) {
                    out += "[]";
                    return;
                }
                out += '[';
                bool first = true;
                for (const Variant& e : a) {
                    if (!first) out += ',';
                    first = false;
                    newline(depth + 1);
                    write(e, depth + 1);
                }
                newline(depth);
                out += ']';
                return;
            }
            case Variant::DICTIONARY: {
                if (depth >= MAX_DEPTH) return deep();
                const Dictionary& d = *v.dict_ptr();
                if (d.empty()) {
                    out += "{}";
                    return;
                }
                // Keys as texts, pointing into the dictionary; other keys are written as text.
                std::vector<String> texts;
                std::vector<std::pair<std::string_view, const Variant*>> items;
                items.reserve(d.size());
                for (const auto& [k, val] : d) {
                    if (k.is_string()) {
                        items.emplace_back(k.as_string(), &val);
                        continue;
                    }
                    // Short strings keep their characters inside the object, so a growing vector
                    // would move them away from under the views.
                    if (texts.empty()) texts.reserve(d.size());  // never moved once views point into it
                    items.emplace_back(texts.emplace_back(k.to_string()), &val);
                }
                if (sort_keys) sort_by_key(items);
                out += '{';
                bool first = true;
                for (const auto& [k, val] : items) {
                    if (!first) out += ',';
                    first = false;
                    newline(depth + 1);
                    write_string(out, k);
                    if (indent.empty())
                        out += ':';
                    else
                        out += ": ";
                    write(*val, depth + 1);
                }
                newline(depth);
                out += '}';
                return;
            }
            default:
                // Vectors, colours, node paths, objects, ... have no JSON form: write their text.
                write_string(out, v.to_string());
                return;
        }
    }

    void deep() {
        // The null keeps the output valid JSON; the flag lets stringify report once, however many
        // values were cut.
        too_deep = true;
        out += "null";
    }
};

}  // namespace

Variant JSON::parse(const String& text, String* error, int* error_line) {
    VariantSax sax;
    bool ok = false;
    try {
        // The last argument makes the parser refuse anything but whitespace after the value.
        ok = nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        sax.error = e.what();
    }
    if (!ok) {
        if (error) *error = sax.error;
        if (error_line) *error_line = sax.too_deep ? line_of_too_deep(text) : line_of(text, sax.error_position);
        // NIL is also the result of the text null, so error tells the two apart: it is filled on
        // failure and cleared on success.
        return Variant();
    }
    if (error) error->clear();
    if (error_line) *error_line = 0;
    return sax.result;
}

String JSON::stringify(const Variant& v, const String& indent, bool sort_keys) {
    Writer w{indent, sort_keys, {}};
    w.write(v, 0);
    if (w.too_deep)
        print_error("JSON: value nested deeper than " + std::to_string(MAX_DEPTH) + " levels written as null");
    // A member is not moved on return by itself; without the move the text would be copied.
    return std::move(w.out);
}

bool JSON::is_valid_utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8_sequence(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}
