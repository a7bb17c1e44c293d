// A skeletal-animation sprite: a skeleton whose slots show attachments chosen by skins, and
// animation tracks played by name. A stand-in runtime: it keeps skins, the slots' attachments and
// the playing animations, and draws nothing of its own.
#pragma once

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

// The shared skeleton definition: slots with their setup-pose attachments, skins and animations.
class SkeletonData : public RefCounted {
    OBJ_CLASS(SkeletonData, RefCounted)

public:
    // Slot name -> attachment shown in the setup pose ("" for none).
    std::map<String, String> setup_attachments;
    std::map<String, Ref<SkeletonSkin>> skins;
    std::vector<String> animations;

    // The skin of that name, or null.
    Ref<SkeletonSkin> find_skin(const String& name) const;
    bool has_animation(const String& name) const;
};

class SkeletonSprite : public Node2D {
    OBJ_CLASS(SkeletonSprite, Node2D)

public:
    struct Track {
        String animation;  // "" for the empty animation
        bool loop = false;
        double mix_duration = 0.0;
    };

    void set_skeleton_data(const Ref<SkeletonData>& data);
    const Ref<SkeletonData>& get_skeleton_data() const { return data_; }

    // A new empty skin with the given name, not yet set.
    Ref<SkeletonSkin> new_skin(const String& name) const;
    // Shows the skin's attachments from the next setup-pose reset on.
    void set_skin(const Ref<SkeletonSkin>& skin);
    const Ref<SkeletonSkin>& get_skin() const { return skin_; }
    // Every slot back to its setup attachment, overridden by the current skin.
    void set_slots_to_setup_pose();
    // What a slot shows now; "" for none.
    String get_slot_attachment(const String& slot) const;

    // Plays an animation of the skeleton data on a track; false (with an error line) for an
    // unknown name.
    bool set_animation(const String& name, bool loop = true, int track = 0);
    // Clears a track towards the empty animation over mix_duration seconds.
    void set_empty_animation(int track, double mix_duration);
    // The track's state; an empty track when nothing was set.
    Track get_track(int track) const;

    static void bind_members(ClassBinder& b);

private:
    Ref<SkeletonData> data_;
    Ref<SkeletonSkin> skin_;
    std::map<String, String> slots_;
    std::map<int, Track> tracks_;
};
