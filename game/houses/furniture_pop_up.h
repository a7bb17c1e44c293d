// The name of a placed piece floating above it while the pointer is over the piece.
#pragma once

#include "engine/ui/control.h"

class Label;

class FurniturePopUp : public Control {
    OBJ_CLASS(FurniturePopUp, Control)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/components/pop_up_box/PopUpBox";
    static constexpr double FLOAT_HEIGHT = 60.0;
    static constexpr double FLOAT_TIME = 0.6;
    static constexpr double BUBBLE_GAP = 8.0;  // pixels between the picture and its name
    static constexpr int BUBBLE_DRAW_ORDER = 60;  // above the world's characters and weather

    FurniturePopUp();

    // Shows the piece's item name above the piece and floats up.
    void setup(Node* entity);
    // Fades in while rising by FLOAT_HEIGHT pixels.
    void float_up();
    Label* name_label() const;

    void _unhandled_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);
};
