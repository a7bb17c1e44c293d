// A row of labels that shows a text one character per label (the invest panel's total).
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/ui/box_container.h"

class Label;

class TextSplitRow : public HBoxContainer {
    OBJ_CLASS(TextSplitRow, HBoxContainer)

public:
    // Label i gets the i-th character; labels beyond the text become empty.
    void set_ui(const String& text);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    std::vector<WeakRef<Label>> labels_;
};
