// Hover and click sounds of one button: placed as the button's child, it plays hover_sfx when
// the pointer enters and click_sfx (at a random pitch) when the button is pressed, through
// SoundManager. Under anything but a button it does nothing.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/scene/node.h"

class ButtonSFXComponent : public Node {
    OBJ_CLASS(ButtonSFXComponent, Node)

public:
    Ref<AudioStream> click_sfx;
    Ref<AudioStream> hover_sfx;

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
