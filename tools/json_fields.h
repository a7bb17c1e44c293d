// The values of one object of a designer JSON table (a row, or an object inside one) read by the
// tables' kind rules: texts as they stand, whole numbers cut toward zero, a text that holds a
// number as that number, a number as a flag (true unless 0), the text entries of a list. Every
// value a rule drops or changes is warned through warn_cell under its key (prefixed with the
// enclosing key: "properties.max_stack"); the rule's result stands. A missing key gives the
// fallback without a word.
#pragma once

#include "engine/core/variant.h"

class JsonFields {
public:
    explicit JsonFields(Dictionary object, String prefix = "");

    bool has(const char* key) const { return object_.has(key); }
    Variant value(const char* key) const { return object_.get(key); }
    // The key as warnings name it.
    String column(const char* key) const { return prefix_ + key; }

    String text(const char* key, const String& fallback = "") const;
    int64_t whole(const char* key, int64_t fallback) const;
    double real(const char* key, double fallback) const;
    bool flag(const char* key, bool fallback) const;
    // The text entries of a list in order; other entries are dropped, a value that is not a list
    // gives none.
    Array texts(const char* key) const;
    // The object under key; an empty one when it is missing or (warned) not an object.
    Dictionary object(const char* key) const;

    // A number a value spells: a number, or a text that holds one (warned under column). False
    // for anything else, warned unless quiet.
    static bool number_of(const Variant& value, const String& column, double& out);
    // The name of a value's kind in warnings: "a number", "a text", ...
    static String kind_of(const Variant& value);
    void warn(const char* key, const String& message) const;

private:
    Dictionary object_;
    String prefix_;
};
