// Rows and columns of controls: children side by side along one axis with a separation; those
// that expand share the space left over by their stretch ratios. HBoxContainer and
// VBoxContainer fix the axis.
#pragma once

#include "engine/ui/container.h"

class BoxContainer : public Container {
    OBJ_CLASS(BoxContainer, Container)

public:
    enum AlignmentMode { ALIGNMENT_BEGIN, ALIGNMENT_CENTER, ALIGNMENT_END };

    explicit BoxContainer(bool vertical = false) : vertical_(vertical) {}

    bool is_vertical() const { return vertical_; }
    void set_vertical(bool v) {
        vertical_ = v;
        queue_sort();
        update_minimum_size();
    }
    // Where children sit when none expands and space is left.
    AlignmentMode get_alignment() const { return alignment_; }
    void set_alignment(AlignmentMode a) {
        alignment_ = a;
        queue_sort();
    }

    Vector2 _get_minimum_size() const override;

    static void bind_members(ClassBinder& b);

protected:
    void _copy_state_from(const Node& source) override;
    void _sort_children() override;

private:
    bool vertical_;
    AlignmentMode alignment_ = ALIGNMENT_BEGIN;
};

class HBoxContainer : public BoxContainer {
    OBJ_CLASS(HBoxContainer, BoxContainer)

public:
    HBoxContainer() : BoxContainer(false) {}
};

class VBoxContainer : public BoxContainer {
    OBJ_CLASS(VBoxContainer, BoxContainer)

public:
    VBoxContainer() : BoxContainer(true) {}
};
