// gen-sounds TABLE OUTDIR: every recipe of the sound table (a JSON list, see SoundSynth) becomes
// OUTDIR/<path>.wav. Recipes with an unusable path or a bad entry are reported and skipped.
#include <filesystem>

#include "engine/audio/sound_synth.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "tools/subcommands.h"

int run_gen_sounds(const SubcommandArgs& args) {
    if (args.size() != 2) {
        print_error("usage: contenttool gen-sounds TABLE OUTDIR");
        return 2;
    }
    String text, error;
    if (!FileAccess::read_text(args[0], text, &error)) {
        print_error("[gen-sounds] cannot read " + args[0] + ": " + error);
        return 1;
    }
    const Variant table = JSON::parse(text, &error);
    if (!error.empty() || !table.is_array()) {
        print_error("[gen-sounds] " + args[0] + " is not a JSON list of recipes" + (error.empty() ? "" : ": " + error));
        return 1;
    }
    int written = 0, failed = 0;
    for (const Variant& entry : table.as_array()) {
        const Dictionary recipe = entry.is_dict() ? entry.as_dict() : Dictionary();
        const String path = recipe.get("path", "").to_string();
        // The path names a file under OUTDIR: no absolute paths, no way out with "..".
        const String rel = ResourceLoader::normalize_path(path);
        if (rel.empty() || path.find('\\') != String::npos) {
            print_error("[gen-sounds] unusable path '" + path + "'");
            ++failed;
            continue;
        }
        Ref<AudioStream> sound = SoundSynth::render(recipe, &error);
        if (sound.is_null()) {
            print_error("[gen-sounds] " + path + ": " + error);
            ++failed;
            continue;
        }
        const String file = args[1] + "/" + rel + ".wav";
        FileAccess::make_dirs(std::filesystem::path(file).parent_path().string());
        if (!FileAccess::replace_atomically(file, sound->encode_wav(), &error)) {
            print_error("[gen-sounds] cannot write " + file + ": " + error);
            ++failed;
            continue;
        }
        ++written;
    }
    print_fmt("[gen-sounds] %d written, %d failed", int64_t(written), int64_t(failed));
    return failed == 0 ? 0 : 1;
}
