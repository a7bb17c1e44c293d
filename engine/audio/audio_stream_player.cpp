#include "engine/audio/audio_stream_player.h"

REGISTER_CLASS(AudioStreamPlayer);

AudioStreamPlayer::AudioStreamPlayer() = default;

void AudioStreamPlayer::bind_members(ClassBinder& b) {
    using P = AudioStreamPlayer;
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
