/*
 * Turns the loosely typed members of one JSON object into the types a generator asks for. The
 * getters share one path: a missing key gives the default silently, a value of the right kind is
 * returned, and another is converted or replaced with a warning. Numbers written as text go
 * through number_of, which whole and real share. Warnings end in warn_cell, so a caller needs a
 * live RowScope for them to name the table and row.
 */
#include "tools/json_fields.h"

#include <cmath>
#include <cstdlib>

#include "tools/generator_common.h"

// The prefix is joined to the key as it is, so it must bring its own dot: "properties." and
// "max_stack" give "properties.max_stack".
JsonFields::JsonFields(Dictionary object, String prefix) : object_(std::move(object)), prefix_(std::move(prefix)) {}

void JsonFields::warn(const char* key, const String& message) const {
    generator_common::warn_cell(column(key).c_str(), message);
}

String JsonFields::kind_of(const Variant& value) {
    switch (value.get_type()) {
        case Variant::NIL:
            return "null";
        case Variant::BOOL:
            return "a flag";
        case Variant::INT:
        case Variant::FLOAT:
            return "a number";
        case Variant::STRING:
            return "a text";
        case Variant::ARRAY:
            return "a list";
        case Variant::DICTIONARY:
            return "an object";
        default:
            return Variant::type_name(value.get_type());
    }
}

// Logs nothing on failure; whole and real word that warning themselves. A value that is neither
// number nor text leaves out untouched, while a text that fails sets it to 0.
bool JsonFields::number_of(const Variant& value, const String& column, double& out) {
    if (value.is_num()) {
        out = value.to_float();
        return true;
    }
    if (!value.is_string()) return false;
    const String text = generator_common::trimmed(value.as_string());
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12kg" is refused because end is not
    // at the terminator. Empty text would pass that test and needs its own. The finite test
    // refuses "nan", "inf" and overflowing text such as "1e999".
    if (text.empty() || *end != '\0' || !std::isfinite(out)) {
        out = 0.0;
        return false;
    }
    generator_common::warn_cell(column.c_str(), "the text \"" + value.as_string() + "\" is read as a number");
    return true;
}

String JsonFields::text(const char* key, const String& fallback) const {
    const Variant v = object_.get(key);
    // A key that is present but holds null is not missing: it falls through to the warning below.
    if (v.is_nil() && !object_.has(key)) return fallback;
    if (v.is_string()) return v.as_string();
    warn(key, "expects a text, got " + kind_of(v) + "; taken as \"" + fallback + "\"");
    return fallback;
}

int64_t JsonFields::whole(const char* key, int64_t fallback) const {
    const Variant v = object_.get(key);
    if (!object_.has(key)) return fallback;
    // Integers return before the detour through double, which cannot hold every whole number
    // beyond 2^53.
    if (v.get_type() == Variant::INT) return v.to_int();
    double number = 0.0;
    if (!number_of(v, column(key), number)) {
        warn(key, "expects a whole number, got " + kind_of(v) + "; taken as " + std::to_string(fallback));
        return fallback;
    }
    const int64_t whole = Variant(number).to_int();
    // 3.0 passes silently, 2.7 is cut to 2 with a warning. The text "2.7" is warned twice, once
    // for being text and once for the cut.
    if (double(whole) != number) warn(key, format("%s is cut to the whole number %d", Variant(number).to_string(), whole));
    return whole;
}

double JsonFields::real(const char* key, double fallback) const {
    const Variant v = object_.get(key);
    if (!object_.has(key)) return fallback;
    double number = 0.0;
    if (number_of(v, column(key), number)) return number;
    warn(key, "expects a number, got " + kind_of(v) + "; taken as " + Variant(fallback).to_string());
    return fallback;
}

bool JsonFields::flag(const char* key, bool fallback) const {
    const Variant v = object_.get(key);
    if (!object_.has(key)) return fallback;
    if (v.get_type() == Variant::BOOL) return v.to_bool();
    // Any number but 0 is true, so 0.5 is too, and even 0 and 1 are warned. Texts are not
    // interpreted: "true" gives the fallback.
    if (v.is_num()) {
        const bool on = v.to_float() != 0.0;
        warn(key, "the number " + v.to_string() + " is read as the flag " + (on ? "true" : "false"));
        return on;
    }
    warn(key, "expects a flag, got " + kind_of(v) + String("; taken as ") + (fallback ? "true" : "false"));
    return fallback;
}

Array JsonFields::texts(const char* key) const {
    Array out;
    const Variant v = object_.get(key);
    if (!object_.has(key)) return out;
    if (!v.is_array()) {
        warn(key, "expects a list of texts, got " + kind_of(v) + "; taken as none");
        return out;
    }
    for (const Variant& entry : v.as_array()) {
        // A wrong entry costs only itself, so positions in the result can differ from those in the
        // table.
        if (entry.is_string())
            out.push_back(entry);
        else
            warn(key, "the entry " + entry.stringify() + " is not a text and is dropped");
    }
    return out;
}

Dictionary JsonFields::object(const char* key) const {
    const Variant v = object_.get(key);
    // Nested objects come back without a prefix; a caller that wraps one in another JsonFields
    // passes the enclosing key itself.
    if (v.is_dict()) return v.as_dict();
    if (object_.has(key)) warn(key, "expects an object, got " + kind_of(v) + "; taken as empty");
    return Dictionary();
}
