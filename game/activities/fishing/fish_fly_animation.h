// A caught fish flying out of the water: its picture, outlined in the rarity's colour, rises on
// a parabola to arc_height above the straight path and lands on the target, turning once and
// swelling then shrinking on the way. Placed in world coordinates whatever its parent; frees
// itself 0.1 s after it lands. A flight without a picture frees itself at once, silently.
#pragma once

#include "engine/scene/node_2d.h"
#include "game/activities/fishing/fish_data.h"

class Texture;

// The fish picture with an outline of one colour round its opaque pixels, centred on its node.
class OutlinedPicture : public Node2D {
    OBJ_CLASS(OutlinedPicture, Node2D)

public:
    Ref<Texture> texture;
    Color outline_color{1, 1, 1, 1};
    double outline_width = 3.0;

    void _draw(Renderer& renderer) override;
    static void bind_members(ClassBinder&) {}
};

class FishFlyAnimation : public Node2D {
    OBJ_CLASS(FishFlyAnimation, Node2D)

public:
    static constexpr double PICTURE_OFFSET_Y = 80.0;
    static constexpr double FREE_DELAY = 0.1;

    double flight_duration = 0.8;
    double arc_height = 100.0;
    double size_scale_factor = 0.5;
    Vector2 start_position;
    Vector2 target_position;

    FishFlyAnimation();

    // Starts the flight; the size plays no part.
    void play_fly_animation(const Ref<FishData>& fish, double size, Vector2 start, Vector2 target);
    OutlinedPicture* picture() const { return picture_; }
    bool is_flying() const { return flying_; }

    // The place at an eased progress p (0..1) of the path.
    Vector2 point_at(double p) const;

    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    void apply(double elapsed);
    OutlinedPicture* picture_ = nullptr;
    double elapsed_ = 0.0;
    bool flying_ = false;
    bool landed_ = false;
};
