// Consistency pass over a content root: records that do not load, record paths that point
// nowhere, malformed tables and translation keys without texts. Each check returns what is wrong
// in words, one line per fault, so a failing test names every broken file at once.
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <regex>
#include <vector>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/render/glyph_table.h"
#include "engine/scene/resource_loader.h"
#include "game/simulation/services/resource_cache.h"
#include "game/simulation/utils/file_utils.h"

namespace content_check {

// Texts of one translation key and the table and row that hold it.
struct TranslationEntry {
    String zh;
    String en;
    String source;
    size_t row = 0;
    // locale -> text, for every locale column of the table
    std::map<String, String> texts;
};

struct TranslationTables {
    std::map<String, TranslationEntry> entries;
    std::vector<String> problems;
};

// A translation key a record or the code shows, and where it comes from.
struct KeyUse {
    String origin;
    String key;
};

struct RecordReport {
    std::vector<String> problems;
    std::vector<KeyUse> text_keys;
    size_t records = 0;
};

// Record fields that hold translation keys. Fields that may also hold plain text count only when
// their value is shaped like a key.
struct TextKeyField {
    const char* record_class;
    const char* field;
    bool may_be_plain_text;
};
inline const std::vector<TextKeyField>& text_key_fields() {
    static const std::vector<TextKeyField> fields{
        {"JobData", "job_name", false},
        {"CourseData", "course_name", false},
        {"TravelData", "travel_name", false},
        {"DialogData", "content", true},
        {"DialogData", "correct_answer", true},
        {"DialogData", "wrong_answer", true},
        {"BuffData", "buff_name", true},
        {"BuffData", "description", true},
        {"Item", "display_name", false},
        {"Item", "description", false},
        {"Item", "effect", false},
        {"InvestmentData", "investment_name", false},
        {"InvestmentData", "description", false},
        {"CompanyData", "company_name", false},
        {"CompanyData", "description", false},
        {"CompanyData", "type", false},
        {"NPCData", "npc_name", false},
        {"NPCData", "description", false},
    };
    return fields;
}

inline String trimmed(const String& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == String::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

inline bool looks_like_key(const String& s) {
    static const std::regex key_shape("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    return std::regex_match(s, key_shape);
}

// The format directives of a text in order ("%s", "%d", ...), without "%%".
inline std::vector<String> placeholders(const String& text) {
    static const std::regex directive("%[-+ 0#]*[0-9]*(\\.[0-9]+)?[sdifx%]");
    std::vector<String> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), directive); it != std::sregex_iterator(); ++it) {
        String d = it->str();
        if (d != "%%") out.push_back(d);
    }
    return out;
}

// The named placeholders ("{0}", "{name}") and rich-text tags ("[b]", "[color=#FF3366]",
// "[/color]") of a text, sorted: a translation may move them but keeps every one.
inline std::vector<String> markup(const String& text) {
    static const std::regex mark("\\{[0-9A-Za-z_]*\\}|\\[/?[a-z_]+(=[^\\]]*)?\\]");
    std::vector<String> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    std::sort(out.begin(), out.end());
    return out;
}

