// A picture button that logs the name of the scene it belongs to when pressed (a layout aid).
#pragma once

#include "engine/ui/texture_button.h"

class LoggingTextureButton : public TextureButton {
    OBJ_CLASS(LoggingTextureButton, TextureButton)

public:
    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    void on_pressed();
};
