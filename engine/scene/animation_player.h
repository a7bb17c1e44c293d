// Plays named animations on a subtree: property tracks that move values over time (key by key,
// linear or stepwise) and method tracks that call methods at given times. Used for panel
// show/hide effects and the day's sun and moon.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/node.h"

class Animation : public RefCounted {
    OBJ_CLASS(Animation, RefCounted)

public:
    enum TrackType { TYPE_VALUE, TYPE_METHOD };
    enum InterpolationType { INTERPOLATION_NEAREST, INTERPOLATION_LINEAR };
    enum LoopMode { LOOP_NONE, LOOP_LINEAR };

    double get_length() const { return length_; }
    void set_length(double seconds) { length_ = seconds < 0 ? 0 : seconds; }
    LoopMode get_loop_mode() const { return loop_mode_; }
    void set_loop_mode(LoopMode m) { loop_mode_ = m; }

    // A value track's path is "NodePath:property" (component allowed: "Sprite:modulate:a");
    // a method track's path names the node. Paths are relative to the player's root node.
    int add_track(TrackType type, const NodePath& path);
    int get_track_count() const { return int(tracks_.size()); }
    TrackType track_get_type(int track) const;
    const NodePath& track_get_path(int track) const;
    void track_set_interpolation_type(int track, InterpolationType type);
    // Value tracks: the value at a time. Method tracks: insert_method_key.
    void track_insert_key(int track, double time, const Variant& value);
    void track_insert_method_key(int track, double time, const String& method, const Array& args = Array());
    int track_get_key_count(int track) const;

    // The value of a value track at a time (nil without keys).
    Variant value_track_interpolate(int track, double time) const;
    // Method keys of a track in a time interval (from exclusive, to inclusive; inclusive
    // both ends when include_from).
    std::vector<std::pair<String, Array>> method_keys_between(int track, double from, double to,
                                                              bool include_from) const;

    static void bind_members(ClassBinder& b);

private:
    struct Key {
        double time;
        Variant value;  // value, or the method name
        Array args;
    };
    struct Track {
        TrackType type;
        NodePath path;
        InterpolationType interp = INTERPOLATION_LINEAR;
        std::vector<Key> keys;  // sorted by time
    };
    const Track* track(int i) const { return i >= 0 && i < int(tracks_.size()) ? &tracks_[size_t(i)] : nullptr; }

    double length_ = 1.0;
    LoopMode loop_mode_ = LOOP_NONE;
    std::vector<Track> tracks_;
};

class AnimationPlayer : public Node {
    OBJ_CLASS(AnimationPlayer, Node)

public:
    void add_animation(const String& name, const Ref<Animation>& anim);
    void remove_animation(const String& name) { anims_.erase(name); }
    bool has_animation(const String& name) const { return anims_.count(name) != 0; }
    Ref<Animation> get_animation(const String& name) const;
    std::vector<String> get_animation_list() const;

    // Plays name ("" the assigned one) from its start, or from its end when backwards.
    // An unknown name is refused with an error line. Emits "animation_started".
    void play(const String& name = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const String& name = "") { play(name, -1.0, true); }
    void set_current_animation(const String& name) { play(name); }
    // Plays name after the current animation and the ones queued before it; at once when nothing
    // plays. A looping animation never ends, so what is queued behind it waits for a play or stop.
    void queue(const String& name);
    const std::vector<String>& get_queue() const { return queue_; }
    void clear_queue() { queue_.clear(); }
    // Stops and empties the queue; without keep_state the position goes back to the start.
    void stop(bool keep_state = false);
    void pause() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // The animation playing now ("" when stopped) and the last one played.
    String get_current_animation() const { return playing_ ? assigned_ : String(); }
    const String& get_assigned_animation() const { return assigned_; }
    double get_current_animation_position() const { return position_; }
    double get_current_animation_length() const;
    // Jumps to a time; with update the tracks are applied at once.
    void seek(double seconds, bool update = false);
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double s) { speed_scale_ = s; }
    void set_autoplay(const String& name) { autoplay_ = name; }
    // The node track paths start from (default: the player's parent).
    void set_root_node(const NodePath& p) { root_node_ = p; }

    // Advances by delta seconds (what _process does).
    void advance(double delta);

    void _ready() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void apply(const Animation& anim, double from, double to, bool include_from, bool call_methods);
    Node* root() const;

    std::map<String, Ref<Animation>> anims_;
    String assigned_;
    String autoplay_;
    NodePath root_node_{".."};
    double position_ = 0.0;
    double speed_ = 1.0;  // custom speed of the current play
    double speed_scale_ = 1.0;
    bool playing_ = false;
    bool fresh_ = false;  // keys at the start position have not fired yet
    uint64_t plays_ = 0;  // counts play(): a method key that starts another animation hands over
    std::vector<String> queue_;
};
