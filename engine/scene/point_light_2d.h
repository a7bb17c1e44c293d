// A light in the 2D world: a soft round glow of a colour whose strength follows energy, or, with
// a texture, that picture tinted by the colour and added to what lies below. Lights shine
// through the canvas tint (a lamp stays bright at night); energy 0 draws nothing. The masks
// say which items the light is meant for (light_mask bits); no shadows are cast.
#pragma once

#include "engine/render/texture.h"
#include "engine/scene/node_2d.h"

class PointLight2D : public Node2D {
    OBJ_CLASS(PointLight2D, Node2D)

public:
    Color color{1.0, 0.9, 0.7, 1.0};
    // 0 is off; 1 is a full glow; more makes the centre stronger and the glow reach further.
    double energy = 1.0;
    // Reach of the glow at energy 1, in local units.
    double radius = 120.0;
    bool enabled = true;
    // The light's picture, drawn centred on the node plus offset, scaled by texture_scale.
    Ref<Texture> texture;
    Vector2 offset;
    double texture_scale = 1.0;
    // Items lit (their light_mask bits) and occluders that would cast shadows.
    int64_t range_item_cull_mask = 1;
    bool shadow_enabled = false;
    int64_t shadow_item_cull_mask = 1;

    void _draw(Renderer& r) override;

    // Screen radius steps of the glow, its largest unscaled size, and how many glows of different
    // sizes or colours all lights keep between them.
    static constexpr int RADIUS_STEP = 8;
    static constexpr int MAX_GLOW_RADIUS = 512;
    static constexpr size_t MAX_SHARED_GLOWS = 6;
    // The glow's screen radius for an exact one: 0 below RADIUS_STEP, else rounded to a step of
    // at most an eighth of it.
    static int glow_radius_for(double exact);

    static void bind_members(ClassBinder& b);

private:
    // A glow of that radius and colour, shared by the lights that show the same one.
    static Ref<Texture> shared_glow(int pixels, const Color& c);

    // The glow drawn once at the size it shows on the screen (up to MAX_GLOW_RADIUS), taken again
    // when its size or colour changes: one blend a frame instead of one for each ring.
    Ref<Texture> glow_;
    int glow_radius_ = 0;
    Color glow_color_;
};
