// A short text that floats up over the player and fades (gold, reputation, course points,
// relationship): scene "scene/character/hud_prompt". Frees itself when its animation ends.
#pragma once

#include "engine/ui/control.h"

class RichTextLabel;
class AnimationPlayer;

class HudPrompt : public Control {
    OBJ_CLASS(HudPrompt, Control)

public:
    static constexpr const char* ANIMATION = "show_prompt";
    static constexpr double DURATION = 1.6;

    HudPrompt();

    RichTextLabel* label() const;
    // Shows the text (markup allowed) and plays "show_prompt".
    void update_ui(const String& text);

    static void bind_members(ClassBinder& b);

private:
    void _on_animation_finished(const String& name);
};
