// A skeletal-animation sprite: bones posed by animations, slots that show attachments chosen by
// skins, drawn in slot order. The skeleton data holds the rig and a painter that turns a slot's
// attachment name into shapes; animations move bones with looping waves and may swap attachments
// (closed eyes while asleep). Every character is drawn with it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/node_2d.h"

// A named set of attachments, slot name -> attachment name.
class SkeletonSkin : public RefCounted {
    OBJ_CLASS(SkeletonSkin, RefCounted)

public:
    String name;
    std::map<String, String> attachments;

    void set_attachment(const String& slot, const String& attachment) { attachments[slot] = attachment; }
    // Adds every attachment of other; other's attachments win for slots both have.
    void add_skin(const Ref<SkeletonSkin>& other);
};

// A bone: placed relative to its parent ("" for the skeleton's origin).
struct SkeletonBone {
    String name;
    String parent;
    Vector2 position;
    double rotation = 0.0;  // radians
};

// One moving part of an animation: a channel of a bone follows
// base + amplitude * sin(2 pi (harmonic * t / duration + phase)).
struct BoneWave {
    enum Channel { ROTATE, MOVE_X, MOVE_Y };
    String bone;
    Channel channel = ROTATE;
    double base = 0.0;       // radians for ROTATE, pixels otherwise
    double amplitude = 0.0;  // likewise
    double phase = 0.0;      // in turns
    double harmonic = 1.0;   // waves per cycle

    static BoneWave make(const char* bone, Channel channel, double base, double amplitude, double phase = 0,
                         double harmonic = 1) {
        BoneWave w;
        w.bone = bone;
        w.channel = channel;
        w.base = base;
        w.amplitude = amplitude;
        w.phase = phase;
        w.harmonic = harmonic;
        return w;
    }
};

struct SkeletonAnimation {
    String name;
    double duration = 1.0;  // seconds per cycle
    std::vector<BoneWave> waves;
    // Slot -> attachment shown while the animation plays, over the skin's.
    std::map<String, String> attachments;
};

// The shared skeleton definition: bones, slots in draw order with their setup-pose attachments,
// skins, animations and the painter of attachments.
class SkeletonData : public RefCounted {
    OBJ_CLASS(SkeletonData, RefCounted)

public:
    // Draws one attachment of a slot in the slot's bone frame (the renderer's transform is set).
    using Painter = std::function<void(Renderer&, const String& slot, const String& attachment)>;

    // Parents come before their children.
    std::vector<SkeletonBone> bones;
    // Slot name -> bone it hangs on.
    std::map<String, String> slot_bones;
    // Slot names in draw order (slots missing here are not drawn).
    std::vector<String> draw_order;
    // Slot name -> attachment shown in the setup pose ("" for none).
    std::map<String, String> setup_attachments;
    std::map<String, Ref<SkeletonSkin>> skins;
    std::map<String, SkeletonAnimation> animations;
    Painter painter;

    // The skin of that name, or null.
    Ref<SkeletonSkin> find_skin(const String& name) const;
    bool has_animation(const String& name) const { return animations.count(name) != 0; }
    // A looping animation with no moving parts, for rigs that only need the name.
    void add_animation_name(const String& name);
    // Skin names in sorted order.
    std::vector<String> get_skin_names() const;
    // The bone's index, -1 when unknown.
    int find_bone(const String& name) const;
};

class SkeletonSprite : public Node2D {
    OBJ_CLASS(SkeletonSprite, Node2D)

public:
    struct Track {
        String animation;  // "" for the empty animation
        bool loop = false;
        double mix_duration = 0.0;
        double time = 0.0;  // seconds since it started
        // While mixing to empty: the animation fading out and its time.
        String mix_from;
        double mix_from_time = 0.0;
        bool mix_from_loop = false;
    };
    // An animation waiting on a track: it starts delay seconds after the one before it has played
    // through once ("" queues the empty animation, mixed over mix_duration).
    struct QueuedAnimation {
        String animation;
        bool loop = false;
        double delay = 0.0;
        double mix_duration = 0.0;
    };

    void set_skeleton_data(const Ref<SkeletonData>& data);
    const Ref<SkeletonData>& get_skeleton_data() const { return data_; }

    // A new empty skin with the given name, not yet set.
    Ref<SkeletonSkin> new_skin(const String& name) const;
    // A new skin of that name made of the data's skins of the listed names, added in order (a
    // later one wins for slots both have); a name the data lacks is left out with an error line.
    Ref<SkeletonSkin> compose_skin(const String& name, const Array& skin_names) const;
    // Shows the skin's attachments from the next setup-pose reset on.
    void set_skin(const Ref<SkeletonSkin>& skin);
    // Sets the data's skin of that name; false (with an error line) when it has none.
    bool set_skin_by_name(const String& name);
    const Ref<SkeletonSkin>& get_skin() const { return skin_; }
    // Every slot back to its setup attachment, overridden by the current skin.
    void set_slots_to_setup_pose();
    // What a slot shows now, animation overrides included; "" for none.
    String get_slot_attachment(const String& slot) const;

    // Plays an animation of the skeleton data on a track from its start; false (with an error
    // line) for an unknown name. Higher tracks add their waves to the lower ones'.
    bool set_animation(const String& name, bool loop = true, int track = 0);
    // Clears a track towards the empty animation over mix_duration seconds: the animation playing
    // fades out over that time. Drops what was queued on the track.
    void set_empty_animation(int track, double mix_duration);
    // Queues an animation on a track after what plays or waits there; it starts delay seconds
    // after the previous entry has played through once (at once on an empty track). False (with
    // an error line) for an unknown name.
    bool add_animation(const String& name, bool loop = false, double delay = 0.0, int track = 0);
    // Queues the empty animation the same way, mixed over mix_duration.
    void add_empty_animation(int track, double mix_duration, double delay = 0.0);
    // Stops a track at once and drops its queue.
    void clear_track(int track);
    // The queued entries of a track, next first.
    std::vector<QueuedAnimation> get_queue(int track) const;
    // Whether the skeleton data has an animation of that name.
    bool has_animation(const String& name) const { return data_.is_valid() && data_->has_animation(name); }
    // The track's state; an empty track when nothing was set.
    Track get_track(int track) const;
    // Multiplies the speed of every track.
    double time_scale = 1.0;

    // The bone's frame in this sprite's local coordinates in the current pose; identity for an
    // unknown bone.
    Transform2D get_bone_transform(const String& bone) const;

    void _process(double delta) override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    std::vector<Transform2D> pose() const;

    Ref<SkeletonData> data_;
    Ref<SkeletonSkin> skin_;
    std::map<String, String> slots_;
    std::map<int, Track> tracks_;
    std::map<int, std::vector<QueuedAnimation>> queues_;
    std::map<int, double> waited_;  // seconds the head of a queue has waited after its track ended
};
