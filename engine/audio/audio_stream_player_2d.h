// A sound placed in the world: a 2D node that plays one sound at a time on a bus. In this 2D game
// the listener is the whole screen, so its place changes nothing in how loud it sounds.
#pragma once

#include "engine/audio/audio_playback.h"
#include "engine/scene/node_2d.h"

class AudioStreamPlayer2D : public Node2D {
    OBJ_CLASS(AudioStreamPlayer2D, Node2D)

public:
    AudioStreamPlayer2D();

    const Ref<AudioStream>& get_stream() const { return playback_.stream; }
    void set_stream(const Ref<AudioStream>& stream) { playback_.stream = stream; }
    const String& get_bus() const { return playback_.bus; }
    void set_bus(const String& bus) { playback_.bus = bus; }
    double get_volume_db() const { return playback_.get_volume_db(); }
    void set_volume_db(double db) { playback_.set_volume_db(db); }
    double get_pitch_scale() const { return playback_.get_pitch_scale(); }
    void set_pitch_scale(double pitch) { playback_.set_pitch_scale(pitch); }

    void play(double from_sec = 0.0) { playback_.play(from_sec); }
    void stop() { playback_.stop(); }
    bool is_playing() const { return playback_.is_playing(); }
    bool get_stream_paused() const { return playback_.is_stream_paused(); }
    void set_stream_paused(bool paused) { playback_.set_stream_paused(paused); }
    double get_playback_position() const { return playback_.get_playback_position(); }

    void _exit_tree() override { playback_.stop(); }

    static void bind_members(ClassBinder& b);

private:
    AudioPlayback playback_{this};
};
