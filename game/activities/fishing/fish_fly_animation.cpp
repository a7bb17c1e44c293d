/*
 * Shows one caught fish as a child picture that flies from a start point to a target and then
 * removes itself. play_fly_animation builds the picture and arms the flight. After that, _process
 * adds up time and apply turns it into position, rotation and scale, with point_at giving the
 * curve. The picture's outline is drawn by its own node, so it turns and scales along with the
 * fish.
 */
#include "game/activities/fishing/fish_fly_animation.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(OutlinedPicture);
REGISTER_CLASS(FishFlyAnimation);

void OutlinedPicture::_draw(Renderer& renderer) {
    if (texture.is_null()) return;
    const Vector2 size = texture->get_size();
    // Centred on the node's origin, so rotation and scale act about the middle of the picture and
    // not a corner.
    const Rect2 dest(-size / 2.0, size);
    // Drawn before the picture, which then covers the middle and leaves just the rim. The width is
    // in the node's own units and scales with it: 3.0 at scale 0.5 shows as 1.5.
    if (outline_width > 0.0)
        if (Ref<Texture> shape = texture->silhouette(outline_color); shape.is_valid())
            // The shape pushed out in eight directions forms the outline behind the picture.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        renderer.draw_texture_rect(shape, Rect2(dest.position + Vector2(dx, dy) * outline_width, size));
    renderer.draw_texture_rect(texture, dest);
}

// Placed by global position every frame, so its parent's moves do not carry it.
FishFlyAnimation::FishFlyAnimation() = default;

void FishFlyAnimation::play_fly_animation(const Ref<FishData>& fish, double, Vector2 start, Vector2 target) {
    // A null fish, an empty path and a missing image all end in the same null texture, so the one
    // check below handles them.
    const bool has_picture = fish.is_valid() && !fish->image.empty() && TextureCache::exists(fish->image);
    Ref<Texture> texture = has_picture ? TextureCache::load(fish->image) : Ref<Texture>();
    if (texture.is_null()) {
        Logger::error("FishFlyAnimation: 无效的鱼类数据或图片");
        // flying_ is still false here, so _process does nothing until the node is freed, and
        // animation_completed is not emitted.
        queue_free();
        return;
    }
    start_position = start;
    target_position = target;
    set_global_position(start);
    picture_ = new OutlinedPicture();
    picture_->set_name("FishSprite");
    picture_->texture = texture;
    picture_->outline_color = fish->get_rarity_color();
    // The offset belongs to the parent's space, so the picture's own scale and spin do not change
    // it.
    picture_->set_position({0, PICTURE_OFFSET_Y});
    picture_->set_scale({size_scale_factor, size_scale_factor});
    add_child(picture_);
    elapsed_ = 0.0;
    flying_ = true;
}

// The bracket is 0 at both ends and 1 at p = 0.5. With arc_height 100, p = 0.125 gives 1 - 4 *
// 0.140625 = 0.4375, a lift of 43.75. It is subtracted because y grows downward.
Vector2 FishFlyAnimation::point_at(double p) const {
    const double x = start_position.x + (target_position.x - start_position.x) * p;
    const double straight = start_position.y + (target_position.y - start_position.y) * p;
    return {x, straight - arc_height * (1.0 - 4.0 * (p - 0.5) * (p - 0.5))};
}

void FishFlyAnimation::apply(double elapsed) {
    const double d = flight_duration > 0.0 ? flight_duration : 0.0;
    // A duration of zero or less counts as already finished, which avoids the division and lands
    // the fish on its first frame.
    const double t = d > 0.0 ? std::min(elapsed / d, 1.0) : 1.0;
    // Cubic easing makes a slow start and a fast landing: half the time (t = 0.5) covers an eighth
    // of the path.
    const double p = t * t * t;
    set_global_position(point_at(p));
    if (!picture_) return;
    picture_->set_rotation(2.0 * M_PI * p);
    // Swells to 1.2 over the first 0.3 of the flight (easing out), then shrinks to 0.8.
    double k;
    // Both branches give 1.2 at t = 0.3, so the size does not jump. With size_scale_factor 0.5 the
    // scale goes 0.5, 0.6, then 0.4 at landing.
    if (t <= 0.3) {
        const double u = t / 0.3, eased = 1.0 - std::pow(1.0 - u, 3.0);
        k = 1.0 + 0.2 * eased;
    } else {
        const double u = (t - 0.3) / 0.7, eased = u * u * u;
        k = 1.2 + (0.8 - 1.2) * eased;
    }
    picture_->set_scale(Vector2(size_scale_factor, size_scale_factor) * k);
}

void FishFlyAnimation::_process(double delta) {
    if (!flying_) return;
    elapsed_ += delta;
    apply(elapsed_);
    if (elapsed_ < flight_duration) return;
    // Cleared before the signal, so a handler sees is_flying() false and later frames cannot
    // announce the landing again.
    flying_ = false;
    landed_ = true;
    emit_signal("animation_completed");
    if (SceneTree* tree = get_tree())
        tree->create_timer(FREE_DELAY)->connect("timeout", Callable([this](const Array&) { queue_free(); }, this));
}

void FishFlyAnimation::bind_members(ClassBinder& b) {
    b.property("flight_duration", &FishFlyAnimation::flight_duration);
    b.property("arc_height", &FishFlyAnimation::arc_height);
    b.property("size_scale_factor", &FishFlyAnimation::size_scale_factor);
    b.method("play_fly_animation", &FishFlyAnimation::play_fly_animation);
    b.signal("animation_completed");
}
