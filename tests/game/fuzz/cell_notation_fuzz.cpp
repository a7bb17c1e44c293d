// The cell notations: what a cell reads as, written back in the notation's plain form, reads as
// the same dictionary, and that plain form reads without a note.
#include <charconv>
#include <cmath>

#include "game/simulation/utils/expression_utils.h"

#include "fuzz_entries.h"

using fuzz::require;

namespace {

// Counts the notes given while it lives.
struct Notes {
    int count = 0;
    // The callback holds this, so a Notes must not be copied or moved while its scope lives.
    ExpressionUtils::NotationNotes scope{[this](const String&) { ++count; }};
};

// convert(written) equals once, and reading written gives no note.
template <typename Convert>
void require_reads_back(Convert convert, const String& written, const Dictionary& once) {
    // Opened after once was read from the raw text, so notes about the raw text do not count
    // against the written form.
    Notes notes;
    require(fuzz::same_value(Variant(convert(written)), Variant(once)));
    require(notes.count == 0);
}

// A real as the notations write it: plain digits, a point added when with_point is set.
bool real_text(double d, bool with_point, String& out) {
    if (!std::isfinite(d)) return false;
    // Fixed notation has no exponent: the largest double takes 309 digits and the smallest about
    // 326 characters, which 400 holds.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (res.ec != std::errc()) return false;
    out.assign(buf, res.ptr);
    // The point keeps a whole real apart from an int: 75.0 prints as 75 and goes out as 75.0.
    if (with_point && out.find('.') == String::npos) out += ".0";
    return true;
}

// A whole count or amount: an int, or a real that a long digit run became.
bool whole_text(const Variant& v, String& out) {
    if (v.get_type() == Variant::INT) {
        if (v.to_int() < 0) return false;
        out = std::to_string(v.to_int());
        return true;
    }
    // No point is added here: 1e20 goes out as 100000000000000000000, the kind of digit run it
    // came from.
    return v.get_type() == Variant::FLOAT && v.to_float() >= 0 && real_text(v.to_float(), false, out);
}

bool number_text(const Variant& v, String& out) {
    if (v.get_type() == Variant::INT) {
        out = std::to_string(v.to_int());
        return true;
    }
    return v.get_type() == Variant::FLOAT && real_text(v.to_float(), true, out);
}

bool starts_with(const String& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The reward or pick notation of d; false when d holds something its plain form cannot say.
bool write_reward(const Dictionary& d, bool pick, String& out) {
    // Groups and plain entries are gathered apart and joined with the groups first, whatever their
    // order in d.
    String groups, plain;
    int expected_group = 1;
    for (const auto& [key, value] : d) {
        const String& name = key.as_string();
        if (!value.is_dict()) {
            String number;
            // A plain entry puts the number first, as in 75 gold. A name beginning with group is
            // refused, since that prefix marks the groups in the dictionary.
            if (starts_with(name, "group") || !number_text(value, number)) return false;
            plain += number + " " + name + ", ";
            continue;
        }
        // The text carries no group numbers, so groups must run group1, group2 and on in the order
        // met; a gap or another order cannot be written back.
        if (name != "group" + std::to_string(expected_group++)) return false;
        const Dictionary& group = value.as_dict();
        if (pick) {
            String p, t;
            if (!whole_text(group.get("pick_amount"), p) || !whole_text(group.get("total_amount"), t)) return false;
            // A pick_amount of 2 and a total_amount of 3 give 2/3 ahead of the bracket.
            groups += p + "/" + t + " ";
        }
        groups += "[";
        for (const auto& [entry_key, entry_value] : group) {
            const String& entry_name = entry_key.as_string();
            if (pick && (entry_name == "pick_amount" || entry_name == "total_amount")) {
                if (entry_value.is_dict()) return false;
                continue;
            }
            const Dictionary& entry = entry_value.as_dict();
            String amount, chance;
            if (!whole_text(entry.get("amount"), amount)) return false;
            const Variant c = entry.get("chance");
            // A real chance is written out, 0.5 as gold:0.5, while the whole number 1 leaves
            // nothing after the colon. Other values have no plain form.
            if (c.get_type() == Variant::FLOAT) {
                if (!real_text(c.to_float(), false, chance)) return false;
            } else if (c != Variant(1)) {
                return false;
            }
            groups += amount + " " + entry_name + ":" + chance;
            if (const Variant* cond = entry.getptr("condition")) {
                // A condition goes between single quotes; one holding an opening bracket is not
                // written back.
                if (cond->as_string().find('[') != String::npos) return false;
                groups += "'" + cond->as_string() + "'";
            }
            groups += ", ";
        }
        groups += "] ";
    }
    out = groups + plain;
    return true;
}

void check_reward(const String& text, bool pick) {
    auto convert = pick ? &ExpressionUtils::convert_s_to_dict4 : &ExpressionUtils::convert_s_to_dict;
    const Dictionary once = convert(text, 1, 1);
    String written;
    // Input whose result has no plain form ends here, without a round trip.
    if (!write_reward(once, pick, written)) return;
    require_reads_back([convert](const String& s) { return convert(s, 1, 1); }, written, once);
}

void check_key_values(const String& text) {
    const Dictionary once = ExpressionUtils::convert_s_to_dict2(text);
    String written;
    for (const auto& [key, value] : once) {
        String v;
        // Text goes out as it is and numbers through number_text, so gold with 75 becomes gold:75;
        // a value of another type ends the check.
        if (value.is_string())
            v = value.as_string();
        else if (!number_text(value, v))
            return;
        written += key.as_string() + ":" + v + ",";
    }
    require_reads_back(ExpressionUtils::convert_s_to_dict2, written, once);
}

void check_conditions(const String& text, bool with_default) {
    auto convert =
        with_default ? &ExpressionUtils::convert_s_to_conditioned_chance : &ExpressionUtils::convert_s_to_dict3;
    const Dictionary once = convert(text);
    String written;
    for (const auto& [key, value] : once) {
        String v;
        // Values are taken as reals and written without an added point, so 1.0 goes out as 1.
        if (!real_text(value.to_float(), false, v)) return;
        written += "'" + key.as_string() + "':" + v + ", ";
    }
    require_reads_back(convert, written, once);
}

}  // namespace

void cell_notation_fuzz_one(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    {
        // This Notes ends with its block, before the checks open their own. Both results are
        // dropped, as this pass is there to run the readers on raw bytes.
        Notes notes;  // the raw text read with notes on
        ExpressionUtils::convert_s_to_dict(text);
        ExpressionUtils::convert_id_list(text, "resource/event/", "event");
    }
    check_reward(text, false);
    check_reward(text, true);
    check_key_values(text);
    check_conditions(text, false);
    check_conditions(text, true);
}
