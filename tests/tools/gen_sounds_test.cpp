/*
 * Checks the sound generator from two sides. The first test runs the command on a small table in
 * the build folder, where one good row stands beside two bad ones, and then loads the resulting
 * file through the resource loader with the content root switched to the output. The second
 * renders the entries of the committed table in this process and compares the encoded bytes with
 * the committed files.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/audio/audio_stream.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/scene/resource_loader.h"

#include "tests/tools/contenttool_run.h"

namespace {
const String OUT = String(LIFESIM_BINARY_DIR) + "/test-gen-sounds";

}  // namespace

TEST(GenSounds, RecipesBecomeSoundFilesTheGameLoads) {
    std::filesystem::remove_all(OUT);
    std::filesystem::create_directories(OUT);
    const String table = OUT + "/table.json";
    ASSERT_TRUE(FileAccess::write_text(table, R"([
        {"path": "sound/beep", "layers": [{"wave": "square", "freq": 880, "length": 0.05}]},
        {"path": "../escape", "layers": [{"length": 0.05}]},
        {"path": "sound/bad", "layers": [{"wave": "hum", "length": 0.05}]}
    ])"));
    const int rc = run_contenttool("gen-sounds " + table + " " + OUT + "/content");
    ASSERT_NE(rc, -1) << "contenttool not built";
    EXPECT_NE(rc, 0) << "the bad rows are reported";
    // "../escape" taken from the content folder would land here, one level above it.
    EXPECT_FALSE(FileAccess::exists(OUT + "/escape.wav"));
    EXPECT_FALSE(FileAccess::exists(OUT + "/content/sound/bad.wav"));

    // The content root is shared by the whole process. It is put back before the assertion, which
    // could leave the test early.
    const String saved = Paths::content_root();
    Paths::set_content_root(OUT + "/content");
    Ref<AudioStream> beep = ResourceLoader::load_as<AudioStream>("res://sound/beep.wav");
    Paths::set_content_root(saved);
    ASSERT_TRUE(beep.is_valid());
    // The tolerance of a millisecond allows for a length made of whole samples.
    EXPECT_NEAR(beep->get_length(), 0.05, 1e-3);

    EXPECT_NE(run_contenttool("gen-sounds " + OUT + "/missing.json " + OUT), 0);
}

// The committed sounds are what the committed table makes: a changed recipe needs the generator run.
TEST(GenSounds, ContentSoundsMatchTheSoundTable) {
    String text, error;
    ASSERT_TRUE(FileAccess::read_text(String(LIFESIM_CONTENT_DIR) + "/tables/sound_table.json", text, &error)) << error;
    const Variant table = JSON::parse(text, &error);
    ASSERT_TRUE(table.is_array()) << error;
    for (const Variant& entry : table.as_array()) {
        const String path = entry.as_dict().get("path", "").to_string();
        SCOPED_TRACE(path);
        Ref<AudioStream> made = SoundSynth::render(entry.as_dict(), &error);
        ASSERT_TRUE(made.is_valid()) << error;
        Bytes committed;
        ASSERT_TRUE(FileAccess::read_bytes(String(LIFESIM_CONTENT_DIR) + "/" + path + ".wav", committed, &error))
            << error;
        // An exact match needs render and encode_wav to give the same bytes for the same entry on
        // each run.
        EXPECT_TRUE(committed == made->encode_wav())
            << "run: contenttool gen-sounds content/tables/sound_table.json content";
    }
}
