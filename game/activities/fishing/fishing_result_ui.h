// The panel over the water after a manual catch: the fish's picture, name and rarity, and two
// buttons, confirm (stop fishing) and again (cast once more while the session lasts). Hidden
// until show_result; either button hides it and announces itself.
#pragma once

#include "engine/ui/control.h"
#include "game/activities/fishing/fish_data.h"

class FishingResultUI : public Control {
    OBJ_CLASS(FishingResultUI, Control)

public:
    static constexpr const char* SCENE = "scene/fishing/fishing_result_ui";

    Ref<FishData> fish;
    // Stored, not shown.
    double fish_size = 0.0;

    // Fills and shows the panel; a failed attempt (success false) shows nothing.
    void show_result(bool success, const Ref<FishData>& caught, double size);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_confirm_pressed();
    void on_again_pressed();
};
