// A frame-animated picture: named animations of frames (SpriteFrames), each with a speed in
// frames per second and a loop flag, played forwards or backwards.
#pragma once

#include <map>

#include "engine/scene/node_2d.h"

// The animations of an animated sprite.
class SpriteFrames : public RefCounted {
    OBJ_CLASS(SpriteFrames, RefCounted)

public:
    struct Frame {
        Ref<Texture> texture;
        double duration = 1.0;  // relative: in units of one frame at the animation's speed
    };

    void add_animation(const String& anim);
    bool has_animation(const String& anim) const { return anims_.count(anim) != 0; }
    void remove_animation(const String& anim) { anims_.erase(anim); }
    std::vector<String> get_animation_names() const;
    void add_frame(const String& anim, const Ref<Texture>& texture, double duration = 1.0);
    int get_frame_count(const String& anim) const;
    Ref<Texture> get_frame_texture(const String& anim, int idx) const;
    double get_frame_duration(const String& anim, int idx) const;
    double get_animation_speed(const String& anim) const;
    void set_animation_speed(const String& anim, double fps);
    bool get_animation_loop(const String& anim) const;
    void set_animation_loop(const String& anim, bool loop);

private:
    struct Anim {
        std::vector<Frame> frames;
        double speed = 5.0;
        bool loop = true;
    };
    std::map<String, Anim> anims_;
};

class AnimatedSprite2D : public Node2D {
    OBJ_CLASS(AnimatedSprite2D, Node2D)

public:
    const Ref<SpriteFrames>& get_sprite_frames() const { return frames_; }
    void set_sprite_frames(const Ref<SpriteFrames>& f);
    const String& get_animation() const { return animation_; }
    // Switches the animation (frame 0); emits "animation_changed".
    void set_animation(const String& anim);
    int get_frame() const { return frame_; }
    // Emits "frame_changed".
    void set_frame(int frame);
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double s) { speed_scale_ = s; }
    // The animation played on entering the tree ("" none).
    void set_autoplay(const String& anim) { autoplay_ = anim; }

    // Plays anim ("" the current one) from its start, or from its end when backwards.
    // An unknown animation is refused with an error line.
    void play(const String& anim = "", double custom_speed = 1.0, bool from_end = false);
    void play_backwards(const String& anim = "") { play(anim, -1.0, true); }
    // Stops and rewinds to frame 0.
    void stop();
    // Stops, keeping the frame.
    void pause() { playing_ = false; }
    bool is_playing() const { return playing_; }

    bool is_centered() const { return centered_; }
    void set_centered(bool c) { centered_ = c; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 o) { offset_ = o; }
    void set_flip_h(bool f) { flip_h_ = f; }
    void set_flip_v(bool f) { flip_v_ = f; }

    void _ready() override;
    void _process(double delta) override;
    void _draw(Renderer& r) override;

    static void bind_members(ClassBinder& b);

private:
    Ref<SpriteFrames> frames_;
    String animation_ = "default";
    String autoplay_;
    int frame_ = 0;
    double progress_ = 0.0;  // time into the current frame, in frame units
    double speed_scale_ = 1.0;
    double custom_speed_ = 1.0;
    bool playing_ = false;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
};
