// The values the game reads from its settings file: the input is the whole file. Whatever it
// holds, each volume the sound manager reads is a number in [0, 1], the window flag a boolean,
// and a value refused is replaced in the file, so that reading it again gives the same.
#include <cmath>
#include <filesystem>
#include <stdlib.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "game/interface/home_settings_panel.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/sound_manager.h"

#include "fuzz_entries.h"

using fuzz::require;

void settings_values_fuzz_one(const uint8_t* data, size_t size) {
    char pattern[] = "/tmp/lifesim-settings-fuzz-XXXXXX";
    const char* dir = mkdtemp(pattern);
    require(dir != nullptr);
    const String saved_user_dir = Paths::user_dir();
    Paths::set_user_dir(dir);
    FileAccess::write_text(ConfigUtils::config_file_path(), String(reinterpret_cast<const char*>(data), size));
    ConfigUtils::unload();
    {
        auto* sound = new SoundManager();
        double first[3] = {};
        for (int bus = 0; bus < 3; ++bus) {
            const double v = sound->get_volume_from_config(SoundManager::Bus(bus));
            require(std::isfinite(v) && v >= 0.0 && v <= 1.0);
            first[bus] = v;
        }
        const bool fullscreen =
            ConfigUtils::get_flag(HomeSettingsPanel::VIDEO_SECTION, HomeSettingsPanel::FULLSCREEN_KEY, true);
        // What the file holds now reads back the same, from the file as from the copy held.
        ConfigUtils::reload();
        for (int bus = 0; bus < 3; ++bus) require(sound->get_volume_from_config(SoundManager::Bus(bus)) == first[bus]);
        require(ConfigUtils::get_flag(HomeSettingsPanel::VIDEO_SECTION, HomeSettingsPanel::FULLSCREEN_KEY, true) ==
                fullscreen);
        delete sound;
    }
    ConfigUtils::unload();
    Paths::set_user_dir(saved_user_dir);
    std::filesystem::remove_all(dir);
}
