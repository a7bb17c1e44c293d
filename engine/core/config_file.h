// A settings file a player can read and edit: "[section]" lines followed by "key=value" lines.
// Values are written as literals that read back as the same Variant type.
#pragma once

#include <vector>

#include "engine/core/variant.h"

class ConfigFile {
public:
    void set_value(const String& section, const String& key, const Variant& value);
    Variant get_value(const String& section, const String& key, const Variant& def = Variant()) const;
    bool has_section(const String& section) const;
    bool has_section_key(const String& section, const String& key) const;
    void erase_section(const String& section);
    void erase_section_key(const String& section, const String& key);
    std::vector<String> get_sections() const;
    std::vector<String> get_section_keys(const String& section) const;
    void clear();

    // load and parse replace the contents only on success; error gets the reason and line.
    bool load(const String& path, String* error = nullptr);
    bool parse(const String& text, String* error = nullptr);
    String to_text() const;
    // Crash-safe replace of path with to_text().
    bool save(const String& path, String* error = nullptr) const;

    // 0 after a successful load or save; else the errno of the failed read or write, or
    // EINVAL for a parse error (ENOENT: the file does not exist).
    int last_error() const { return last_error_; }

    // A value as written in the file, and back; parse_value gives false on malformed text.
    static String value_to_text(const Variant& v);
    static bool parse_value(const String& text, Variant& out, String* error = nullptr);

private:
    Dictionary sections_;
    mutable int last_error_ = 0;  // section name -> Dictionary of key -> value, in insertion order
};
