// The game's sound mixer: the buses (volume in decibels, mute, each sending to the master), the
// device backend, and the clock of every playing sound. Players register their playback here; the
// server advances them once a frame on real time and hands their gain to the backend.
//
//   AudioServer::get().set_bus_volume_db(AudioServer::get().get_bus_index("Music"), -6.0);
//
// The default layout has "Master" at 0, "Music" at 1 and "SFX" at 2.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/weak_ref.h"

class AudioPlayback;
class SceneTree;

class AudioServer {
public:
    static AudioServer& get();

    // The backend that makes the sound; null restores the silent one. Playing sounds are stopped.
    void set_backend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& get_backend() { return *backend_; }

    int get_bus_count() const { return int(buses_.size()); }
    // -1 when no bus has the name.
    int get_bus_index(const String& name) const;
    String get_bus_name(int index) const;
    // Out-of-range indexes are ignored (and read as 0 dB, unmuted).
    void set_bus_volume_db(int index, double db);
    double get_bus_volume_db(int index) const;
    void set_bus_mute(int index, bool mute);
    bool is_bus_mute(int index) const;
    // The linear gain a sound on the bus gets from it and the master: 0 when either is muted.
    // An unknown bus name plays through the master.
    double bus_gain(const String& bus) const;
    // Back to the default layout at 0 dB, unmuted.
    void reset_buses();

    static double db_to_linear(double db);
    // Decibels of a linear volume; 0 and below give SILENCE_DB.
    static double linear_to_db(double linear);
    static constexpr double SILENCE_DB = -80.0;

    // Playback bookkeeping, used by the player nodes.
    void add_playback(AudioPlayback* playback);
    void remove_playback(AudioPlayback* playback);
    // Makes sure the server advances with this tree's frames.
    void follow_tree(SceneTree* tree);
    // Advances every playback by delta real seconds.
    void update(double delta);

private:
    AudioServer();

    struct Bus {
        String name;
        double volume_db = 0.0;
        bool mute = false;
    };

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Bus> buses_;
    std::vector<AudioPlayback*> playbacks_;
    WeakRef<Object> tree_;
    int hook_ = 0;
};
