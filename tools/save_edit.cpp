#include "tools/save_edit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/config_file.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/save_file_editor.h"
#include "game/simulation/saving/saving_manager.h"

namespace {

const char* USAGE =
    "usage: contenttool save-edit [--user-dir DIR] minus_hour [--m-hour H]\n"
    "       contenttool save-edit [--user-dir DIR] set KEY=VALUE... [--where KEY=VALUE...]\n";

int usage_error(const String& why = "") {
    if (!why.empty()) std::fprintf(stderr, "save-edit: %s\n", why.c_str());
    std::fputs(USAGE, stderr);
    return 2;
}

// A finite real written in full ("5", "2.5", "-1e2"); false for anything else.
bool parse_real(const String& text, double& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return !text.empty() && res.ec == std::errc() && res.ptr == end && std::isfinite(out);
}

bool parse_whole(const String& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return !text.empty() && res.ec == std::errc() && res.ptr == end;
}

// Reads a command-line text as a value of the given type: numbers stay numbers (a whole field
// takes only whole numbers), texts and paths take the text as it stands, containers take JSON,
// the other value types their settings-file form ("Vector2(1, 2)"). False when it does not
// read as that type.
bool value_of_type(Variant::Type type, const String& text, Variant& out) {
    switch (type) {
        case Variant::NIL: {
            String error;
            Variant v = JSON::parse(text, &error);
            out = error.empty() ? v : Variant(text);
            return true;
        }
        case Variant::BOOL:
            if (text != "true" && text != "false") return false;
            out = text == "true";
            return true;
        case Variant::INT: {
            int64_t n = 0;
            if (!parse_whole(text, n)) return false;
            out = n;
            return true;
        }
        case Variant::FLOAT: {
            double d = 0;
            if (!parse_real(text, d)) return false;
            out = d;
            return true;
        }
        case Variant::STRING:
            out = text;
            return true;
        case Variant::NODE_PATH:
            out = NodePath(text);
            return true;
        case Variant::ARRAY:
        case Variant::DICTIONARY: {
            String error;
            Variant v = JSON::parse(text, &error);
            if (!error.empty() || v.get_type() != type) return false;
            out = v;
            return true;
        }
        default: {
            Variant v;
            if (!ConfigFile::parse_value(text, v) || v.get_type() != type) return false;
            out = v;
            return true;
        }
    }
}

struct Pair {
    String key;
    String text;
};

bool split_pair(const String& arg, std::vector<Pair>& into) {
    size_t eq = arg.find('=');
    if (eq == String::npos || eq == 0) return false;
    into.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    return true;
}

// A condition value: JSON when it reads as JSON, else the text.
Variant condition_value(const String& text) {
    String error;
    Variant v = JSON::parse(text, &error);
    return error.empty() ? v : Variant(text);
}

bool matches(const Dictionary& record, const Dictionary& condition) {
    for (const auto& [key, value] : condition)
        if (!record.has(key) || record.get(key) != value) return false;
    return true;
}

// The values to write, each read as the type of the field it replaces in the records that the
// edit touches. False (with a line on stderr) when a value does not read as that type.
bool typed_values(const std::vector<Pair>& pairs, const Dictionary& condition, Dictionary& prop) {
    const SaveFileEditor editor;
    Bytes data;
    String error;
    const String path = SavingManager::slot_file_path(editor.slot);
    if (!FileAccess::read_bytes(path, data, &error)) {
        std::fprintf(stderr, "save-edit: cannot read %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    SaveFile::ReadResult read = SaveFile::read_records(data, editor.save_json);
    if (!read.complete) {
        std::fprintf(stderr, "save-edit: %s is damaged (%s); nothing changed\n", path.c_str(), read.error.c_str());
        return false;
    }
    for (const Pair& pair : pairs) {
        Variant chosen;
        bool found = false;
        for (const Dictionary& record : read.records) {
            const Variant* field = record.getptr(pair.key);
            if (!field || !matches(record, condition)) continue;
            Variant value;
            if (!value_of_type(field->get_type(), pair.text, value)) {
                std::fprintf(stderr, "save-edit: %s holds a %s; '%s' is not one\n", pair.key.c_str(),
                             Variant::type_name(field->get_type()), pair.text.c_str());
                return false;
            }
            if (found && (value.get_type() != chosen.get_type() || value != chosen)) {
                std::fprintf(stderr, "save-edit: %s holds values of different types in different records\n",
                             pair.key.c_str());
                return false;
            }
            chosen = value;
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "save-edit: no record to edit holds %s\n", pair.key.c_str());
            chosen = condition_value(pair.text);  // changes nothing: no record holds the key
        }
        prop[pair.key] = chosen;
    }
    return true;
}

}  // namespace

int run_save_edit(const SubcommandArgs& args) {
    String command;
    double m_hour = 5.0;
    bool has_m_hour = false;
    std::vector<Pair> prop_texts, condition_texts;
    bool in_where = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const String& a = args[i];
        if (a == "--user-dir" && i + 1 < args.size()) {
            Paths::set_user_dir(args[++i]);
        } else if (a.rfind("--user-dir=", 0) == 0) {
            Paths::set_user_dir(a.substr(11));
        } else if (a == "--m-hour") {
            if (i + 1 >= args.size() || !parse_real(args[i + 1], m_hour))
                return usage_error("--m-hour takes a finite number of hours");
            ++i;
            has_m_hour = true;
        } else if (a == "--where") {
            in_where = true;
        } else if (command.empty()) {
            command = a;
        } else if (command == "set" && split_pair(a, in_where ? condition_texts : prop_texts)) {
        } else {
            return usage_error();
        }
    }
    if (command != "minus_hour" && !(command == "set" && !prop_texts.empty())) return usage_error();
    if (has_m_hour && command != "minus_hour") return usage_error();

    // No game runs here, so no saving manager can write a missing slot: the edit fails instead.
    SaveFileEditor editor;
    editor.m_hour = m_hour;
    if (command == "minus_hour") return editor.minus_hour() ? 0 : 1;

    Dictionary prop, condition;
    for (const Pair& pair : condition_texts) condition[pair.key] = condition_value(pair.text);
    if (!typed_values(prop_texts, condition, prop)) return 1;
    return editor.edit_prop(prop, condition) ? 0 : 1;
}
