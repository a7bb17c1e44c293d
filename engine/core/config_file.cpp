/*
 * Keeps settings as a dictionary of sections, each itself a dictionary of keys, and turns them
 * into text and back. load() passes file text to parse(), which walks it line by line and hands
 * quoted keys and values to a Parser; save() writes the text that to_text() builds with
 * write_value(). Parser and write_value() recurse through nested containers with a depth count
 * that starts at 0. parse() fills a local dictionary and replaces sections_ at the very end, so a
 * failed load leaves the earlier settings in place. load(), parse() and save() also record an
 * errno-style code in last_error_.
 */
#include "engine/core/config_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/file_access.h"

// File syntax:
//   ; comment            (also '#')
//   [section]
//   key=value
// Values: null, true, false, 12, 1.5 (floats always carry a '.', or are inf/-inf/nan),
// "text" with \" \\ \n \t \r \uXXXX escapes, Vector2(x, y), Vector2i(x, y),
// Rect2(x, y, w, h), Color(r, g, b, a), NodePath("path"), Bytes(1, 2, 3),
// [value, ...] and {key: value, ...}. Containers may span lines.

namespace {

// Bounds the recursion of write_value() and Parser, so that nesting does not use up stack without
// limit. At this depth the writer puts null in place of an array or dictionary, while the parser
// reports an error.
constexpr int MAX_DEPTH = 128;

// Appends the shortest digits that read back to the same double, then makes sure a '.' is present.
// Without it 3.0 would be written as 3, and Parser::number() would return an integer.
void write_float(String& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "inf" : "-inf";
        return;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    String s(buf, res.ptr);
    if (s.find('.') == String::npos) {
        // The '.' has to go before an exponent: 1e+20 becomes 1.0e+20, while 3 simply becomes 3.0.
        size_t e = s.find('e');
        if (e == String::npos)
            s += ".0";
        else
            s.insert(e, ".0");
    }
    out += s;
}

// Line breaks must be escaped because Parser::string() treats a raw one as unterminated text.
// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable in the file.
void write_string(String& out, const String& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

// depth is the number of containers around v, so callers outside the recursion pass 0.
void write_value(String& out, const Variant& v, int depth) {
    switch (v.get_type()) {
        case Variant::BOOL:
            out += v.to_bool() ? "true" : "false";
            return;
        case Variant::INT:
            out += std::to_string(v.to_int());
            return;
        case Variant::FLOAT:
            write_float(out, v.to_float());
            return;
        case Variant::STRING:
            write_string(out, v.as_string());
            return;
        case Variant::VECTOR2: {
            Vector2 p = v.as_vector2();
            out += "Vector2(";
            write_float(out, p.x);
            out += ", ";
            write_float(out, p.y);
            out += ")";
            return;
        }
        case Variant::VECTOR2I: {
            Vector2i p = v.as_vector2i();
            out += "Vector2i(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
            return;
        }
        case Variant::RECT2: {
            Rect2 r = v.as_rect2();
            out += "Rect2(";
            double parts[4] = {r.position.x, r.position.y, r.size.x, r.size.y};
            for (int i = 0; i < 4; ++i) {
                if (i) out += ", ";
                write_float(out, parts[i]);
            }
            out += ")";
            return;
        }
        case Variant::COLOR: {
            Color c = v.as_color();
            out += "Color(";
            double parts[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) {
                if (i) out += ", ";
                write_float(out, parts[i]);
            }
            out += ")";
            return;
        }
        case Variant::NODE_PATH:
            out += "NodePath(";
            write_string(out, v.as_node_path().str());
            out += ")";
            return;
        case Variant::BYTES: {
            out += "Bytes(";
            bool first = true;
            for (uint8_t b : v.as_bytes()) {
                if (!first) out += ", ";
                first = false;
                out += std::to_string(int(b));
            }
            out += ")";
            return;
        }
        case Variant::ARRAY: {
            // Leaves the switch rather than the function, so a container that is too deep ends up
            // as the null written at the bottom.
            if (depth >= MAX_DEPTH) break;
            out += "[";
            bool first = true;
            for (const Variant& e : v.as_array()) {
                if (!first) out += ", ";
                first = false;
                write_value(out, e, depth + 1);
            }
            out += "]";
            return;
        }
        case Variant::DICTIONARY: {
            if (depth >= MAX_DEPTH) break;
            out += "{";
            bool first = true;
            for (const auto& [k, e] : v.as_dict()) {
                if (!first) out += ", ";
                first = false;
                // Keys go through write_value() too, so an integer key is written as 1 and a text
                // key as "1", and each reads back with its own type.
                write_value(out, k, depth + 1);
                out += ": ";
                write_value(out, e, depth + 1);
            }
            out += "}";
            return;
        }
        default:
            break;  // nil, objects and callables
    }
    out += "null";
}

// Recursive-descent reader over a text it does not own: s_ is a reference, so the text must
// outlive the Parser. The reading methods return false on failure, with error and error_line set
// through fail(); on success i_ is just past what they consumed. The starting position and line
// let parse() begin in the middle of a file and still get line numbers that count from its top.
class Parser {
public:
    Parser(const String& text, size_t pos = 0, int line = 1) : s_(text), i_(pos), line_(line) {}

    String error;
    int error_line = 0;

    size_t pos() const { return i_; }
    int line() const { return line_; }
    bool at_end() const { return i_ >= s_.size(); }
    char peek() const { return at_end() ? '\0' : s_[i_]; }

    // Keeps the first message and its line; later calls do not overwrite them. The constant false
    // lets callers write return fail(...).
    bool fail(const String& msg) {
        if (error.empty()) {
            error = msg;
            error_line = line_;
        }
        return false;
    }

    // Must not be called at the end of the text. Code that may be standing on a line break has to
    // use this instead of ++i_, or line_ falls behind.
    void advance() {
        if (s_[i_] == '\n') ++line_;
        ++i_;
    }

    // Skips spaces and, inside containers, line breaks and comments.
    void skip_space(bool newlines) {
        while (!at_end()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (newlines && c == '\n') {
                advance();
            } else if (newlines && (c == ';' || c == '#')) {
                while (!at_end() && s_[i_] != '\n') ++i_;
            } else {
                break;
            }
        }
    }

    // Picks a reader from the first character. At depth 0 a line break ends the search, so an
    // empty key= reports a missing value rather than taking the next line as its value.
    bool value(Variant& out, int depth) {
        skip_space(depth > 0);
        if (at_end() || peek() == '\n') return fail("missing value");
        char c = peek();
        if (c == '"') {
            String str;
            if (!string(str)) return false;
            out = std::move(str);
            return true;
        }
        if (c == '[') return array(out, depth);
        if (c == '{') return dict(out, depth);
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return number(out);
        String word = identifier();
        if (word.empty()) return fail(String("unexpected character '") + c + "'");
        // Assignment binds tighter than the comma, so these lines store the value and return true.
        // The whole word is compared, so nullable does not match null and goes on to
        // constructor(), which rejects it.
        if (word == "null") return out = Variant(), true;
        if (word == "true") return out = true, true;
        if (word == "false") return out = false, true;
        if (word == "inf") return out = HUGE_VAL, true;
        if (word == "nan") return out = std::nan(""), true;
        return constructor(word, out, depth);
    }

private:
    const String& s_;
    size_t i_;
    int line_;

    // The cast keeps bytes from 0x80 up non-negative, as std::isalnum requires. The result is
    // empty if the current character cannot be part of a name.
    String identifier() {
        size_t start = i_;
        while (!at_end() && (std::isalnum(uint8_t(s_[i_])) || s_[i_] == '_')) ++i_;
        return s_.substr(start, i_ - start);
    }

    bool expect(char c, int depth) {
        skip_space(depth > 0);
        if (peek() != c) return fail(String("expected '") + c + "'");
        advance();
        return true;
    }

    bool string(String& out) {
        advance();  // opening quote
        while (true) {
            if (at_end()) return fail("unterminated text");
            char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c == '\n') return fail("unterminated text");
            if (c != '\\') {
                out += c;
                ++i_;
                continue;
            }
            ++i_;
            if (at_end()) return fail("unterminated text");
            char e = s_[i_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    // This check comes before from_chars, which would otherwise read past the end
                    // of the text.
                    if (i_ + 4 > s_.size()) return fail("bad \\u escape");
                    unsigned cp = 0;
                    auto res = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, cp, 16);
                    if (res.ptr != s_.data() + i_ + 4) return fail("bad \\u escape");
                    i_ += 4;
                    if (cp < 0x80) {
                        out += char(cp);
                    } else if (cp < 0x800) {
                        out += char(0xC0 | (cp >> 6));
                        out += char(0x80 | (cp & 0x3F));
                    } else {
                        out += char(0xE0 | (cp >> 12));
                        out += char(0x80 | ((cp >> 6) & 0x3F));
                        out += char(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default:
                    return fail(String("bad escape '\\") + e + "'");
            }
        }
    }

    bool number(Variant& out) {
        size_t start = i_;
        if (peek() == '-' || peek() == '+') ++i_;
        // Signed infinities arrive here because value() sends a leading sign to number(); a bare
        // inf is handled there as a word. compare() allows i_ to equal the text size, so a lone
        // sign at the end does not throw.
        if (s_.compare(i_, 3, "inf") == 0) {
            i_ += 3;
            out = s_[start] == '-' ? -HUGE_VAL : HUGE_VAL;
            return true;
        }
        bool is_float = false;
        // Gathers the run of number characters first and lets from_chars judge it. 1.2.3 is taken
        // whole, from_chars stops at the second '.', and the mismatch with e makes it a bad
        // number. After the leading sign, another is taken only right behind an exponent letter.
        while (!at_end()) {
            char c = s_[i_];
            if (c >= '0' && c <= '9') {
                ++i_;
            } else if (c == '.' || c == 'e' || c == 'E') {
                is_float = true;
                ++i_;
                if ((c == 'e' || c == 'E') && (peek() == '-' || peek() == '+')) ++i_;
            } else {
                break;
            }
        }
        // from_chars accepts a leading '-' but not a '+', so the '+' is stepped over.
        const char* b = s_.data() + start + (s_[start] == '+' ? 1 : 0);
        const char* e = s_.data() + i_;
        if (is_float) {
            double d = 0;
            auto res = std::from_chars(b, e, d);
            if (res.ec != std::errc() || res.ptr != e) return fail("bad number");
            out = d;
        } else {
            int64_t n = 0;
            auto res = std::from_chars(b, e, n);
            // Integers outside the int64_t range fail as well: 9223372036854775808 is one too
            // large and is not turned into a float.
            if (res.ec != std::errc() || res.ptr != e) return fail("bad number");
            out = n;
        }
        return true;
    }

    // From the opening bracket to `close`: items split by commas, a trailing comma allowed;
    // `item` reads one.
    template <typename F>
    bool items(char close, int depth, F item) {
        advance();
        skip_space(true);
        if (peek() == close) {
            advance();
            return true;
        }
        while (true) {
            if (!item()) return false;
            skip_space(true);
            if (peek() != ',') break;
            advance();
            skip_space(true);
            if (peek() == close) break;  // trailing comma
        }
        return expect(close, depth + 1);
    }

    // out is assigned only after the closing bracket has been read, so a failed parse leaves it as
    // it was. dict() works the same way.
    bool array(Variant& out, int depth) {
        if (depth >= MAX_DEPTH) return fail("nesting too deep");
        Array a;
        bool ok = items(']', depth, [&] {
            Variant e;
            if (!value(e, depth + 1)) return false;
            a.push_back(std::move(e));
            return true;
        });
        if (!ok) return false;
        out = a;
        return true;
    }

    bool dict(Variant& out, int depth) {
        if (depth >= MAX_DEPTH) return fail("nesting too deep");
        Dictionary d;
        bool ok = items('}', depth, [&] {
            Variant k, v;
            if (!value(k, depth + 1) || !expect(':', depth + 1) || !value(v, depth + 1)) return false;
            d.set(k, std::move(v));
            return true;
        });
        if (!ok) return false;
        out = d;
        return true;
    }

    // Name(args...) for the value types with a constructor form.
    bool constructor(const String& name, Variant& out, int depth) {
        if (depth >= MAX_DEPTH) return fail("nesting too deep");
        // The exact number of arguments. SIZE_MAX stands for any number, so Bytes() gives an empty
        // byte array.
        size_t want;
        if (name == "Vector2" || name == "Vector2i")
            want = 2;
        else if (name == "Rect2" || name == "Color")
            want = 4;
        else if (name == "NodePath")
            want = 1;
        else if (name == "Bytes")
            want = SIZE_MAX;
        else
            return fail("unknown value '" + name + "'");
        if (!expect('(', depth + 1)) return false;
        std::vector<Variant> args;
        skip_space(true);
        if (peek() != ')') {
            while (true) {
                Variant a;
                if (!value(a, depth + 1)) return false;
                args.push_back(std::move(a));
                skip_space(true);
                if (peek() != ',') break;
                // No check for ')' follows the comma, unlike in items(), so Vector2(1, 2,) is an
                // error while [1, 2,] is accepted.
                advance();
            }
        }
        if (!expect(')', depth + 1)) return false;
        if (want != SIZE_MAX && args.size() != want) return fail(name + " takes " + std::to_string(want) + " values");
        if (name == "NodePath") {
            if (!args[0].is_string()) return fail("NodePath takes a text");
            out = NodePath(args[0].as_string());
            return true;
        }
        for (const Variant& a : args)
            if (!a.is_num()) return fail(name + " takes numbers");
        if (name == "Vector2") {
            out = Vector2(args[0].to_float(), args[1].to_float());
        } else if (name == "Vector2i") {
            // Bounds floats before to_int() is called on them; 9.2e18 lies just under 2^63, about
            // 9.22e18. The comparison is negated so that NaN, for which it is false, is rejected
            // along with the infinities.
            for (const Variant& a : args)
                if (a.get_type() == Variant::FLOAT && !(std::fabs(a.to_float()) < 9.2e18))
                    return fail("Vector2i takes numbers a whole number can hold");
            out = Vector2i(args[0].to_int(), args[1].to_int());
        } else if (name == "Rect2") {
            out = Rect2(args[0].to_float(), args[1].to_float(), args[2].to_float(), args[3].to_float());
        } else if (name == "Color") {
            out = Color(args[0].to_float(), args[1].to_float(), args[2].to_float(), args[3].to_float());
        } else {
            Bytes b;
            for (const Variant& a : args) {
                if (a.get_type() != Variant::INT || a.to_int() < 0 || a.to_int() > 255)
                    return fail("Bytes takes whole numbers 0 to 255");
                b.push_back(uint8_t(a.to_int()));
            }
            out = std::move(b);
        }
        return true;
    }
};

// Keys made of letters, digits and a few marks are written bare; any other key is quoted.
bool bare_key(const String& k) {
    // An empty key has to be quoted: parse() rejects =1 but accepts ""=1.
    if (k.empty()) return false;
    // Spaces, '=', '[', quotes and comment marks are left out of the list because parse() gives
    // them a meaning of their own, so a bare key holding one could be cut short or taken for
    // another kind of line.
    for (unsigned char c : k)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/' || c == ':' || c >= 0x80)) return false;
    return true;
}

// '\r' counts as blank so that CRLF line ends do not become part of a key or hide the ']' of a
// header.
String trim(const String& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == String::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

void ConfigFile::set_value(const String& section, const String& key, const Variant& value) {
    Variant* sec = sections_.getptr(section);
    if (!sec) {
        sections_.set(section, Dictionary());
        // Fetched again after the insert, so that sec points at the stored section and the set()
        // below changes it in place.
        sec = sections_.getptr(section);
    }
    sec->as_dict().set(key, value);
}

Variant ConfigFile::get_value(const String& section, const String& key, const Variant& def) const {
    const Variant* sec = sections_.getptr(section);
    if (!sec) return def;
    return sec->as_dict().get(key, def);
}

bool ConfigFile::has_section(const String& section) const { return sections_.has(section); }

bool ConfigFile::has_section_key(const String& section, const String& key) const {
    const Variant* sec = sections_.getptr(section);
    return sec && sec->as_dict().has(key);
}

void ConfigFile::erase_section(const String& section) { sections_.erase(section); }

// A section that loses its last key stays in sections_, so has_section() still finds it and
// to_text() still writes its header.
void ConfigFile::erase_section_key(const String& section, const String& key) {
    Variant* sec = sections_.getptr(section);
    if (sec) sec->as_dict().erase(key);
}

std::vector<String> ConfigFile::get_sections() const {
    std::vector<String> out;
    for (const auto& [k, v] : sections_) out.push_back(k.as_string());
    return out;
}

std::vector<String> ConfigFile::get_section_keys(const String& section) const {
    std::vector<String> out;
    const Variant* sec = sections_.getptr(section);
    if (!sec) return out;
    for (const auto& [k, v] : sec->as_dict()) out.push_back(k.as_string());
    return out;
}

void ConfigFile::clear() { sections_.clear(); }

bool ConfigFile::load(const String& path, String* error) {
    String text;
    if (!FileAccess::read_text(path, text, error)) {
        // errno has to be read right after the failed call, before other work changes it; EIO
        // stands in if it is 0. A parse failure needs no such step, since parse() sets last_error_
        // itself.
        last_error_ = errno ? errno : EIO;
        return false;
    }
    if (!parse(text, error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    return true;
}

bool ConfigFile::parse(const String& input, String* error) {
    // A UTF-8 byte-order mark, as some editors write, is not part of the first line.
    const bool bom = input.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const String without_bom = bom ? input.substr(3) : String();
    // Binds straight to input when there is no mark, which avoids a copy. Both strings outlive the
    // Parsers below, which keep a reference to text.
    const String& text = bom ? without_bom : input;
    Dictionary result;
    Dictionary current;
    auto fail = [&](int line, const String& msg) {
        if (error) *error = "line " + std::to_string(line) + ": " + msg;
        last_error_ = EINVAL;
        return false;
    };
    size_t i = 0;
    int line = 1;
    bool in_section = false;
    // Each pass handles one blank or comment line, one header or one key with its value, and i is
    // at the start of a line. eol limits the key only, because a container value may run past it.
    while (i < text.size()) {
        size_t eol = text.find('\n', i);
        if (eol == String::npos) eol = text.size();
        String l = trim(text.substr(i, eol - i));
        if (l.empty() || l[0] == ';' || l[0] == '#') {
            i = eol + 1;
            ++line;
            continue;
        }
        if (l[0] == '[') {
            // l is trimmed, so ']' must be its last character, and [video] ; note is an error. []
            // gives an empty name, which is how to_text() writes the section for keys that came
            // before any header.
            if (l.back() != ']') return fail(line, "section header without ']'");
            String name = trim(l.substr(1, l.size() - 2));
            if (const Variant* existing = result.getptr(name)) {
                // A repeated header continues the earlier section. current and the entry in result
                // have to share storage, because keys are added through current alone and are not
                // copied back.
                current = existing->as_dict();
            } else {
                current = Dictionary();
                result.set(name, current);
            }
            in_section = true;
            i = eol + 1;
            ++line;
            continue;
        }
        String key;
        size_t eq;
        size_t key_start = text.find_first_not_of(" \t", i);
        if (text[key_start] == '"') {
            // A quoted key may itself contain '=', so the search for the separator starts after
            // its closing quote.
            Parser kp(text, key_start, line);
            Variant k;
            if (!kp.value(k, 0)) return fail(kp.error_line, kp.error);
            key = k.as_string();
            eq = text.find_first_not_of(" \t", kp.pos());
            if (eq == String::npos || eq >= eol || text[eq] != '=') return fail(line, "expected key=value");
        } else {
            eq = text.find('=', i);
            // The search may run on into later lines, and an '=' found there does not belong to
            // this key.
            if (eq == String::npos || eq > eol) return fail(line, "expected key=value");
            key = trim(text.substr(i, eq - i));
            if (key.empty()) return fail(line, "empty key");
        }
        if (!in_section) {
            // Keys before any section header belong to the unnamed section.
            current = Dictionary();
            result.set("", current);
            in_section = true;
        }
        Parser p(text, eq + 1, line);
        Variant v;
        if (!p.value(v, 0)) return fail(p.error_line, p.error);
        // Only a comment may follow the value on its line.
        p.skip_space(false);
        if (!p.at_end() && p.peek() != '\n' && p.peek() != ';' && p.peek() != '#')
            return fail(p.line(), "unexpected text after the value");
        current.set(key, std::move(v));
        line = p.line();
        size_t next = text.find('\n', p.pos());
        if (next == String::npos) break;
        i = next + 1;
        ++line;
    }
    sections_ = result;
    last_error_ = 0;
    if (error) error->clear();
    return true;
}

// Sections and keys come out in the dictionaries' iteration order, with a blank line between
// sections. Each section gets its header even if it has no keys.
String ConfigFile::to_text() const {
    String out;
    bool first = true;
    for (const auto& [name, sec] : sections_) {
        if (!first) out += "\n";
        first = false;
        out += "[" + name.as_string() + "]\n";
        for (const auto& [k, v] : sec.as_dict()) {
            if (bare_key(k.as_string()))
                out += k.as_string();
            else
                write_string(out, k.as_string());
            out += "=";
            write_value(out, v, 0);
            out += "\n";
        }
    }
    return out;
}

bool ConfigFile::save(const String& path, String* error) const {
    if (!FileAccess::replace_atomically(path, to_text(), error)) {
        last_error_ = errno ? errno : EIO;
        return false;
    }
    // Clears the code of an earlier failure, so last_error_ reflects the latest load, parse or
    // save.
    last_error_ = 0;
    return true;
}

String ConfigFile::value_to_text(const Variant& v) {
    String out;
    write_value(out, v, 0);
    return out;
}

// Reads a single value that only spaces, line breaks and comments may follow. A line break before
// it is not skipped, since value() runs at depth 0, so such a text gives a missing value. On
// failure out is left untouched, and the message carries no line number, unlike those from
// parse().
bool ConfigFile::parse_value(const String& text, Variant& out, String* error) {
    Parser p(text);
    Variant v;
    if (!p.value(v, 0)) {
        if (error) *error = p.error;
        return false;
    }
    p.skip_space(true);
    if (!p.at_end()) {
        if (error) *error = "unexpected text after the value";
        return false;
    }
    out = std::move(v);
    return true;
}
