/*
 * Turns BBCode into a flat list of styled runs in one pass over the string. Literal characters
 * gather in a pending buffer, and each accepted tag flushes them into the Builder before the style
 * state changes, so text gets the style that was in force where it stood. A stack of open tag
 * names decides which closing tags count and what they undo. Tags that are not accepted go back
 * into the pending text as written. The helpers at the top check sizes, quotes and effect
 * parameters, and their failure is what makes a tag literal.
 */
#include "engine/ui/rich_text_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/string_case.h"

namespace {

// The style in force at the current position. Switches are counters, so in "[b][b]x[/b]y[/b]" the
// y is still bold. Values are stacks, so closing an inner colour brings back the outer one.
struct StyleState {
    int bold = 0;
    int italic = 0;
    int strike = 0;
    int center = 0;
    std::vector<Color> colors;
    std::vector<int> font_sizes;
    std::vector<Variant> urls;
    std::vector<RichTextEffectSpan> effects;
};

// Holds the lower-case name, from which the closing code knows which part of StyleState to undo.
struct OpenTag {
    String name;
};

// Strips one pair of matching quotes. The length check keeps a lone quote character from counting
// as both ends, and "a' with mixed quotes is returned unchanged.
String trim_quotes(String s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Accepts a number only when it fills the whole string, so "12px" fails, as do empty and negative
// input. On failure out keeps its old value.
bool parse_dimension(const String& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// "[img=32x24]", "[img=32]", "[img width=32 height=24]".
bool parse_img_size(const String& arg, Vector2& size) {
    // Zero means the picture's own size, so a tag without a size and a dimension that is not given
    // both end up right.
    size = Vector2();
    if (arg.empty()) return true;
    if (arg[0] == '=') {
        String v = arg.substr(1);
        size_t x = v.find('x');
        // A single number sets the width alone: "=32" gives (32, 0).
        if (x == String::npos) return parse_dimension(v, size.x);
        // Both sides of the x must be numbers, so "=32x" is refused.
        return parse_dimension(v.substr(0, x), size.x) && parse_dimension(v.substr(x + 1), size.y);
    }
    size_t pos = 0;
    while (pos < arg.size()) {
        while (pos < arg.size() && arg[pos] == ' ') ++pos;
        if (pos >= arg.size()) break;
        size_t eq = arg.find('=', pos);
        if (eq == String::npos) return false;
        // A value runs to the next space. In " width=32 height=24" the first round has pos 1, eq 6
        // and end 9, giving the key "width" and the value "32".
        size_t end = arg.find(' ', eq);
        if (end == String::npos) end = arg.size();
        String key = ascii_lower(arg.substr(pos, eq - pos));
        String value = trim_quotes(arg.substr(eq + 1, end - eq - 1));
        if (key == "width") {
            if (!parse_dimension(value, size.x)) return false;
        } else if (key == "height") {
            if (!parse_dimension(value, size.y)) return false;
        } else {
            // One unknown key refuses the whole size, which leaves the tag in the text.
            return false;
        }
        pos = end;
    }
    return true;
}

// Collects the document's runs and stamps each with the style state, which the parser changes
// directly between calls.
class Builder {
public:
    RichTextDocument doc;
    StyleState st;

    // Copies the current style into a new run, so later changes to the state do not reach it. The
    // innermost colour, size and link win, while effects are all kept, outermost first.
    RichTextRun styled(RichTextRun::Kind kind) const {
        RichTextRun r;
        r.kind = kind;
        r.bold = st.bold > 0;
        r.italic = st.italic > 0;
        r.strike = st.strike > 0;
        r.center = st.center > 0;
        if (!st.colors.empty()) {
            r.has_color = true;
            r.color = st.colors.back();
        }
        if (!st.font_sizes.empty()) r.font_size = st.font_sizes.back();
        if (!st.urls.empty()) {
            r.is_url = true;
            r.url_meta = st.urls.back();
        }
        r.effects = st.effects;
        return r;
    }

    // Splits text at line breaks, since a TEXT run holds none: "a\n\nb" becomes a, NEWLINE,
    // NEWLINE, b. Text that ends in a break takes one more round with an empty part, which adds
    // nothing.
    void add_text(const String& text) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            String part = text.substr(start, nl == String::npos ? String::npos : nl - start);
            if (!part.empty()) append_chars(part);
            if (nl == String::npos) break;
            doc.runs.push_back(styled(RichTextRun::NEWLINE));
            start = nl + 1;
        }
    }

    void append_chars(const String& part) {
        RichTextRun r = styled(RichTextRun::TEXT);
        if (!doc.runs.empty()) {
            RichTextRun& last = doc.runs.back();
            // Joins the text to the previous run when the whole style matches, so "a[b][/b]c"
            // gives one run "ac". A new style field must be compared here too, or differently
            // styled text would merge. Images and line breaks always end a run.
            if (last.kind == RichTextRun::TEXT && last.bold == r.bold && last.italic == r.italic &&
                last.strike == r.strike && last.center == r.center && last.has_color == r.has_color &&
                (!r.has_color || last.color == r.color) && last.font_size == r.font_size && last.is_url == r.is_url && last.url_meta == r.url_meta && last.effects == r.effects) {
                last.text += part;
                return;
            }
        }
        r.text = part;
        doc.runs.push_back(std::move(r));
    }
};

// " freq=5 span=8.0 name=x": numbers become reals, anything else text; false on a malformed pair.
bool parse_effect_params(const String& arg, Dictionary& out) {
    size_t pos = 0;
    while (pos < arg.size()) {
        while (pos < arg.size() && arg[pos] == ' ') ++pos;
        if (pos >= arg.size()) break;
        size_t end = arg.find(' ', pos);
        if (end == String::npos) end = arg.size();
        const String pair = arg.substr(pos, end - pos);
        const size_t eq = pair.find('=');
        // A word without "=" or with nothing before it makes the whole tag literal.
        if (eq == String::npos || eq == 0) return false;
        const String value = trim_quotes(pair.substr(eq + 1));
        char* num_end = nullptr;
        const double number = std::strtod(value.c_str(), &num_end);
        // Only a value that is numeric to its last character becomes a real: "5" does, "5px" stays
        // text. The empty check is needed because strtod also stops at the terminator of an empty
        // string.
        if (!value.empty() && num_end && *num_end == '\0')
            out.set(ascii_lower(pair.substr(0, eq)), number);
        else
            out.set(ascii_lower(pair.substr(0, eq)), value);
        pos = end;
    }
    return true;
}

}  // namespace

