// The playing state of one sound player node: its stream, volume, pitch, bus and position. The
// node owns it; AudioServer advances it each frame, tells the backend its gain, and ends it when
// a stream that does not loop has played through (the owner then emits "finished").
#pragma once

#include "engine/audio/audio_backend.h"

class Node;

class AudioPlayback {
public:
    explicit AudioPlayback(Node* owner);
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    Ref<AudioStream> stream;
    String bus = "Master";

    double get_volume_db() const { return volume_db_; }
    void set_volume_db(double db);
    double get_pitch_scale() const { return pitch_scale_; }
    // Pitch applies from the next play; values at or below 0 are refused.
    void set_pitch_scale(double pitch);

    // Starts the stream from from_sec (a running sound restarts). Without a stream, or with an
    // empty one, nothing plays.
    void play(double from_sec = 0.0);
    void stop();
    // Playing and not paused.
    bool is_playing() const { return active_ && !stream_paused_; }
    // Started and not yet ended or stopped (paused counts).
    bool is_active() const { return active_; }
    bool is_stream_paused() const { return stream_paused_; }
    // A paused sound keeps its place and goes on when unpaused.
    void set_stream_paused(bool paused);
    // Seconds into the stream.
    double get_playback_position() const { return position_; }

    // One frame: advances by delta when the owner may process; true when the sound ended now.
    bool advance(double delta, bool can_process);
    // Sends the current gain and pause state to the backend.
    void sync();

    Node* owner() const { return owner_; }

private:
    Node* owner_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    double pitch_playing_ = 1.0;
    bool active_ = false;
    bool stream_paused_ = false;
    bool device_paused_ = false;
    double position_ = 0.0;
    VoiceId voice_ = 0;
};
