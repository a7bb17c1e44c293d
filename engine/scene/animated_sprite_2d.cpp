/*
 * Stores named frame lists and plays one of them as a sprite. The sprite keeps its place as a
 * frame index plus a progress from 0 to 1 within that frame: forwards playback raises progress and
 * moves on at 1, backwards playback lowers it and moves on at 0. play picks the starting place,
 * _process spends the tick's time from there, and _draw shows the texture of the current frame.
 * Frames must be set before play, which refuses a name they lack.
 */
#include "engine/scene/animated_sprite_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/print.h"

REGISTER_CLASS(SpriteFrames);
REGISTER_CLASS(AnimatedSprite2D);

// operator[] creates the entry when absent, with speed 5 and looping on, and leaves an existing
// animation as it is.
void SpriteFrames::add_animation(const String& anim) { anims_[anim]; }

std::vector<String> SpriteFrames::get_animation_names() const {
    std::vector<String> out;
    for (const auto& [name, a] : anims_) out.push_back(name);
    return out;
}

// Creates the animation too if it is new. A duration of 0 or less is stored as 1, so a frame
// cannot be given a zero or negative length.
void SpriteFrames::add_frame(const String& anim, const Ref<Texture>& texture, double duration) {
    anims_[anim].frames.push_back({texture, duration > 0 ? duration : 1.0});
}

int SpriteFrames::get_frame_count(const String& anim) const {
    auto it = anims_.find(anim);
    return it == anims_.end() ? 0 : int(it->second.frames.size());
}

Ref<Texture> SpriteFrames::get_frame_texture(const String& anim, int idx) const {
    auto it = anims_.find(anim);
    if (it == anims_.end() || idx < 0 || idx >= int(it->second.frames.size())) return Ref<Texture>();
    return it->second.frames[size_t(idx)].texture;
}

double SpriteFrames::get_frame_duration(const String& anim, int idx) const {
    auto it = anims_.find(anim);
    if (it == anims_.end() || idx < 0 || idx >= int(it->second.frames.size())) return 1.0;
    return it->second.frames[size_t(idx)].duration;
}

double SpriteFrames::get_animation_speed(const String& anim) const {
    auto it = anims_.find(anim);
    return it == anims_.end() ? 0.0 : it->second.speed;
}

// Clamped at 0, so direction comes solely from the sprite's speed scale and play's custom speed.
void SpriteFrames::set_animation_speed(const String& anim, double fps) { anims_[anim].speed = std::max(0.0, fps); }

bool SpriteFrames::get_animation_loop(const String& anim) const {
    auto it = anims_.find(anim);
    return it != anims_.end() && it->second.loop;
}

void SpriteFrames::set_animation_loop(const String& anim, bool loop) { anims_[anim].loop = loop; }

void AnimatedSprite2D::bind_members(ClassBinder& b) {
    b.property("animation", &AnimatedSprite2D::get_animation, &AnimatedSprite2D::set_animation, PROPERTY_NONE);
    b.property("frame", &AnimatedSprite2D::get_frame, &AnimatedSprite2D::set_frame, PROPERTY_NONE);
    b.property("speed_scale", &AnimatedSprite2D::speed_scale_);
    b.property("centered", &AnimatedSprite2D::centered_);
    b.property("offset", &AnimatedSprite2D::offset_);
    b.property("flip_h", &AnimatedSprite2D::flip_h_);
    b.property("flip_v", &AnimatedSprite2D::flip_v_);
    b.property("autoplay", &AnimatedSprite2D::autoplay_);
    b.method_v("play", [](Object* o, const Array& a) {
        static_cast<AnimatedSprite2D*>(o)->play(a.size() > 0 ? a[0].to_string() : String(),
                                                a.size() > 1 ? a[1].to_float() : 1.0, a.size() > 2 && a[2].to_bool());
    });
    b.method_v("play_backwards", [](Object* o, const Array& a) {
        static_cast<AnimatedSprite2D*>(o)->play_backwards(a.size() > 0 ? a[0].to_string() : String());
    });
    b.method("stop", &AnimatedSprite2D::stop);
    b.method("pause", &AnimatedSprite2D::pause);
    b.method("is_playing", &AnimatedSprite2D::is_playing);
    b.signal("animation_finished");
    b.signal("animation_looped");
    b.signal("animation_changed");
    b.signal("frame_changed");
}

