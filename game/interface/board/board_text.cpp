/*
 * Turns text from outside into something fit to display or to log. Incoming records pass through
 * messages_from, which cleans both fields and drops what is left empty, while answer bodies pass
 * through loggable_body, which masks tokens before anything is cut.
 */
#include "game/interface/board/board_text.h"

#include "engine/core/json.h"
#include "engine/core/string_case.h"
#include "engine/ui/utf8_text.h"

namespace board_text {

namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029; }

bool names_token(const String& key) { return ascii_lower(key).find("token") != String::npos; }

// Rebuilds the value recursively, so a token nested in arrays or dictionaries is masked as well:
// {"a":[{"access_token":"x"}]} becomes {"a":[{"access_token":"***"}]}. A matching key hides its
// whole value, whatever its type.
Variant hide_tokens(const Variant& v) {
    if (v.get_type() == Variant::DICTIONARY) {
        Dictionary out;
        for (const auto& [key, value] : v.as_dict())
            out[key] = names_token(key.to_string()) ? Variant("***") : hide_tokens(value);
        return out;
    }
    if (v.get_type() == Variant::ARRAY) {
        Array out;
        for (const Variant& item : v.as_array()) out.push_back(hide_tokens(item));
        return out;
    }
    return v;
}

}  // namespace

String clean(const String& s, size_t max_chars) {
    std::u32string out;
    for (char32_t c : utf8::decode(s)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') c = U' ';
        // U+FFFD is the replacement character that stands for undecodable bytes, so dropping it
        // removes invalid UTF-8.
        if (is_control(c) || c == 0xfffd) continue;
        out.push_back(c);
    }
    size_t begin = out.find_first_not_of(U' ');
    if (begin == std::u32string::npos) return String();
    size_t end = out.find_last_not_of(U' ');
    out = out.substr(begin, end - begin + 1);
    // The cut counts code points, before encoding, so it cannot split a multi-byte sequence.
    if (out.size() > max_chars) out.resize(max_chars);
    return utf8::encode(out);
}

std::vector<Message> messages_from(const Array& records) {
    std::vector<Message> out;
    for (const Variant& v : records) {
        if (v.get_type() != Variant::DICTIONARY) continue;
        const Dictionary record = v.as_dict();
        const Variant text = record.get("text", Variant());
        const Variant nickname = record.get("nickname", Variant());
        if (!text.is_string() || !nickname.is_string()) continue;
        Message m{clean(text.as_string(), MAX_TEXT_CHARS), clean(nickname.as_string(), MAX_NICKNAME_CHARS)};
        if (m.text.empty() || m.nickname.empty()) continue;
        out.push_back(std::move(m));
    }
    // The oldest entries of the list go first: with 130 messages the first 30 are erased and the
    // last 100 keep their order.
    if (out.size() > MAX_MESSAGES) out.erase(out.begin(), out.end() - MAX_MESSAGES);
    return out;
}

String loggable_body(const String& body) {
    String error;
    const Variant parsed = JSON::parse(body, &error);
    String shown;
    if (error.empty())
        shown = JSON::stringify(hide_tokens(parsed));
    else
        shown = ascii_lower(body).find("token") != String::npos ? String("(withheld)") : body;
    if (shown.size() > 300) shown = utf8::left(shown, 300) + "...";
    return shown;
}

}  // namespace board_text
