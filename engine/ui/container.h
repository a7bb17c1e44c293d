// A control that places its children itself: boxes, grids, margins, centring, scrolling, tabs.
// A container asks to be sorted when its size, its children or their minimum sizes change; the
// sorts run together in the layout pass (Control::flush_layout), before input and drawing.
#pragma once

#include "engine/ui/control.h"

class Container : public Control {
    OBJ_CLASS(Container, Control)

public:
    Container();

    // Asks for a sort in the next layout pass.
    void queue_sort();
    // Recomputes the minimum size at the next sort (a child is leaving and still counted now).
    void queue_minimum_recheck() {
        min_recheck_ = true;
        queue_sort();
    }
    bool is_sort_queued() const { return sort_queued_; }
    // Places a child in rect according to its size flags (fill, or shrink to the minimum at the
    // begin, centre or end).
    void fit_child_in_rect(Control* child, const Rect2& rect);
    // Visible control children, in order: what containers lay out.
    std::vector<Control*> get_sortable_children() const;

    // Runs every queued sort (and the sorts they cause).
    static void flush_pending_sorts();

    static void bind_members(ClassBinder& b);

protected:
    // Lays the children out in the current size.
    virtual void _sort_children() {}
    // Emitted around a sort as "pre_sort_children" and "sort_children".
    void sort_now();

private:
    bool sort_queued_ = false;
    bool min_recheck_ = false;
};
