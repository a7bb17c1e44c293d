// A scratch field of the card: a cover over one symbol. Pressing it plays the cover's "scratch"
// animation and disables it; SCRATCH_DELAY seconds later it announces post_scratch(itself).
// reset_scratch covers the symbol again ("default").
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/button.h"

class AnimationPlayer;

class ScratchField : public Button {
    OBJ_CLASS(ScratchField, Button)

public:
    static constexpr double SCRATCH_DELAY = 0.8;
    static constexpr const char* SCRATCH_ANIMATION = "scratch";
    static constexpr const char* DEFAULT_ANIMATION = "default";

    ScratchField();

    void do_scratch();
    void reset_scratch();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    AnimationPlayer* cover() const;
    void play(const char* animation);

    Ref<Tween> delay_;
};
