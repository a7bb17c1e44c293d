/*
 * Runs a sound's clock beside the device's voice: play starts both, advance moves the clock and
 * ends the sound by the stream's length, and sync passes on gain and pause. The device is never
 * asked for its position, so a sound the backend could not play (voice_ 0) still takes its time
 * and ends.
 */
#include "engine/audio/audio_playback.h"

#include <cmath>

#include "engine/audio/audio_server.h"
#include "engine/scene/node.h"

AudioPlayback::AudioPlayback(Node* owner) : owner_(owner) { AudioServer::get().add_playback(this); }

AudioPlayback::~AudioPlayback() {
    stop();
    AudioServer::get().remove_playback(this);
}

void AudioPlayback::set_volume_db(double db) {
    volume_db_ = std::isfinite(db) ? db : AudioServer::SILENCE_DB;
    sync();
}

void AudioPlayback::set_pitch_scale(double pitch) {
    if (pitch > 0 && std::isfinite(pitch)) pitch_scale_ = pitch;
}

void AudioPlayback::play(double from_sec) {
    // Ends the old voice before voice_ is overwritten, and leaves the player stopped when the new
    // stream is null or empty.
    stop();
    if (stream.is_null() || stream->is_empty()) return;
    if (owner_) AudioServer::get().follow_tree(owner_->get_tree());
    position_ = from_sec > 0 ? from_sec : 0.0;
    // The backend cannot change a running voice's pitch, so the clock keeps the pitch the voice
    // began with.
    pitch_playing_ = pitch_scale_;
    active_ = true;
    device_paused_ = false;
    const double gain = AudioServer::db_to_linear(volume_db_) * AudioServer::get().bus_gain(bus);
    voice_ = AudioServer::get().get_backend().play(stream, pitch_playing_, gain, position_);
    sync();
}

void AudioPlayback::stop() {
    if (voice_) AudioServer::get().get_backend().stop(voice_);
    voice_ = 0;
    active_ = false;
    position_ = 0.0;
}

void AudioPlayback::set_stream_paused(bool paused) {
    stream_paused_ = paused;
    sync();
}

bool AudioPlayback::advance(double delta, bool can_process) {
    if (!active_) return false;
    const bool paused = stream_paused_ || !can_process;
    if (paused != device_paused_) {
        device_paused_ = paused;
        if (voice_) AudioServer::get().get_backend().set_paused(voice_, paused);
    }
    if (paused) return false;
    // At pitch 2 a delta of 0.5 moves 1 second; a looping 4-second stream that reaches 4.5 wraps
    // to 0.5.
    position_ += delta * pitch_playing_;
    const double length = stream.is_valid() ? stream->get_length() : 0.0;
    if (stream.is_valid() && stream->loop && length > 0) {
        position_ = std::fmod(position_, length);
        return false;
    }
    if (position_ < length) return false;
    stop();
    return true;
}

void AudioPlayback::sync() {
    if (!voice_) return;
    AudioBackend& backend = AudioServer::get().get_backend();
    backend.set_gain(voice_, AudioServer::db_to_linear(volume_db_) * AudioServer::get().bus_gain(bus));
    // After an unpause device_paused_ can still be true; the voice then waits for the next advance
    // to clear it.
    const bool paused = stream_paused_ || device_paused_;
    backend.set_paused(voice_, paused);
}
