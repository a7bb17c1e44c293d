// The figure every character is drawn as: a person of simple shapes (head, hair, eye, body, two
// arms with hands, two legs with feet) on a small bone rig, seen from the side and facing +x
// (flip with a negative x scale). Its origin is between the feet; it stands about 110 px tall.
//
// An attachment name picks a part's shape and colours: "shape#rrggbb" or "shape#rrggbb#rrggbb"
// (the second colour is the skin tone where a part shows skin, such as short sleeves).
// Animations "idle", "walk", "run", "sleep", "work" and "sit" (also capitalised) move the parts.
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class FigureSkeleton {
public:
    FigureSkeleton() = delete;

    // Slot names in draw order.
    static const std::vector<String>& slot_names();
    // The shared rig with its skins and animations, built on first use (main thread).
    static const Ref<SkeletonData>& shared();
    // A fresh rig, for callers that add skins of their own.
    static Ref<SkeletonData> build();
    // Draws an attachment of a slot in the slot's bone frame.
    static void paint(Renderer& renderer, const String& slot, const String& attachment);
    // The shape and colours an attachment name gives; false for a malformed name.
    static bool parse_attachment(const String& attachment, String& shape, Color& main, Color& second);
    // Outlines for painters of other rigs: a box with rounded corners, an ellipse.
    static std::vector<Vector2> rounded_rect(double x0, double y0, double x1, double y1, double r);
    static std::vector<Vector2> ellipse(Vector2 c, double rx, double ry, int n = 16);
};
