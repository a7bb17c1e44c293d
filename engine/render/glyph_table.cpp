/*
 * Looks up which emoji, background and size stand for a picture path, using a CSV table in the
 * content folder. find() loads the table on first use, after reload() or when the content root has
 * changed, and parse() turns its text into entries, warning about rows it skips. Paths in the
 * table and in queries both go through normalize(), so they compare without file extensions. A
 * single mutex guards the shared table.
 */
#include "engine/render/glyph_table.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/csv.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"

namespace {

struct LoadedTable {
    String root;
    bool loaded = false;
    std::vector<GlyphEntry> entries;
};

LoadedTable& table() {
    static LoadedTable t;
    return t;
}

std::mutex& table_mutex() {
    static std::mutex m;
    return m;
}

String trim(const String& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == String::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

String GlyphTable::normalize(const String& picture_path) {
    String p = Paths::content_relative(picture_path);
    const size_t slash = p.find_last_of('/');
    const size_t dot = p.find_last_of('.');
    // Only a dot after the last slash starts an extension: "ui/v1.2/icon.png" loses ".png", but
    // "ui/v1.2/icon" stays whole.
    if (dot != String::npos && (slash == String::npos || dot > slash)) p = p.substr(0, dot);
    return p;
}

std::vector<GlyphEntry> GlyphTable::parse(const String& csv_text, const String& origin) {
    std::vector<GlyphEntry> out;
    std::unordered_map<String, int> first_line;
    size_t start = 0;
    int line_no = 0;
    // With <=, text after the last newline is still read; the step past the end then stops the
    // loop.
    while (start <= csv_text.size()) {
        size_t end = csv_text.find('\n', start);
        if (end == String::npos) end = csv_text.size();
        const String line = csv_text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        if (line_no == 1 || trim(line).empty()) continue;  // header, blank lines
        const std::vector<std::vector<String>> rows = Csv::parse_rows(line);
        const std::vector<String> cells = rows.empty() ? std::vector<String>() : rows.front();
        const String where = origin + " line " + std::to_string(line_no);
        if (cells.size() != 4 || trim(cells[0]).empty() || trim(cells[1]).empty()) {
            print_warning("[GlyphTable] " + where + ": expected path,emoji,background,size; skipped");
            continue;
        }
        GlyphEntry e;
        const String path = trim(cells[0]);
        // A trailing slash marks a row for everything below a folder, and it is kept because
        // find() tests for it.
        e.path = path.back() == '/' ? path : normalize(path);
        e.emoji = trim(cells[1]);
        e.background = Color::from_html(trim(cells[2]).c_str(), Color(0, 0, 0, 0));
        const String size_text = trim(cells[3]);
        int size = size_text.empty() ? -1 : 0;
        for (char c : size_text) {
            // The range is tested before each digit is added, so size cannot overflow: "20480"
            // stops at its last digit, while "2048" ends the loop and fails the check below.
            if (c < '0' || c > '9' || size < 0 || size > 1024) {
                size = -1;  // a non-digit or too many digits: no size
                break;
            }
            size = size * 10 + (c - '0');
        }
        if (size < 8 || size > 1024) {
            print_warning("[GlyphTable] " + where + ": size must be 8 to 1024; skipped");
            continue;
        }
        e.size = size;
        // The first row of a path is the one looked up; a later one is a merge slip.
        if (const auto seen = first_line.find(e.path); seen != first_line.end()) {
            print_warning("[GlyphTable] " + where + ": " + e.path + " repeats line " + std::to_string(seen->second) +
                          "; skipped");
            continue;
        }
        // Only accepted rows are remembered, so a row skipped for a bad size does not block a
        // later correct one.
        first_line.emplace(e.path, line_no);
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<GlyphEntry> GlyphTable::find(const String& picture_path) {
    std::lock_guard lock(table_mutex());
    LoadedTable& t = table();
    const String root = Paths::content_root();
    if (!t.loaded || t.root != root) {
        t.root = root;
        // Set even if the file turns out to be missing, so it is not looked for again on every
        // call.
        t.loaded = true;
        t.entries.clear();
        String text;
        const String file = Paths::content_path(TABLE_PATH);
        if (FileAccess::exists(file) && FileAccess::read_text(file, text)) t.entries = parse(text, file);
    }
    const String key = normalize(picture_path);
    const GlyphEntry* best = nullptr;
    for (const GlyphEntry& e : t.entries) {
        // An exact match wins at once, and a copy is returned because a later load replaces the
        // entries.
        if (e.path == key) return e;
        const bool covers = e.path.back() == '/'
                                ? key.rfind(e.path, 0) == 0
                                : key.size() > e.path.size() && key.rfind(e.path, 0) == 0 && key[e.path.size()] == '/';
        // The longest covering row wins: for "ui/icons/home", "ui/icons" beats "ui/". The slash
        // test keeps "ui/icons" from covering "ui/icons2/home".
        if (covers && (!best || e.path.size() > best->path.size())) best = &e;
    }
    if (best) return *best;
    return std::nullopt;
}

void GlyphTable::reload() {
    std::lock_guard lock(table_mutex());
    // Only marks the table as stale; the file is read again by the next find().
    table().loaded = false;
}
