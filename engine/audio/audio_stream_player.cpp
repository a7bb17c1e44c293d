#include "engine/audio/audio_stream_player.h"

REGISTER_CLASS(AudioStreamPlayer);

AudioStreamPlayer::AudioStreamPlayer() = default;

void AudioStreamPlayer::bind_members(ClassBinder& b) {
    using P = AudioStreamPlayer;
    b.property_fn(
        "stream", Variant::OBJECT, [](const Object* o) { return Variant(static_cast<const P*>(o)->get_stream()); },
        [](Object* o, const Variant& v) { static_cast<P*>(o)->set_stream(Ref<AudioStream>(v)); }, PROPERTY_STORED);
    b.property_fn(
        "bus", Variant::STRING, [](const Object* o) { return Variant(static_cast<const P*>(o)->get_bus()); },
        [](Object* o, const Variant& v) { static_cast<P*>(o)->set_bus(v.to_string()); }, PROPERTY_STORED);
    b.property_fn(
        "volume_db", Variant::FLOAT, [](const Object* o) { return Variant(static_cast<const P*>(o)->get_volume_db()); },
        [](Object* o, const Variant& v) { static_cast<P*>(o)->set_volume_db(v.to_float()); }, PROPERTY_STORED);
    b.property_fn(
        "pitch_scale", Variant::FLOAT, [](const Object* o) { return Variant(static_cast<const P*>(o)->get_pitch_scale()); },
        [](Object* o, const Variant& v) { static_cast<P*>(o)->set_pitch_scale(v.to_float()); }, PROPERTY_STORED);
    b.property_fn(
        "stream_paused", Variant::BOOL,
        [](const Object* o) { return Variant(static_cast<const P*>(o)->get_stream_paused()); },
        [](Object* o, const Variant& v) { static_cast<P*>(o)->set_stream_paused(v.to_bool()); });
    b.method_v("play", [](Object* o, const Array& a) {
        static_cast<P*>(o)->play(a.size() > 0 ? a.get(0).to_float() : 0.0);
        return Variant();
    });
    b.method("stop", &P::stop);
    b.method("is_playing", &P::is_playing);
    b.method("get_playback_position", &P::get_playback_position);
    b.signal("finished");
}
