// A drag preview that follows the pointer on the drag-preview layer of the interface and ends
// itself when a touch is lifted (mouse releases leave it).
#pragma once

#include "engine/ui/control.h"

class CustomPreview : public Control {
    OBJ_CLASS(CustomPreview, Control)

public:
    static constexpr const char* SCENE = "scene/start_company/company_walker/custom_preview";

    CustomPreview();

    // Moves under the interface's drag-preview layer, when there is one.
    void attach_to_layer();

    void _ready() override;
    void _physics_process(double delta) override;
    void _input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);
};