// animation_ and playing_ stay as they were: if the new frames lack that name, _process idles and
// _draw draws nothing.
void AnimatedSprite2D::set_sprite_frames(const Ref<SpriteFrames>& f) {
    frames_ = f;
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

void AnimatedSprite2D::set_animation(const String& anim) {
    if (anim == animation_) return;
    animation_ = anim;
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
    emit_signal("animation_changed");
}

void AnimatedSprite2D::set_frame(int frame) {
    int count = frames_ ? frames_->get_frame_count(animation_) : 0;
    frame = count > 0 ? std::clamp(frame, 0, count - 1) : 0;
    // Reset even when the index is unchanged, so the call also rewinds the time within the frame.
    progress_ = 0;
    if (frame == frame_) return;
    frame_ = frame;
    queue_redraw();
    emit_signal("frame_changed");
}

void AnimatedSprite2D::play(const String& anim, double custom_speed, bool from_end) {
    String name = anim.empty() ? animation_ : anim;
    if (!frames_ || !frames_->has_animation(name)) {
        print_error("[AnimatedSprite2D] no animation \"" + name + "\" on " + get_name());
        return;
    }
    // A new name resets to frame 0 with progress 0; the same name keeps its place, so playing
    // again after pause() resumes partway.
    set_animation(name);
    custom_speed_ = custom_speed;
    int count = frames_->get_frame_count(name);
    // Two negative factors cancel: custom speed -1 with speed scale -1 runs forwards.
    bool backwards = custom_speed * speed_scale_ < 0;
    if (from_end) {
        frame_ = std::max(0, count - 1);
        // For backwards playback a frame starts at progress 1 and runs down to 0.
        progress_ = 1.0;
    } else if (!backwards && frame_ >= count - 1 && progress_ >= 1.0) {
        frame_ = 0;  // finished: start over
        progress_ = 0.0;
    } else if (backwards && frame_ <= 0 && progress_ <= 0.0) {
        // A backwards start from frame 0 with nothing left to play begins at the end instead; max
        // keeps the index at 0 for an animation without frames.
        frame_ = std::max(0, count - 1);
        progress_ = 1.0;
    }
    playing_ = true;
    queue_redraw();
}

void AnimatedSprite2D::stop() {
    playing_ = false;
    frame_ = 0;
    progress_ = 0;
    queue_redraw();
}

void AnimatedSprite2D::_ready() {
    if (!autoplay_.empty()) play(autoplay_);
}

// Spends delta frame by frame, so one long tick can cross several frames. At speed 5 a frame of
// duration 2 lasts 0.4 s: a tick of 0.5 s plays it out, and the remaining 0.1 s takes a following
// frame of duration 1 (0.2 s) to progress 0.5.
void AnimatedSprite2D::_process(double delta) {
    if (!playing_ || !frames_ || !frames_->has_animation(animation_)) return;
    int count = frames_->get_frame_count(animation_);
    double speed = frames_->get_animation_speed(animation_) * speed_scale_ * custom_speed_;
    if (count == 0 || speed == 0.0) return;
    double abs_speed = std::fabs(speed);
    double remaining = delta;
    int guard = 0;
    while (remaining > 0 && guard++ < 10000) {
        double frame_len = frames_->get_frame_duration(animation_, frame_) / abs_speed;
        if (speed > 0) {
            if (progress_ >= 1.0) {
                if (frame_ >= count - 1) {
                    if (frames_->get_animation_loop(animation_)) {
                        frame_ = 0;
                        emit_signal("animation_looped");
                    } else {
                        // Left at the last frame with progress 1, the state play() recognises as
                        // finished and restarts from frame 0.
                        frame_ = count - 1;
                        progress_ = 1.0;
                        playing_ = false;
                        emit_signal("animation_finished");
                        return;
                    }
                } else {
                    ++frame_;
                }
                progress_ = 0.0;
                queue_redraw();
                emit_signal("frame_changed");
                if (!playing_ || !frames_) return;  // a listener stopped it
            }
            double step = std::min((1.0 - progress_) * frame_len, remaining);
            progress_ += frame_len > 0 ? step / frame_len : 1.0;
            remaining -= step;
        } else {
            // Mirror of the branch above: progress 0 means the frame is used up, and the one
            // before it starts at progress 1.
            if (progress_ <= 0.0) {
                if (frame_ <= 0) {
                    if (frames_->get_animation_loop(animation_)) {
                        frame_ = count - 1;
                        emit_signal("animation_looped");
                    } else {
                        frame_ = 0;
                        progress_ = 0.0;
                        playing_ = false;
                        emit_signal("animation_finished");
                        return;
                    }
                } else {
                    --frame_;
                }
                progress_ = 1.0;
                queue_redraw();
                emit_signal("frame_changed");
                if (!playing_ || !frames_) return;
            }
            double step = std::min(progress_ * frame_len, remaining);
            progress_ -= frame_len > 0 ? step / frame_len : 1.0;
            remaining -= step;
        }
    }
}

void AnimatedSprite2D::_draw(Renderer& r) {
    if (!frames_) return;
    Ref<Texture> t = frames_->get_frame_texture(animation_, frame_);
    if (!t) return;
    Vector2 size = t->get_size();
    // A centred 64 x 32 texture with no offset gets its top-left corner at (-32, -16).
    Vector2 pos = offset_ - (centered_ ? size * 0.5 : Vector2());
    r.draw_texture_rect(t, Rect2(pos, size), Color(1, 1, 1, 1), flip_h_, flip_v_);
}
