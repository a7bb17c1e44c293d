// The shop's "ghost" text effect: characters pulse in opacity in a wave along the text and bob up
// and down. Parameters: freq (5), span (8), drift (2 pixels).
#pragma once

#include "engine/ui/rich_text_effect.h"

class RichTextGhost : public RichTextEffect {
    OBJ_CLASS(RichTextGhost, RichTextEffect)

public:
    static constexpr const char* TAG = "ghost";
    RichTextGhost() { bbcode = TAG; }
    void process_custom_fx(RichTextLabel::CharFx& fx, const Dictionary& params) const override;
};
