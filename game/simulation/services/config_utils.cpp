/*
 * Holds the settings in one ConfigFile that config() loads on first access; the getters and
 * setters all go through it. Setters change the copy in memory and then write the whole file
 * unless told not to. A file that cannot be loaded is renamed before anything is saved, and if the
 * rename fails, a flag makes save() refuse to write. The typed getters can write too, because they
 * replace a bad value with the default.
 */
#include "game/simulation/services/config_utils.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "game/simulation/services/logger.h"

namespace {
// Keeps an unreadable settings file next to the original so a new save cannot destroy it.
bool move_aside(const String& path, String& aside) {
    // The name is made unique by time and then by counter: "settings.cfg.corrupt-1700000000", then
    // the same with "-1", "-2" and so on, up to "-999".
    const String base = path + ".corrupt-" + std::to_string(Clock::unix_time());
    aside = base;
    for (int n = 1; FileAccess::exists(aside) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    String error;
    if (!FileAccess::rename(path, aside, &error)) {
        Logger::error("[SettingsManager] 无法保留损坏的配置文件 %s: %s", path, error);
        return false;
    }
    return true;
}
}  // namespace

String ConfigUtils::config_file_path() { return Paths::user_path(CONFIG_PATH); }

void ConfigUtils::load() {
    _config = std::make_unique<ConfigFile>();
    // Each load judges the file afresh, so a block left by an earlier failure is lifted here.
    _save_blocked = false;
    const String path = config_file_path();
    if (!FileAccess::exists(path)) return;  // first run: start empty, no message

    String error;
    if (_config->load(path, &error)) return;
    // A failed load may carry no error number. EIO then keeps the reported code from being 0,
    // which means success.
    const int code = _config->last_error() ? _config->last_error() : EIO;
    print_error(format("[SettingsManager] 加载配置失败，错误码: %d", code));
    Logger::debug("[SettingsManager] " + error);
    // A new object drops whatever the failed load may have left in the old one, so lookups fall
    // back to their defaults.
    _config = std::make_unique<ConfigFile>();
    // The file may hold every slot's guide, task and difficulty progress: keep it rather than
    // letting the next save replace it.
    String aside;
    if (move_aside(path, aside))
        Logger::warn("[SettingsManager] 配置文件无法读取，已另存为 %s，将使用默认设置", aside);
    else
        _save_blocked = true;
}

// The reference is good only until reload() or unload() destroys the object, so fetch it anew for
// each operation.
ConfigFile& ConfigUtils::config() {
    if (!_config) load();
    return *_config;
}

Variant ConfigUtils::get_setting(const String& section, const String& key, const Variant& def) {
    return config().get_value(section, key, def);
}

void ConfigUtils::set_setting(const String& section, const String& key, const Variant& value, bool auto_save) {
    config().set_value(section, key, value);
    if (auto_save) save();
}

double ConfigUtils::get_number(const String& section, const String& key, double def, double lo, double hi) {
    const Variant v = get_setting(section, key, def);
    // Both bounds are included: with lo 0, hi 1 and def 0.5, a stored 1 is returned, while 1.5 or
    // a string becomes 0.5. A missing key sends def through the same test, so def must lie within
    // the bounds or each read would warn and save.
    if (v.is_num() && std::isfinite(v.to_float()) && v.to_float() >= lo && v.to_float() <= hi) return v.to_float();
    Logger::warn("[SettingsManager] %s 中 [%s] %s 的值 %s 无效（应为 %s 到 %s 之间的数），已改用 %s", CONFIG_PATH, section, key,
                 v.stringify(), lo, hi, def);
    set_setting(section, key, def);
    return def;
}

bool ConfigUtils::get_flag(const String& section, const String& key, bool def) {
    const Variant v = get_setting(section, key, def);
    if (v.get_type() == Variant::BOOL) return v.to_bool();
    Logger::warn("[SettingsManager] %s 中 [%s] %s 的值 %s 无效（应为 true 或 false），已改用 %s", CONFIG_PATH, section, key,
                 v.stringify(), def);
    set_setting(section, key, def);
    return def;
}

bool ConfigUtils::has_setting(const String& section, const String& key) {
    return config().has_section_key(section, key);
}

std::vector<String> ConfigUtils::get_section_keys(const String& section) {
    ConfigFile& c = config();
    if (!c.has_section(section)) return {};
    return c.get_section_keys(section);
}

void ConfigUtils::erase_setting(const String& section, const String& key, bool auto_save) {
    ConfigFile& c = config();
    if (!c.has_section_key(section, key)) return;
    c.erase_section_key(section, key);
    if (auto_save) save();
}

void ConfigUtils::erase_section(const String& section, bool auto_save) {
    ConfigFile& c = config();
    if (!c.has_section(section)) return;
    c.erase_section(section);
    if (auto_save) save();
}

int ConfigUtils::save() {
    if (!_config) return ERR_DOES_NOT_EXIST;
    int code = OK;
    String error;
    const String path = config_file_path();
    // While the block lasts, changed settings live in memory only.
    if (_save_blocked) {
        code = ERR_KEPT_FILE_IN_PLACE;
        error = "the unreadable settings file could not be kept aside, so it is not overwritten";
    } else {
        if (!_config->save(path, &error)) code = _config->last_error() ? _config->last_error() : EIO;
    }
    if (code != OK) {
        print_error(format("[SettingsManager] 保存配置失败，错误码: %d", code));
        Logger::debug("[SettingsManager] %s: %s", path, error);
    }
    return code;
}

// Changes made with auto_save off and not saved since are lost here.
void ConfigUtils::reload() {
    _config.reset();
    load();
}

void ConfigUtils::unload() {
    _config.reset();
    // Without a copy save() writes nothing, and the next load sets the flag again if the file
    // still cannot be moved.
    _save_blocked = false;
}
