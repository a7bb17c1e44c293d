// What one touch tooltip shows and how: a title and body for a target control, as a bubble next
// to it or a drawer at the top of the screen, and when it closes by itself. Shared by
// reference; the tooltip service compares records by identity.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/ui/control.h"

class TouchTooltipData : public RefCounted {
    OBJ_CLASS(TouchTooltipData, RefCounted)

public:
    String title;
    String body;
    // A TouchTooltipManager::TooltipMode value.
    int64_t mode = 0;
    WeakRef<Control> target_node;
    // Pixels; 0 means none.
    double preferred_width = 0.0;
    bool close_on_outside_tap = true;
    // Seconds; negative means the default 2.0, 0 means never.
    double auto_hide_delay = -1.0;

    // A record from an options dictionary; every key may be missing. A "target_node" that is
    // not a control gives none.
    static Ref<TouchTooltipData> create(const Dictionary& options);

    bool has_content() const { return !title.empty() || !body.empty(); }
    bool has_valid_target() const { return target_node.get() != nullptr; }

    static void bind_members(ClassBinder& b);
};
