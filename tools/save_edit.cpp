#include "tools/save_edit.h"

#include <cstdio>

#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "game/simulation/save_file_editor.h"

namespace {

const char* USAGE =
    "usage: contenttool save-edit [--user-dir DIR] minus_hour [--m-hour H]\n"
    "       contenttool save-edit [--user-dir DIR] set KEY=VALUE... [--where KEY=VALUE...]\n";

Variant parse_value(const String& text) {
    String error;
    Variant v = JSON::parse(text, &error);
    return error.empty() ? v : Variant(text);
}

bool add_pair(Dictionary& into, const String& arg) {
    size_t eq = arg.find('=');
    if (eq == String::npos || eq == 0) return false;
    into[arg.substr(0, eq)] = parse_value(arg.substr(eq + 1));
    return true;
}

}  // namespace

int run_save_edit(const SubcommandArgs& args) {
    String command;
    double m_hour = 5.0;
    bool has_m_hour = false;
    Dictionary prop, condition;
    bool in_where = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const String& a = args[i];
        if (a == "--user-dir" && i + 1 < args.size()) {
            Paths::set_user_dir(args[++i]);
        } else if (a.rfind("--user-dir=", 0) == 0) {
            Paths::set_user_dir(a.substr(11));
        } else if (a == "--m-hour" && i + 1 < args.size()) {
            m_hour = Variant(args[++i]).to_float();
            has_m_hour = true;
        } else if (a == "--where") {
            in_where = true;
        } else if (command.empty()) {
            command = a;
        } else if (command == "set" && add_pair(in_where ? condition : prop, a)) {
        } else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (command != "minus_hour" && !(command == "set" && !prop.empty())) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (has_m_hour && command != "minus_hour") {
        std::fputs(USAGE, stderr);
        return 2;
    }

    // No game runs here, so no saving manager can write a missing slot: the edit fails instead.
    SaveFileEditor editor;
    editor.m_hour = m_hour;
    bool ok = command == "minus_hour" ? editor.minus_hour() : editor.edit_prop(prop, condition);
    return ok ? 0 : 1;
}
