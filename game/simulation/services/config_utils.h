// The player's settings file "settings.cfg" in the per-user data folder: language, video, audio,
// guide progress and the per-slot guide, task and difficulty sections. One in-memory copy is
// loaded on first use and written whole on every save. Main thread only.
#pragma once

#include <cerrno>
#include <memory>
#include <vector>

#include "engine/core/config_file.h"
#include "engine/core/variant.h"

class ConfigUtils {
public:
    ConfigUtils() = delete;

    // Error codes are the platform's (errno values); 0 is success.
    static constexpr int OK = 0;
    // save() with no copy held.
    static constexpr int ERR_DOES_NOT_EXIST = ENOENT;
    // save() while an unreadable file could not be kept aside: it is not overwritten.
    static constexpr int ERR_KEPT_FILE_IN_PLACE = EBUSY;

    // The settings file under the per-user data folder.
    static inline const String CONFIG_PATH = "user://settings.cfg";

    // The stored value, or def when the section or key is missing.
    static Variant get_setting(const String& section, const String& key, const Variant& def = Variant());
    // Stores the value and, unless auto_save is false, saves the file.
    static void set_setting(const String& section, const String& key, const Variant& value, bool auto_save = true);
    static bool has_setting(const String& section, const String& key);
    // The stored number when it is finite and within [lo, hi], else def: a value of another
    // type or out of range is warned about (naming the file, section and key) and replaced by
    // def in the file.
    static double get_number(const String& section, const String& key, double def, double lo, double hi);
    // The stored flag, else def: a value that is no boolean is warned about and replaced by def.
    static bool get_flag(const String& section, const String& key, bool def);
    // Keys of a section; empty for a missing section.
    static std::vector<String> get_section_keys(const String& section);
    // Removes an existing key and saves unless auto_save is false; a missing key saves nothing.
    static void erase_setting(const String& section, const String& key, bool auto_save = true);
    // The same for a whole section.
    static void erase_section(const String& section, bool auto_save = true);
    // Writes the whole copy with a crash-safe replace and returns the write's code;
    // ERR_DOES_NOT_EXIST when no copy is held.
    static int save();
    // Drops the copy and loads the file again.
    static void reload();
    // Drops the copy without loading (the next access loads the file).
    static void unload();

    // The file's location on disk.
    static String config_file_path();

private:
    static ConfigFile& config();
    static void load();

    static inline std::unique_ptr<ConfigFile> _config;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    static inline bool _save_blocked = false;
};
