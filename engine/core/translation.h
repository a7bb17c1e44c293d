// Translated texts: content/translations/*.csv with a "key" column followed by one column per
// locale, any set of locales per table. Lookups fall back to "en", then "zh", then the key itself.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

class TranslationServer : public Object {
    OBJ_CLASS(TranslationServer, Object)
public:
    static TranslationServer* get();

    // Adds the rows of one table; false (and a log line) when it cannot be read or has no
    // "key" column. Later tables override earlier keys. A row with more or fewer cells than the
    // header is warned about (table, row, column) and keeps the cells it has.
    bool load_csv(const String& path);
    // Loads every *.csv of dir in name order; the number of tables loaded.
    int load_dir(const String& dir);
    bool load_csv_text(const String& text, const String& source_name = "<text>");
    void clear();

    // Emits "locale_changed" when the locale changes.
    void set_locale(const String& locale);
    const String& get_locale() const { return locale_; }
    std::vector<String> get_loaded_locales() const;
    String translate(const String& key) const;
    // The key's text in one locale, without fallback; the key itself when that locale lacks it.
    String translate_in(const String& key, const String& locale) const;
    bool has_key(const String& key) const;
    // One line per key that lacks a text in some loaded locale, naming its table, the locales
    // and the text shown instead; sorted by key.
    std::vector<String> missing_texts() const;
    // Warns each line of missing_texts() once; meant for start-up, after the tables are loaded.
    void warn_missing_texts() const;

    static void bind_members(ClassBinder& b);

private:
    String locale_ = "zh";
    // locale -> key -> text
    std::unordered_map<String, std::unordered_map<String, String>> tables_;
    // key -> the table that defined it last
    std::unordered_map<String, String> sources_;
};

String tr(const String& key);
