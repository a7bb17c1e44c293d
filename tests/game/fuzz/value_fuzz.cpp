// The value codec, JSON and the settings file: decode, encode, decode gives the same value.
#include <cmath>

#include "engine/core/config_file.h"
#include "engine/core/json.h"
#include "engine/core/marshalls.h"

#include "fuzz_entries.h"

using fuzz::require;

// Types must match before values are looked at, so an integer 1 and a real 1.0 differ. Arrays and
// dictionaries recurse through this function, which lets a NaN nested inside them equal its
// counterpart.
bool fuzz::same_value(const Variant& a, const Variant& b) {
    if (a.get_type() != b.get_type()) return false;
    switch (a.get_type()) {
        case Variant::FLOAT: {
            double x = a.to_float(), y = b.to_float();
            return (std::isnan(x) && std::isnan(y)) || x == y;
        }
        case Variant::VECTOR2:
        case Variant::RECT2:
        case Variant::COLOR:
            // Reals inside: compared through their encoding, which is exact and NaN-stable.
            return encode_variant(a) == encode_variant(b);
        case Variant::ARRAY: {
            const Array &x = a.as_array(), &y = b.as_array();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (!same_value(x[i], y[i])) return false;
            return true;
        }
        case Variant::DICTIONARY: {
            const Dictionary &x = a.as_dict(), &y = b.as_dict();
            if (x.size() != y.size()) return false;
            // Entries are paired in iteration order, so the same entries met in another order
            // count as different. The size check above keeps this iterator from running past the
            // end.
            auto it = y.begin();
            for (const auto& [k, v] : x) {
                if (!same_value(k, it->first) || !same_value(v, it->second)) return false;
                ++it;
            }
            return true;
        }
        default:
            return a == b;
    }
}

void value_codec_fuzz_one(const uint8_t* data, size_t size) {
    Variant value;
    if (!decode_variant(data, size, value)) return;
    const Bytes once = encode_variant(value);
    Variant again;
    require(decode_variant(once, again));
    require(fuzz::same_value(value, again));
    // Compared with the first encoding, not with the input: bytes that decode but are not what the
    // encoder writes are still accepted.
    require(encode_variant(again) == once);
}

void json_fuzz_one(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    String error;
    const Variant value = JSON::parse(text, &error);
    if (!error.empty()) return;
    for (const char* indent : {"", "\t"}) {
        const String once = JSON::stringify(value, indent, *indent != 0);
        String error2;
        const Variant again = JSON::parse(once, &error2);
        require(error2.empty());
        // Texts are compared here, not values, so the promise is that one pass through the writer
        // reaches a stable form in both layouts.
        require(JSON::stringify(again, indent, *indent != 0) == once);
    }
}

void settings_fuzz_one(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    ConfigFile file;
    if (file.parse(text)) {
        const String once = file.to_text();
        ConfigFile again;
        require(again.parse(once));
        require(again.to_text() == once);
        // Equal texts alone would not show a value lost in the first writing, since both texts
        // would lack it; the values are therefore compared key by key.
        for (const String& section : file.get_sections())
            for (const String& key : file.get_section_keys(section))
                require(fuzz::same_value(file.get_value(section, key), again.get_value(section, key)));
    }
    Variant value;
    // The same input is tried again as a lone value, whether or not it parsed as a whole file.
    if (ConfigFile::parse_value(text, value)) {
        const String once = ConfigFile::value_to_text(value);
        Variant again;
        require(ConfigFile::parse_value(once, again));
        require(ConfigFile::value_to_text(again) == once);
    }
}
