// The layout both item pop-ups share: a dimmed backdrop, a dialog box ("Box") with a row ("Row")
// of the left column ("Left": the picture and its house-preview button) and the info column
// ("Info": name, description, effect), and an "AnimationPlayer" with the picture's flip:
// "icon_flip" turns it away and calls the pop-up's "_show_preview_picture" at the half,
// "icon_back" turns it back.
#pragma once

#include "engine/core/ref_counted.h"

class AnimationPlayer;
class BaseButton;
class Button;
class Control;
class RichTextLabel;
class Texture;
class TextureRect;
class VBoxContainer;

namespace item_pop_layout {

struct Parts {
    TextureRect* picture = nullptr;
    Button* preview = nullptr;
    VBoxContainer* info = nullptr;
    RichTextLabel* effect = nullptr;
};

// Builds the shared layout into pop, every part owned by pop.
Parts build(Control* pop);

// The preview press: hides the preview button and turns the picture away.
void flip_away(Control* pop, BaseButton* preview);
// At the half of the flip: shows the new picture and turns it back.
void flip_back(Control* pop, TextureRect* picture, const Ref<Texture>& shown);

}  // namespace item_pop_layout
