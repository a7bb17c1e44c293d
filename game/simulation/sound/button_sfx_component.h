// Hover and click sounds of one button: placed as the button's child, it plays hover_sfx when
// the pointer enters and click_sfx (at a random pitch) when the button is pressed, through
// SoundManager. Under anything but a button it does nothing. SoundManager gives every button
// that enters the tree one with the game's click and hover sounds (give_default).
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/scene/node.h"

class BaseButton;

class ButtonSFXComponent : public Node {
    OBJ_CLASS(ButtonSFXComponent, Node)

public:
    static constexpr const char* NAME = "ButtonSFXComponent";
    static constexpr const char* DEFAULT_CLICK = "resource/sound/ui/click.wav";
    static constexpr const char* DEFAULT_HOVER = "resource/sound/ui/hover.wav";

    Ref<AudioStream> click_sfx;
    Ref<AudioStream> hover_sfx;

    // Gives node, when it is a button without a component, one with the default sounds. Flat
    // buttons (invisible click-catchers such as the click-away button) stay silent.
    static void give_default(Node* node);
    // The button's component, or null.
    static ButtonSFXComponent* of(const Node* button);

    void _ready() override;

    static void bind_members(ClassBinder& b);
};
