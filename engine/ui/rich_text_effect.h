// A custom per-character effect of rich text, installed on a label under its tag name: every
// character inside [tag k=v ...]...[/tag] passes through process_custom_fx with the tag's
// parameters as it is drawn.
#pragma once

#include "engine/core/object.h"
#include "engine/ui/rich_text_label.h"

class RichTextEffect : public RefCounted {
    OBJ_CLASS(RichTextEffect, RefCounted)

public:
    // The tag name, lower case.
    String bbcode;

    virtual void process_custom_fx(RichTextLabel::CharFx& fx, const Dictionary& params) const {
        (void)fx;
        (void)params;
    }
};
