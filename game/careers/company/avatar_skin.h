// The portrait avatar of an employee on recruitment cards and details, staff tiles, desk seats and
// the employee detail: one skeletal figure "skin2" standing at the bottom centre of the control,
// scaled to its height. The figure's skin and animation are its only state.
#pragma once

#include "engine/ui/control.h"

class SkeletonSprite;

class AvatarSkin : public Control {
    OBJ_CLASS(AvatarSkin, Control)

public:
    static constexpr const char* SCENE = "scene/start_company/company_walker/avatar_skin";
    // The figure's height in its own pixels, for the fit.
    static constexpr double FIGURE_HEIGHT = 125.0;

    AvatarSkin();

    SkeletonSprite* skin_2() const;

    // One skin "custom-skin" of the listed skins in order, slots in the setup pose; then, with an
    // animation name, the named animation looping on track 0 after an empty one mixed in 0.1 s.
    void register_skin_ani(const Array& skins, const String& animation = "");
    // No skin, slots in the setup pose.
    void clear_skin_ani();

    void _ready() override;
    void _notification(int what) override;
    static void bind_members(ClassBinder& b);

private:
    void fit_figure();
};
