// What every sound player node has, whatever node it stands on: one sound at a time on a bus, with
// volume, pitch, pause and position. It emits "finished" when a sound that does not loop has played
// through. A paused game pauses its sound unless its process mode lets it run while paused.
#pragma once

#include "engine/audio/audio_playback.h"
#include "engine/core/class_db.h"

template <typename Base>
class AudioPlayerNode : public Base {
public:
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

protected:
    // The reflected members of a player class P built on this.
    template <typename P>
    static void bind_player_members(ClassBinder& b) {
        b.property("stream", &P::get_stream, &P::set_stream);
        b.property("bus", &P::get_bus, &P::set_bus);
        b.property("volume_db", &P::get_volume_db, &P::set_volume_db);
        b.property("pitch_scale", &P::get_pitch_scale, &P::set_pitch_scale);
        b.property("stream_paused", &P::get_stream_paused, &P::set_stream_paused, PROPERTY_NONE);
        b.method_v("play", [](Object* o, const Array& a) {
            static_cast<P*>(o)->play(a.size() > 0 ? a.get(0).to_float() : 0.0);
        });
        b.method("stop", &P::stop);
        b.method("is_playing", &P::is_playing);
        b.method("get_playback_position", &P::get_playback_position);
        b.signal("finished");
    }

private:
    AudioPlayback playback_{this};
};
