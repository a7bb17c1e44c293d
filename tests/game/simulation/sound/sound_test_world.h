// A scene tree with SoundManager, a silent audio backend that records what is played, and a
// settings file in a fresh folder of its own.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/audio/audio_server.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/sound_manager.h"

// The fixture deletes tree_ itself, while audio_ only borrows the backend, whose ownership went to
// AudioServer. A test that restarts the service must delete tree_ and null it before it calls
// start() again, because start() overwrites the pointer.
class SoundTestWorld : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array.
        char tmpl[] = "/tmp/lifesim-sound-XXXXXX";
        dir_ = mkdtemp(tmpl);
        previous_user_dir_ = Paths::user_dir();
        Paths::set_user_dir(dir_);
        // Unloaded after the folder switch, so that settings held from an earlier test are not
        // used in this one.
        ConfigUtils::unload();
        auto backend = std::make_unique<NullAudioBackend>();
        audio_ = backend.get();
        AudioServer::get().set_backend(std::move(backend));
        AudioServer::get().reset_buses();
    }
    void TearDown() override {
        // The tree goes while the backend its players used still exists. Deleting null is
        // harmless, so a test that never called start() may end here too.
        delete tree_;
        AudioServer::get().set_backend(nullptr);
        AudioServer::get().reset_buses();
        ConfigUtils::unload();
        Paths::set_user_dir(previous_user_dir_);
        std::filesystem::remove_all(dir_);
    }

    // Starts the tree with the sound service (as start-up does).
    SoundManager* start() {
        tree_ = new SceneTree();
        sounds_ = new SoundManager();
        tree_->add_autoload("SoundManager", sounds_);
        return sounds_;
    }
    void advance(double seconds) {
        // Runs whole frames only: 0.55 s becomes 33 steps of 1/60 s.
        for (int i = 0, n = int(std::lround(seconds / FRAME)); i < n; ++i) tree_->step(FRAME);
    }
    static Ref<AudioStream> tone(double seconds, bool loop = false, const String& path = "") {
        Ref<AudioStream> s = Ref<AudioStream>::make();
        s->sample_rate = 8000;
        s->loop = loop;
        s->samples.assign(size_t(seconds * s->sample_rate), 1000);
        s->set_path(path);
        return s;
    }
    bool settings_written() const { return std::filesystem::exists(dir_ + "/settings.cfg"); }

    String dir_;
    String previous_user_dir_;
    SceneTree* tree_ = nullptr;
    SoundManager* sounds_ = nullptr;
    NullAudioBackend* audio_ = nullptr;
};