inline bool has_suffix(const String& s, const char* suffix) {
    const String suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// Rows of one CSV file, or a problem line when it cannot be read.
inline bool read_rows(const String& path, std::vector<std::vector<String>>& rows, std::vector<String>& problems) {
    String text, error;
    if (!FileAccess::read_text(path, text, &error)) {
        problems.push_back(path + ": cannot be read: " + error);
        return false;
    }
    rows = Csv::parse_rows(text);
    if (rows.empty() || rows.front().empty()) {
        problems.push_back(path + ": no header row");
        return false;
    }
    return true;
}

// Every *.csv of dir: rows of the header's width, a key, a non-empty zh cell, and each key in one
// row only. The texts of the other locales are judged by check_locales.
inline TranslationTables read_translation_tables(const String& dir) {
    TranslationTables out;
    const std::vector<String> names = FileAccess::list_dir(dir);
    for (const String& name : names) {
        if (!has_suffix(name, ".csv")) continue;
        const String path = dir + "/" + name;
        std::vector<std::vector<String>> rows;
        if (!read_rows(path, rows, out.problems)) continue;
        const std::vector<String>& header = rows.front();
        int key_col = -1, zh_col = -1, en_col = -1;
        for (size_t c = 0; c < header.size(); ++c) {
            const String h = trimmed(header[c]);
            if (h == "key") key_col = int(c);
            if (h == "zh") zh_col = int(c);
            if (h == "en") en_col = int(c);
        }
        if (key_col != 0 || zh_col < 0 || en_col < 0) {
            out.problems.push_back(path + ": header must start with \"key\" and have \"zh\" and \"en\"");
            continue;
        }
        for (size_t r = 1; r < rows.size(); ++r) {
            const std::vector<String>& row = rows[r];
            const String where = path + " row " + std::to_string(r + 1);
            if (row.empty()) continue;  // blank line
            if (row.size() != header.size()) {
                out.problems.push_back(where + ": " + std::to_string(row.size()) + " cells, header has " +
                                       std::to_string(header.size()));
                continue;
            }
            const String key = trimmed(row[key_col]);
            if (key.empty()) {
                out.problems.push_back(where + ": empty key");
                continue;
            }
            TranslationEntry e{row[zh_col], row[en_col], path, r + 1, {}};
            for (size_t c = 1; c < header.size(); ++c) e.texts[trimmed(header[c])] = row[c];
            if (trimmed(e.zh).empty()) out.problems.push_back(where + " (" + key + "): empty zh cell");
            auto [it, inserted] = out.entries.emplace(key, e);
            if (!inserted) out.problems.push_back(where + ": key " + key + " already defined in " + it->second.source);
        }
    }
    return out;
}

// Every *.csv of dir (designer tables): each record as wide as the header.
inline std::vector<String> check_table_widths(const String& dir) {
    std::vector<String> problems;
    for (const String& name : FileAccess::list_dir(dir)) {
        if (!has_suffix(name, ".csv")) continue;
        const String path = dir + "/" + name;
        std::vector<std::vector<String>> rows;
        if (!read_rows(path, rows, problems)) continue;
        for (size_t r = 1; r < rows.size(); ++r)
            if (!rows[r].empty() && rows[r].size() != rows.front().size())
                problems.push_back(path + " row " + std::to_string(r + 1) + ": " + std::to_string(rows[r].size()) +
                                   " cells, header has " + std::to_string(rows.front().size()));
    }
    return problems;
}

// Whether a content path ("resource/..." or "res://resource/...") names something: a record, a
// folder when it ends in "/", a file of another format by its extension, or a picture of the
// glyph table.
inline bool reference_resolves(const String& ref) {
    String rel = ref.rfind("res://", 0) == 0 ? ref.substr(6) : ref;
    if (!rel.empty() && rel.back() == '/') return FileAccess::dir_exists(Paths::content_path(rel));
    if (GlyphTable::find(rel)) return true;
    const size_t slash = rel.find_last_of('/');
    const size_t dot = rel.find_last_of('.');
    const String ext = (dot != String::npos && (slash == String::npos || dot > slash)) ? rel.substr(dot + 1) : "";
    if (ext.empty() || ext == "json" || ext == "tres" || ext == "res") return ResourceLoader::exists(rel);
    return ResourceLoader::normalize_path(rel) != "" && FileAccess::exists(Paths::content_path(rel));
}

// JSON files under resource/ that are designer seeds, not records.
inline bool is_json_seed(const String& record_path) { return record_path.find("/default_json/") != String::npos; }

inline bool looks_like_reference(const String& s) {
    return s.rfind("resource/", 0) == 0 || s.rfind("res://resource/", 0) == 0;
}

// Collects every dangling record path in a record value, its dictionary keys included.
inline void check_references(const Variant& v, const String& where, std::vector<String>& problems) {
    if (v.is_string()) {
        if (looks_like_reference(v.as_string()) && !reference_resolves(v.as_string()))
            problems.push_back(where + ": \"" + v.as_string() + "\" resolves to nothing");
    } else if (v.is_array()) {
        const Array a = v.as_array();
        for (size_t i = 0; i < a.size(); ++i) check_references(a[i], where + "[" + std::to_string(i) + "]", problems);
    } else if (v.is_dict()) {
        for (const auto& [k, item] : v.as_dict()) {
            check_references(k, where + " key", problems);
            check_references(item, where + "." + k.to_string(), problems);
        }
    }
}

// JSON index files the game reads whole (not records): they must parse as JSON objects.
inline bool is_index_file(const String& path) { return ResourceCache::is_index_file(path); }

// Loads every record under resource/ of the current content root. A record fails when its file
// is no JSON object, names no class, does not load, loads as another class, or logs a warning or
// error while loading (a field its class lacks or a value of the wrong type).
inline RecordReport check_records() {
    RecordReport out;
    std::mutex lines_mutex;
    std::vector<String> lines;
    const int sink = add_print_sink([&](PrintChannel ch, const String& text) {
        if (ch == PrintChannel::LINE) return;
        std::lock_guard lock(lines_mutex);
        lines.push_back(text);
    });
    for (const String& path : ResourceLoader::list_dir("resource", true)) {
        if (is_json_seed(path)) continue;
        ++out.records;
        String text, error;
        if (!FileAccess::read_text(ResourceLoader::record_file(path), text, &error)) {
            out.problems.push_back(path + ": cannot be read: " + error);
            continue;
        }
        int error_line = 0;
        const Variant parsed = JSON::parse(text, &error, &error_line);
        if (!parsed.is_dict()) {
            out.problems.push_back(path + ": not a JSON object (line " + std::to_string(error_line) + ": " + error +
                                   ")");
            continue;
        }
        if (is_index_file(path)) continue;
        const Dictionary data = parsed.as_dict();
        const String cls = ResourceLoader::record_class(data);
        if (cls.empty()) {
            out.problems.push_back(path + ": names no class under \"" + ResourceLoader::CLASS_KEY + "\"");
            continue;
        }
        {
            std::lock_guard lock(lines_mutex);
            lines.clear();
        }
        const Ref<Resource> record = ResourceLoader::load(path, "", false);
        {
            std::lock_guard lock(lines_mutex);
            for (const String& line : lines) out.problems.push_back(path + ": " + line);
        }
        if (record.is_null()) {
            out.problems.push_back(path + ": does not load as " + cls);
            continue;
        }
        if (String(record->get_class()) != cls)
            out.problems.push_back(path + ": loads as " + record->get_class() + ", names " + cls);
        for (const auto& [k, v] : data) {
            if (k.to_string() == ResourceLoader::CLASS_KEY) continue;
            check_references(v, path + "." + k.to_string(), out.problems);
        }
        for (const TextKeyField& f : text_key_fields()) {
            if (!record->is_class(f.record_class)) continue;
            // The field as written: some fields read back translated.
            const String value = data.get(f.field, record->get(f.field)).to_string();
            if (value.empty() || (f.may_be_plain_text && !looks_like_key(value))) continue;
            out.text_keys.push_back({path + "." + f.field, value});
        }
    }
    remove_print_sink(sink);
    return out;
}

// The names of the categories and tabs of the category seed, which the category screens show.
inline std::vector<KeyUse> category_seed_keys() {
    const String seed = "resource/data/default_json/inventory_categories.json";
    std::vector<KeyUse> keys;
    const Variant data = FileUtils::read_json(seed);
    for (const Variant& c : data.as_dict().get("categories", Array()).as_array()) {
        const Dictionary category = c.as_dict();
        keys.push_back({seed + " " + category.get("id", "").to_string(), category.get("display_name", "").to_string()});
        for (const Variant& t : category.get("tabs", Array()).as_array())
            keys.push_back(
                {seed + " " + t.as_dict().get("id", "").to_string(), t.as_dict().get("display_name", "").to_string()});
    }
    return keys;
}

// Keys without a zh or en text, one line each.
inline std::vector<String> untranslated(const TranslationTables& tables, const std::vector<KeyUse>& uses) {
    std::vector<String> problems;
    for (const KeyUse& use : uses) {
        auto it = tables.entries.find(use.key);
        if (it == tables.entries.end())
            problems.push_back(use.origin + ": key " + use.key + " has no translation");
        else if (trimmed(it->second.zh).empty() || trimmed(it->second.en).empty())
            problems.push_back(use.origin + ": key " + use.key + " lacks a zh or en text");
    }
    return problems;
}

// Every key of the tables against the given locales: a table without a locale's column (once
// per table), an empty text (per row and locale), and a text that drops, adds or reorders the
// zh text's format directives or drops or adds a placeholder or tag.
inline std::vector<String> check_locales(const TranslationTables& tables, const std::vector<String>& locales) {
    std::vector<String> problems;
    std::map<String, std::vector<const std::pair<const String, TranslationEntry>*>> by_table;
    for (const auto& entry : tables.entries) by_table[entry.second.source].push_back(&entry);
    for (auto& [source, entries] : by_table) {
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->second.row < b->second.row; });
        const TranslationEntry& first = entries.front()->second;
        for (const String& locale : locales)
            if (!first.texts.count(locale)) problems.push_back(source + ": no \"" + locale + "\" column");
        for (const auto* entry : entries) {
            const TranslationEntry& e = entry->second;
            const String where = e.source + " row " + std::to_string(e.row) + " (" + entry->first + ")";
            for (const String& locale : locales) {
                auto text = e.texts.find(locale);
                if (text == e.texts.end() || locale == "zh") continue;
                if (trimmed(text->second).empty()) {
                    problems.push_back(where + " \"" + locale + "\": empty text");
                    continue;
                }
                if (placeholders(text->second) != placeholders(e.zh))
                    problems.push_back(where + " \"" + locale + "\": format directives differ from zh");
                if (markup(text->second) != markup(e.zh))
                    problems.push_back(where + " \"" + locale + "\": placeholders or tags differ from zh");
            }
        }
    }
    return problems;
}

inline String joined(const std::vector<String>& lines) {
    String out;
    for (const String& l : lines) out += "\n  " + l;
    return out;
}

}  // namespace content_check
