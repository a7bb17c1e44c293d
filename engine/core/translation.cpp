/*
 * Turns CSV tables into one text map per locale and answers lookups from those maps. Loading
 * passes from load_dir to load_csv, which hands the file's text to load_csv_text, where tables_
 * and sources_ are filled together. Lookups read tables_, and missing_texts compares both maps to
 * find the gaps. Loading adds to what is already there, so clear comes first when the tables must
 * be replaced as a whole. Texts are handed out as copies, so a listener of "locale_changed" has to
 * look its texts up again.
 */
#include "engine/core/translation.h"

#include <algorithm>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/print.h"

REGISTER_CLASS(TranslationServer);

namespace {

// Strips spaces and tabs at both ends, and a text of nothing else gives "". Other white space,
// such as a line break, stays.
String trim(const String& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == String::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

void TranslationServer::bind_members(ClassBinder& b) {
    b.signal("locale_changed");
    b.method("set_locale", &TranslationServer::set_locale);
    b.method("translate", &TranslationServer::translate);
}

TranslationServer* TranslationServer::get() {
    static TranslationServer* server = new TranslationServer();  // lives for the whole run
    return server;
}

bool TranslationServer::load_csv(const String& path) {
    String text, error;
    if (!FileAccess::read_text(path, text, &error)) {
        print_error("[TranslationServer] " + error);
        return false;
    }
    return load_csv_text(text, path);
}

bool TranslationServer::load_csv_text(const String& text, const String& source_name) {
    const std::vector<std::vector<String>> rows = Csv::parse_rows(text);
    // The header is checked before anything is stored, so a refused table leaves the loaded texts
    // as they were.
    if (rows.empty() || rows[0].empty() || trim(rows[0][0]) != "key") {
        print_error("[TranslationServer] " + source_name + ": the first column must be \"key\"");
        return false;
    }
    std::vector<String> locales;
    for (const String& h : rows[0]) locales.push_back(trim(h));
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<String>& row = rows[r];
        if (row.empty()) continue;  // a blank line
        const String key = trim(row[0]);
        if (key.empty()) continue;
        if (row.size() != locales.size()) {
            // r is 0 for the header, so r + 1 counts rows from 1: the first row below the header
            // is reported as row 2.
            const String where = source_name + " row " + std::to_string(r + 1) + " (" + key + "): " +
                                 std::to_string(row.size()) + " cells, header has " + std::to_string(locales.size());
            if (row.size() < locales.size())
                print_warning("[TranslationServer] " + where + "; column " + std::to_string(row.size() + 1) + " (\"" +
                              locales[row.size()] + "\") and after fall back");
            else
                print_warning("[TranslationServer] " + where + "; column " + std::to_string(locales.size() + 1) +
                              " and after are ignored");
        }
        // Recorded even when the row's text cells are all empty, so missing_texts can still report
        // a key without any text.
        sources_[key] = source_name;
        for (size_t c = 1; c < row.size() && c < locales.size(); ++c) {
            if (locales[c].empty() || row[c].empty()) continue;  // empty cells fall back
            // A locale's map is made by its first non-empty cell, so a column that is empty
            // throughout does not count as a loaded locale. A text here replaces one from an
            // earlier table, while an empty cell leaves it in place.
            tables_[locales[c]][key] = row[c];
        }
    }
    return true;
}

int TranslationServer::load_dir(const String& dir) {
    int loaded = 0;
    for (const String& name : FileAccess::list_dir(dir)) {
        // The length test comes first because size() - 4 would wrap around for a shorter name. The
        // match is case-sensitive: "ui.CSV" is skipped.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".csv") != 0) continue;
        if (load_csv(dir + "/" + name)) ++loaded;
    }
    return loaded;
}

void TranslationServer::clear() {
    tables_.clear();
    sources_.clear();
}

void TranslationServer::set_locale(const String& locale) {
    if (locale == locale_) return;
    locale_ = locale;
    // Emitted after locale_ is set, so listeners that call translate already get the new language.
    emit_signal("locale_changed");
}

std::vector<String> TranslationServer::get_loaded_locales() const {
    std::vector<String> out;
    for (const auto& [loc, table] : tables_) out.push_back(loc);
    // tables_ has no order of its own; sorting also fixes the order in which missing_texts names
    // the locales.
    std::sort(out.begin(), out.end());
    return out;
}

String TranslationServer::translate_in(const String& key, const String& locale) const {
    auto t = tables_.find(locale);
    if (t == tables_.end()) return key;
    auto it = t->second.find(key);
    return it == t->second.end() ? key : it->second;
}

String TranslationServer::translate(const String& key) const {
    // A null result means that the locale or the key is absent, and the search moves on. The
    // pointer leads into the table, so no text is copied until one is returned.
    auto lookup = [&](const String& loc) -> const String* {
        auto t = tables_.find(loc);
        if (t == tables_.end()) return nullptr;
        auto it = t->second.find(key);
        return it == t->second.end() ? nullptr : &it->second;
    };
    if (const String* s = lookup(locale_)) return *s;
    // "zh_CN" also finds "zh".
    if (size_t sep = locale_.find_first_of("_-"); sep != String::npos)
        if (const String* s = lookup(locale_.substr(0, sep))) return *s;
    if (const String* s = lookup("en")) return *s;
    if (const String* s = lookup("zh")) return *s;
    return key;
}

bool TranslationServer::has_key(const String& key) const {
    for (const auto& [loc, table] : tables_)
        if (table.count(key)) return true;
    return false;
}

std::vector<String> TranslationServer::missing_texts() const {
    const std::vector<String> locales = get_loaded_locales();
    std::vector<String> keys;
    keys.reserve(sources_.size());
    for (const auto& [key, source] : sources_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    std::vector<String> out;
    for (const String& key : keys) {
        String missing;
        for (const String& loc : locales)
            if (!tables_.at(loc).count(key)) missing += (missing.empty() ? "" : ", ") + loc;
        if (missing.empty()) continue;
        String shown = "the key";
        // The same order as the last steps of translate: "en", then "zh", and "the key" when
        // neither has a text.
        for (const char* fallback : {"en", "zh"}) {
            auto t = tables_.find(fallback);
            if (t != tables_.end() && t->second.count(key)) {
                shown = String("\"") + fallback + "\"";
                break;
            }
        }
        out.push_back(key + " (" + sources_.at(key) + "): no text in " + missing + "; shows " + shown);
    }
    return out;
}

void TranslationServer::warn_missing_texts() const {
    for (const String& line : missing_texts()) print_warning("[TranslationServer] " + line);
}

String tr(const String& key) { return TranslationServer::get()->translate(key); }