String RichTextDocument::plain_text() const {
    String out;
    for (const RichTextRun& r : runs) {
        if (r.kind == RichTextRun::TEXT)
            out += r.text;
        else if (r.kind == RichTextRun::NEWLINE)
            out += "\n";
    }
    return out;
}

bool RichTextParser::parse_color(const String& text, Color& out) {
    static const struct {
        const char* name;
        Color color;
    } named[] = {
        {"white", Color(1, 1, 1)},
        {"black", Color(0, 0, 0)},
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},
        {"yellow", Color(1, 1, 0)},
        {"cyan", Color(0, 1, 1)},
        {"magenta", Color(1, 0, 1)},
        {"gray", Color(0.5, 0.5, 0.5)},
        {"grey", Color(0.5, 0.5, 0.5)},
        {"orange", Color(1, 0.65, 0)},
        {"pink", Color(1, 0.75, 0.8)},
        {"purple", Color(0.63, 0.13, 0.94)},
        {"lime", Color(0.2, 0.8, 0.2)},
        {"transparent", Color(1, 1, 1, 0)},
    };
    // Lower case and stripped quotes let "Red" and '#F80' match as well. Names are tried before
    // hex digits.
    String t = ascii_lower(trim_quotes(text));
    for (const auto& n : named) {
        if (t == n.name) {
            out = n.color;
            return true;
        }
    }
    String hex = t;
    if (!hex.empty() && hex[0] == '#') hex = hex.substr(1);
    // Length and digits are checked before from_html is called, so bad text returns false and out
    // is left alone. The leading # is optional and is put back for the call.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    out = Color::from_html(("#" + hex).c_str());
    return true;
}

