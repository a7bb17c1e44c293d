// One need on the HUD: a bar, the value as a whole number and a face that worsens as the value
// falls through the thresholds.
#pragma once

#include "engine/ui/box_container.h"

class StatusWidget : public HBoxContainer {
    OBJ_CLASS(StatusWidget, HBoxContainer)

public:
    // Picture i shows for the first i whose threshold the value reaches.
    Array status_change_value{90, 60, 30, 0};
    // Four pictures, best first.
    Array status_img_list{"resource/hud/status/face0", "resource/hud/status/face1", "resource/hud/status/face2",
                          "resource/hud/status/face3"};

    // The picture index for a value; -1 when it is below every threshold (the picture stays).
    int picture_index(double value) const;
    int current_picture() const { return picture_; }
    void update_value(double value);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void show_picture(int index);

    int picture_ = 0;
};
