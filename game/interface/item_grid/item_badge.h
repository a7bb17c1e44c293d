// The price-comparison badge of a shop tile: one region of the badge atlas, "Equal",
// "Expensive" or "Cheap".
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/control.h"

class ItemBadge : public Control {
    OBJ_CLASS(ItemBadge, Control)

public:
    // The atlas regions, in pixels of the atlas image.
    static Rect2 region_of(const String& name);
    // The badge atlas, drawn once in memory in the theme's colours.
    static const Ref<Texture>& atlas();

    // "Equal", "Expensive" or "Cheap"; any other name draws nothing.
    const String& get_badge() const { return badge_; }
    void set_badge(const String& name);
    Rect2 get_region() const { return region_; }

    void _draw(Renderer& renderer) override;
    static void bind_members(ClassBinder& b);

private:
    String badge_;
    Rect2 region_;
};
