#include "game/simulation/utils/expression_utils.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/expression.h"
#include "engine/core/print.h"

namespace {

// The scanners below read a cell the way a left-to-right pattern search does: try a match at
// each position, take the first, go on after its end.

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_word(char c) { return is_alpha(c) || is_digit(c); }

char at(const String& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// A word begins at i: a word character not preceded by one.
bool word_starts(const String& s, size_t i) { return i < s.size() && is_word(s[i]) && (i == 0 || !is_word(s[i - 1])); }

size_t skip_digits(const String& s, size_t i) {
    while (i < s.size() && is_digit(s[i])) ++i;
    return i;
}

// -?\d+(\.\d*)? at i; npos when there is none. *whole tells whether it has no point.
size_t scan_number(const String& s, size_t i, bool* whole = nullptr) {
    size_t j = i;
    if (at(s, j) == '-') ++j;
    if (!is_digit(at(s, j))) return String::npos;
    j = skip_digits(s, j);
    bool point = at(s, j) == '.';
    if (point) j = skip_digits(s, j + 1);
    if (whole) *whole = !point;
    return j;
}

// A number too large for a real reads as the largest one, with a note: the records the cells
// become are JSON, which holds no infinity.
double to_real(const String& text) {
    const double v = std::strtod(text.c_str(), nullptr);
    if (std::isfinite(v)) return v;
    const double held = std::copysign(std::numeric_limits<double>::max(), v);
    if (const ExpressionUtils::NotationNotes* notes = ExpressionUtils::NotationNotes::current())
        notes->note("number \"" + text + "\" is too large, read as " + Variant(held).to_string());
    return held;
}

// A whole number as an int; a real when it does not fit.
Variant to_whole(const String& text) {
    errno = 0;
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return Variant(to_real(text));
    return Variant(int64_t(v));
}

// A name of the reward notation at i: [A-Za-z_]\w*, with one optional .\w+ when dotted.
size_t scan_name(const String& s, size_t i, bool dotted) {
    if (!is_alpha(at(s, i))) return String::npos;
    size_t j = i + 1;
    while (is_word(at(s, j))) ++j;
    if (dotted && at(s, j) == '.' && is_word(at(s, j + 1))) {
        j += 2;
        while (is_word(at(s, j))) ++j;
    }
    return j;
}

struct Span {
    size_t begin = 0;  // whole match, removed from the plain text
    size_t end = 0;
    size_t text_begin = 0;  // the group's text inside the brackets
    size_t text_end = 0;
    String pick, total;  // the P/T prefix of a pick group
};

String trimmed(const String& s) {
    size_t a = 0, b = s.size();
    while (a < b && is_blank(s[a])) ++a;
    while (b > a && is_blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// What a reader made of one text, for the notes: the spans it read and what each became. Records
// nothing when no NotationNotes is open.
class Coverage {
public:
    explicit Coverage(const String& text) : text_(text), notes_(ExpressionUtils::NotationNotes::current()) {}
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;
    ~Coverage() { finish(); }

    // [begin, end) was read as describe() says.
    template <typename Describe>
    void read(size_t begin, size_t end, Describe describe) {
        if (notes_) spans_.push_back({begin, end, describe()});
    }

private:
    struct Read {
        size_t begin, end;
        String as;
    };

    // One note per piece between commas (a comma inside a read span does not split) that holds
    // a character neither blank nor read.
    void finish() const {
        if (!notes_) return;
        std::vector<bool> covered(text_.size(), false);
        for (const Read& r : spans_)
            for (size_t i = r.begin; i < r.end && i < text_.size(); ++i) covered[i] = true;
        size_t start = 0;
        for (size_t i = 0; i <= text_.size(); ++i) {
            if (i < text_.size() && (text_[i] != ',' || covered[i])) continue;
            note_piece(start, i, covered);
            start = i + 1;
        }
    }

    void note_piece(size_t a, size_t b, const std::vector<bool>& covered) const {
        bool lost = false;
        for (size_t i = a; i < b && !lost; ++i) lost = !covered[i] && !is_blank(text_[i]);
        if (!lost) return;
        String as;
        for (const Read& r : spans_)
            if (r.begin >= a && r.begin < b) as += (as.empty() ? "" : ", ") + r.as;
        const String piece = trimmed(text_.substr(a, b - a));
        notes_->note(as.empty() ? "entry \"" + piece + "\" dropped" : "entry \"" + piece + "\" read as " + as);
    }

    const String& text_;
    const ExpressionUtils::NotationNotes* notes_;
    std::vector<Read> spans_;
};

// \[([^\[]*)\] at i: runs to the last ']' before the next '['.
bool match_brackets(const String& s, size_t i, Span& out) {
    if (at(s, i) != '[') return false;
    size_t next_open = s.find('[', i + 1);
    size_t limit = next_open == String::npos ? s.size() : next_open;
    size_t close = String::npos;
    for (size_t j = i + 1; j < limit; ++j)
        if (s[j] == ']') close = j;
    if (close == String::npos) return false;
    out.text_begin = i + 1;
    out.text_end = close;
    out.end = close + 1;
    return true;
}

// (\d+)/(\d+)\s?\[...\] at i.
bool match_pick_group(const String& s, size_t i, Span& out) {
    if (!is_digit(at(s, i))) return false;
    size_t j = skip_digits(s, i);
    if (at(s, j) != '/' || !is_digit(at(s, j + 1))) return false;
    size_t k = skip_digits(s, j + 1);
    out.pick = s.substr(i, j - i);
    out.total = s.substr(j + 1, k - j - 1);
    if (is_blank(at(s, k)) && at(s, k + 1) == '[') ++k;
    return match_brackets(s, k, out);
}

std::vector<Span> find_groups(const String& s, bool pick) {
    std::vector<Span> groups;
    size_t i = 0;
    while (i < s.size()) {
        Span span;
        span.begin = i;
        if (pick ? match_pick_group(s, i, span) : match_brackets(s, i, span)) {
            groups.push_back(span);
            i = span.end;
        } else if (pick && is_digit(s[i])) {
            // A later start inside the same digit run meets the same tail and fails the same way.
            i = skip_digits(s, i);
        } else {
            ++i;
        }
    }
    return groups;
}

// One entry of a group at i: [digits blank] name \s?:\s? [number] ['condition'].
bool match_group_entry(const String& g, size_t i, const Variant& default_value, const Variant& default_chance,
                       String& name, Dictionary& entry, size_t& end) {
    Variant amount = default_value;
    size_t name_at = i;
    if (is_digit(at(g, i))) {
        size_t d = skip_digits(g, i);
        if (!is_blank(at(g, d)) || !is_alpha(at(g, d + 1))) return false;
        amount = to_whole(g.substr(i, d - i));
        name_at = d + 1;
    } else if (!is_alpha(at(g, i)) || !word_starts(g, i)) {
        return false;
    }
    size_t k = scan_name(g, name_at, false);
    if (k == String::npos) return false;
    name = g.substr(name_at, k - name_at);
    if (is_blank(at(g, k)) && at(g, k + 1) == ':') ++k;
    if (at(g, k) != ':') return false;
    ++k;
    if (is_blank(at(g, k))) ++k;
    Variant chance = default_chance;
    size_t num_end = scan_number(g, k);
    if (num_end != String::npos) {
        chance = to_real(g.substr(k, num_end - k));
        k = num_end;
    }
    String condition;
    if (at(g, k) == '\'') {
        size_t close = g.find('\'', k + 1);
        if (close != String::npos) {
            condition = g.substr(k + 1, close - k - 1);
            k = close + 1;
        }
    }
    entry = Dictionary();
    entry["amount"] = amount;
    entry["chance"] = chance;
    if (!condition.empty()) entry["condition"] = condition;
    end = k;
    return true;
}

void read_group_entries(const String& g, const Variant& default_value, const Variant& default_chance, Dictionary& out) {
    Coverage cover(g);
    size_t i = 0;
    while (i < g.size()) {
        String name;
        Dictionary entry;
        size_t end = 0;
        if (match_group_entry(g, i, default_value, default_chance, name, entry, end)) {
            cover.read(i, end, [&] {
                String as = name + " " + entry.get("amount").to_string() + " chance " + entry.get("chance").to_string();
                if (entry.has("condition")) as += " if '" + entry.get("condition").to_string() + "'";
                return as;
            });
            out[name] = entry;
            i = end;
        } else if (is_digit(g[i])) {
            i = skip_digits(g, i);  // every start inside the run fails alike
        } else {
            ++i;
        }
    }
}

// Plain entries: [number blank] name, where a name directly followed by ':' is skipped whole.
void read_plain_entries(const String& t, const Variant& default_value, Dictionary& out) {
    Coverage cover(t);
    size_t i = 0;
    while (i < t.size()) {
        Variant value = default_value;
        size_t name_at = i;
        char c = t[i];
        if (is_digit(c) || c == '-') {
            bool whole = false;
            size_t n = scan_number(t, i, &whole);
            if (n == String::npos || !is_blank(at(t, n)) || !is_alpha(at(t, n + 1))) {
                // Every start inside the leading digit run reaches the same end and fails alike.
                i = c == '-' ? i + 1 : skip_digits(t, i);
                continue;
            }
            String number = t.substr(i, n - i);
            value = whole ? to_whole(number) : Variant(to_real(number));
            name_at = n + 1;
        } else if (!is_alpha(c) || !word_starts(t, i)) {
            ++i;
            continue;
        }
        size_t end = scan_name(t, name_at, true);
        if (at(t, end) == ':') {
            i = end;
            continue;
        }
        const String name = t.substr(name_at, end - name_at);
        cover.read(i, end, [&] { return name + " " + value.to_string(); });
        out[name] = value;
        i = end;
    }
}

Dictionary convert_groups_and_entries(const String& s, bool pick, const Variant& default_value,
                                      const Variant& default_chance) {
    Dictionary out;
    std::vector<Span> groups = find_groups(s, pick);
    String plain;
    size_t last = 0;
    for (size_t n = 0; n < groups.size(); ++n) {
        const Span& span = groups[n];
        Dictionary group;
        if (pick) {
            group["pick_amount"] = to_whole(span.pick);
            group["total_amount"] = to_whole(span.total);
        }
        read_group_entries(s.substr(span.text_begin, span.text_end - span.text_begin), default_value, default_chance,
                           group);
        out["group" + std::to_string(n + 1)] = group;
        plain += s.substr(last, span.begin - last);
        last = span.end;
    }
    plain += s.substr(last);
    read_plain_entries(plain, default_value, out);
    return out;
}

// Key characters: ASCII word characters and the CJK unified ideographs U+4E00..U+9FFF. Returns
// the byte length of the key character at i, 0 when there is none.
size_t key_char_len(const String& s, size_t i) {
    if (i >= s.size()) return 0;
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) return is_word(char(c)) ? 1 : 0;
    if (c < 0xE4 || c > 0xE9 || i + 2 >= s.size()) return 0;
    unsigned char c1 = (unsigned char)s[i + 1], c2 = (unsigned char)s[i + 2];
    if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80) return 0;
    uint32_t cp = (uint32_t(c & 0x0F) << 12) | (uint32_t(c1 & 0x3F) << 6) | uint32_t(c2 & 0x3F);
    return cp >= 0x4E00 && cp <= 0x9FFF ? 3 : 0;
}

// A value of the key-value notation: whole number, decimal number (exponent allowed) or text.
Variant key_value(const String& v) {
    size_t i = 0;
    if (v[0] == '+' || v[0] == '-') ++i;
    size_t digits_end = skip_digits(v, i);
    if (digits_end > i && digits_end == v.size()) return to_whole(v);
    size_t j = digits_end;
    bool mantissa = digits_end > i;
    if (at(v, j) == '.') {
        size_t frac_end = skip_digits(v, j + 1);
        mantissa = mantissa || frac_end > j + 1;
        j = frac_end;
    }
    if (mantissa && (at(v, j) == 'e' || at(v, j) == 'E')) {
        size_t e = j + 1;
        if (at(v, e) == '+' || at(v, e) == '-') ++e;
        size_t exp_end = skip_digits(v, e);
        j = exp_end > e ? exp_end : String::npos;
    }
    if (mantissa && j == v.size()) return Variant(to_real(v));
    return Variant(v);
}

// 'text' at i: the shortest text up to the next quote. Returns the index after the closing quote.
size_t scan_quoted(const String& s, size_t i, String& text) {
    if (at(s, i) != '\'') return String::npos;
    size_t close = s.find('\'', i + 1);
    if (close == String::npos) return String::npos;
    text = s.substr(i + 1, close - i - 1);
    return close + 1;
}

// \s?:\s? at i; the index after it, npos when there is no colon. The blank after the colon is
// taken only when what follows accepts it (checked by the caller through accepts).
template <typename Accepts>
size_t scan_colon(const String& s, size_t i, Accepts accepts) {
    if (is_blank(at(s, i)) && at(s, i + 1) == ':') ++i;
    if (at(s, i) != ':') return String::npos;
    ++i;
    if (is_blank(at(s, i)) && accepts(i + 1)) return i + 1;
    return accepts(i) ? i : String::npos;
}

const std::vector<ExpressionUtils::IdTokenKind> ID_TOKEN_KINDS = {
    {"courseid", "resource/course/", "course"},
    {"jobid", "resource/job/", "job"},
    {"travelid", "resource/travel/", "travel"},
    {"date_sceneid", "resource/npc_data/date_scene_data/", "ds_data"},
    {"investmentid", "resource/investment/", "investment"},
};

}  // namespace

bool ExpressionUtils::parse_condition(const String& condition, const Dictionary& context) {
    print_fmt("parsing condition: %s with context %s", condition, context);
    if (condition.empty()) return true;
    // Conditions come from records, so each text is parsed once and kept.
    const Expression& expr = ExpressionCache::get(condition);
    if (!print_is_observed()) return expr.holds_in(context);
    if (!expr.is_parsed()) {
        print_fmt("expression parse error: %s", expr.get_error_text());
        return false;
    }
    Variant result;
    String error;
    if (!expr.execute_in(context, result, &error)) {
        print_fmt("expression failed: %s", error);
        return false;
    }
    print_fmt("expression result: %s", result);
    return Expression::holds(result);
}

Dictionary ExpressionUtils::convert_s_to_dict(const String& s, const Variant& default_value,
                                              const Variant& default_chance) {
    return convert_groups_and_entries(s, false, default_value, default_chance);
}

Dictionary ExpressionUtils::convert_s_to_dict4(const String& s, const Variant& default_value,
                                               const Variant& default_chance) {
    return convert_groups_and_entries(s, true, default_value, default_chance);
}

Dictionary ExpressionUtils::convert_s_to_dict2(const String& s) {
    Dictionary out;
    Coverage cover(s);
    size_t i = 0;
    while (i < s.size()) {
        size_t key_end = i;
        while (size_t len = key_char_len(s, key_end)) key_end += len;
        if (key_end == i) {
            ++i;
            continue;
        }
        size_t k = key_end;
        while (is_blank(at(s, k))) ++k;
        bool matched = false;
        if (at(s, k) == ':') {
            ++k;
            while (is_blank(at(s, k))) ++k;
            size_t v = k;
            while (v < s.size() && s[v] != ',' && !is_blank(s[v])) ++v;
            if (v > k) {
                const String key = s.substr(i, key_end - i);
                const Variant value = key_value(s.substr(k, v - k));
                cover.read(i, v, [&] { return key + ": " + value.to_string(); });
                out[key] = value;
                i = v;
                matched = true;
            }
        }
        // A later start inside the same key run meets the same tail and fails the same way.
        if (!matched) i = key_end;
    }
    return out;
}

Dictionary ExpressionUtils::convert_s_to_dict3(const String& s) {
    Dictionary out;
    Coverage cover(s);
    for (size_t i = 0; i < s.size(); ++i) {
        String condition;
        size_t k = scan_quoted(s, i, condition);
        if (k == String::npos) continue;
        k = scan_colon(s, k, [&](size_t j) { return is_digit(at(s, j)); });
        if (k == String::npos) continue;
        size_t end = skip_digits(s, k);
        const double value = to_real(s.substr(k, end - k));
        cover.read(i, end, [&] { return "'" + condition + "': " + Variant(value).to_string(); });
        out[condition] = value;
        i = end - 1;
    }
    return out;
}

Dictionary ExpressionUtils::convert_s_to_conditioned_chance(const String& s) {
    Dictionary out;
    Coverage cover(s);
    auto number_at = [&](size_t j) { return scan_number(s, j) != String::npos; };
    size_t i = 0;
    while (i < s.size()) {
        String condition;
        size_t k = scan_quoted(s, i, condition);
        if (k != String::npos) k = scan_colon(s, k, number_at);
        if (k != String::npos) {
            size_t end = scan_number(s, k);
            const double value = to_real(s.substr(k, end - k));
            cover.read(i, end, [&] { return "'" + condition + "': " + Variant(value).to_string(); });
            out[condition] = value;
            i = end;
            continue;
        }
        size_t end = scan_number(s, i);
        if (end != String::npos) {
            const double value = to_real(s.substr(i, end - i));
            cover.read(i, end, [&] { return "default " + Variant(value).to_string(); });
            out["default"] = value;
            i = end;
            continue;
        }
        ++i;
    }
    return out;
}

namespace {
thread_local ExpressionUtils::NotationNotes* current_notes = nullptr;
}

ExpressionUtils::NotationNotes::NotationNotes(Sink sink) : sink_(std::move(sink)), outer_(current_notes) {
    current_notes = this;
}

ExpressionUtils::NotationNotes::~NotationNotes() { current_notes = outer_; }

ExpressionUtils::NotationNotes* ExpressionUtils::NotationNotes::current() { return current_notes; }

bool ExpressionUtils::compare_float_equal(double a, double b, double epsilon) { return std::fabs(a - b) <= epsilon; }

const std::vector<ExpressionUtils::IdTokenKind>& ExpressionUtils::id_token_kinds() { return ID_TOKEN_KINDS; }

String ExpressionUtils::record_path(const String& folder, const String& file_name, const String& id) {
    String path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + file_name + id;
}

String ExpressionUtils::replace_id_tokens(const String& text, const String& prefix, const String& folder,
                                          bool first_only) {
    const IdTokenKind* kind = nullptr;
    for (const IdTokenKind& k : ID_TOKEN_KINDS)
        if (k.prefix == prefix) kind = &k;
    if (!kind) return text;
    const String& dir = folder.empty() ? kind->folder : folder;
    String out;
    size_t i = 0;
    while (i < text.size()) {
        size_t found = text.find(prefix, i);
        if (found == String::npos) break;
        size_t id_at = found + prefix.size();
        size_t id_end = id_at;
        while (is_word(at(text, id_end))) ++id_end;
        if (id_end == id_at) {
            out += text.substr(i, found + 1 - i);
            i = found + 1;
            continue;
        }
        out += text.substr(i, found - i);
        out += record_path(dir, kind->file_name, text.substr(id_at, id_end - id_at));
        i = id_end;
        if (first_only) break;
    }
    out += text.substr(std::min(i, text.size()));
    return out;
}

Array ExpressionUtils::convert_id_list(const String& s, const String& folder, const String& file_name) {
    Array out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        size_t end = comma == String::npos ? s.size() : comma;
        if (end > start) {
            const String id = s.substr(start, end - start);
            out.push_back(record_path(folder, file_name, id));
            const NotationNotes* notes = NotationNotes::current();
            if (notes && (is_blank(id.front()) || is_blank(id.back())))
                notes->note("entry \"" + id + "\" read as " + out.back().to_string() + " with its blanks");
        }
        if (comma == String::npos) break;
        start = comma + 1;
    }
    return out;
}