RichTextDocument RichTextParser::parse(const String& bbcode, const std::vector<String>& custom_tags) {
    auto is_custom = [&custom_tags](const String& name) {
        return std::find(custom_tags.begin(), custom_tags.end(), name) != custom_tags.end();
    };
    Builder b;
    std::vector<OpenTag> open;
    size_t pos = 0;
    String pending;
    // Must run before any change to the style state, or the text already gathered would take the
    // new style.
    auto flush = [&]() {
        if (!pending.empty()) b.add_text(pending);
        pending.clear();
    };

    while (pos < bbcode.size()) {
        char c = bbcode[pos];
        // Going byte by byte is fine for UTF-8, because a bracket byte never occurs inside a
        // multi-byte character.
        if (c != '[') {
            pending.push_back(c);
            ++pos;
            continue;
        }
        size_t close = bbcode.find(']', pos);
        // With no closing bracket left, no further tag is possible, so the rest is literal.
        if (close == String::npos) {
            pending += bbcode.substr(pos);
            break;
        }
        String inner = bbcode.substr(pos + 1, close - pos - 1);
        // One past the closing bracket: for "[b]x" pos is 0, close is 2 and tag_end is 3.
        size_t tag_end = pos + (close - pos) + 1;

        if (!inner.empty() && inner[0] == '/') {
            String name = ascii_lower(inner.substr(1));
            // Only the innermost open tag of that name may close; anything else stays literal.
            int found = -1;
            for (int i = int(open.size()) - 1; i >= 0; --i) {
                if (open[size_t(i)].name == name) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                pending += bbcode.substr(pos, tag_end - pos);
                pos = tag_end;
                continue;
            }
            flush();
            // Closing an outer tag closes the ones opened inside it as well.
            while (int(open.size()) > found) {
                const String n = open.back().name;
                open.pop_back();
                if (n == "b")
                    --b.st.bold;
                else if (n == "i")
                    --b.st.italic;
                else if (n == "s")
                    --b.st.strike;
                else if (n == "center")
                    --b.st.center;
                else if (n == "color")
                    b.st.colors.pop_back();
                else if (n == "font_size")
                    b.st.font_sizes.pop_back();
                else if (n == "url")
                    b.st.urls.pop_back();
                else if (is_custom(n))
                    b.st.effects.pop_back();
            }
            pos = tag_end;
            continue;
        }

        String lname = ascii_lower(inner);
        // The name comes from the lower-cased copy but the argument from the original, so
        // "[URL=Home]" gives "url" and "=Home", and link metas keep their case.
        String name = lname.substr(0, lname.find_first_of("= "));
        String arg = inner.substr(name.size());
        bool handled = true;
        if ((name == "b" || name == "i" || name == "s" || name == "center") && arg.empty()) {
            flush();
            if (name == "b")
                ++b.st.bold;
            else if (name == "i")
                ++b.st.italic;
            else if (name == "s")
                ++b.st.strike;
            else
                ++b.st.center;
            open.push_back({name});
        } else if (name == "color" && !arg.empty() && arg[0] == '=') {
            Color col;
            if (parse_color(arg.substr(1), col)) {
                flush();
                b.st.colors.push_back(col);
                open.push_back({name});
            } else {
                handled = false;
            }
        } else if (name == "font_size" && !arg.empty() && arg[0] == '=') {
            double size = 0;
            // The lower bound also keeps out 0, which in a run means the label's own size.
            // Fractions are cut off: 12.7 becomes 12.
            if (parse_dimension(arg.substr(1), size) && size >= 1 && size <= 512) {
                flush();
                b.st.font_sizes.push_back(int(size));
                open.push_back({name});
            } else {
                handled = false;
            }
        } else if (name == "url" && (arg.empty() || arg[0] == '=')) {
            // [url]x[/url] reports its own text; [url=meta]...[/url] reports meta.
            Variant meta;
            if (arg.empty()) {
                // The search runs on a lower-cased copy so that [/URL] matches too; its positions
                // are valid in bbcode only while ascii_lower keeps the length. Without a closing
                // tag the meta reaches to the end of the text.
                size_t end = ascii_lower(bbcode).find("[/url]", tag_end);
                meta = bbcode.substr(tag_end, end == String::npos ? String::npos : end - tag_end);
            } else {
                meta = trim_quotes(arg.substr(1));
            }
            flush();
            b.st.urls.push_back(meta);
            open.push_back({name});
        } else if (name == "img") {
            Vector2 size;
            size_t end = ascii_lower(bbcode).find("[/img]", tag_end);
            // The path is taken raw, without looking for tags in it. A missing [/img] or a bad
            // size leaves the opening tag in the text.
            if (end != String::npos && parse_img_size(arg, size)) {
                flush();
                RichTextRun r = b.styled(RichTextRun::IMAGE);
                r.image_path = bbcode.substr(tag_end, end - tag_end);
                r.image_size = size;
                b.doc.runs.push_back(std::move(r));
                // Skips the path and the six characters of "[/img]". An image is complete at once,
                // so nothing goes on the open stack.
                pos = end + 6;
                continue;
            }
            handled = false;
        } else if (is_custom(name) && (arg.empty() || arg[0] == ' ')) {
            Dictionary params;
            if (parse_effect_params(arg, params)) {
                flush();
                b.st.effects.push_back({name, params});
                open.push_back({name});
            } else {
                handled = false;
            }
        } else {
            handled = false;
        }
        // Only the tag itself becomes literal; parsing goes on right behind it, so tags that
        // follow still work.
        if (!handled) pending += bbcode.substr(pos, tag_end - pos);
        pos = tag_end;
    }
    // Writes the text after the last tag. Tags still open here simply style everything up to the
    // end.
    flush();
    return b.doc;
}
