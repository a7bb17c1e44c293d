/*
 * Collects containers that need sorting in one shared queue and sorts them in the layout pass.
 */
#include "engine/ui/container.h"

#include <deque>

REGISTER_CLASS(Container);

namespace {

std::deque<ObjectID>& pending() {
    static std::deque<ObjectID> queue;
    return queue;
}

}  // namespace

Container::Container() { set_mouse_filter(MOUSE_FILTER_PASS); }

// The flag keeps a container from being queued twice. The queue holds ids, not pointers, so a
// container may be deleted while it waits.
void Container::queue_sort() {
    if (sort_queued_) return;
    sort_queued_ = true;
    pending().push_back(get_instance_id());
}

void Container::sort_now() {
    // Cleared before sorting, so that a request made during the sort queues the container again
    // instead of being lost.
    sort_queued_ = false;
    if (min_recheck_) {
        min_recheck_ = false;
        update_minimum_size();
    }
    emit_signal("pre_sort_children");
    _sort_children();
    emit_signal("sort_children");
}

void Container::flush_pending_sorts() {
    // A sort may resize nested containers, which queue themselves; guard against endless loops.
    int budget = 100000;
    // When the budget runs out, the remaining entries stay queued for the next call.
    while (!pending().empty() && budget-- > 0) {
        ObjectID id = pending().front();
        pending().pop_front();
        auto* c = dynamic_cast<Container*>(ObjectDB::get_instance(id));
        if (c && c->sort_queued_) c->sort_now();
    }
}

std::vector<Control*> Container::get_sortable_children() const {
    std::vector<Control*> out;
    for (Node* n : get_children()) {
        auto* c = dynamic_cast<Control*>(n);
        if (c && c->is_visible() && !c->is_queued_for_deletion() && !c->is_set_as_top_level()) out.push_back(c);
    }
    return out;
}

void Container::fit_child_in_rect(Control* child, const Rect2& rect) {
    Vector2 min = child->get_combined_minimum_size();
    Rect2 r = rect;
    // With 100 available and a minimum of 40, centring moves the child by 30 and shrinking to the
    // end by 60; without either flag it stays at the start. SIZE_FILL wins over both.
    auto place = [&](int flags, double avail, double minimum, double& pos, double& size) {
        if (flags & SIZE_FILL) return;
        size = std::min(minimum, avail);
        if (flags & SIZE_SHRINK_CENTER)
            pos += std::floor((avail - size) / 2);
        else if (flags & SIZE_SHRINK_END)
            pos += avail - size;
    };
    place(child->get_h_size_flags(), rect.size.x, min.x, r.position.x, r.size.x);
    place(child->get_v_size_flags(), rect.size.y, min.y, r.position.y, r.size.y);
    child->set_rect(r);
}

void Container::bind_members(ClassBinder& b) {
    b.method("queue_sort", &Container::queue_sort);
    b.signal("pre_sort_children");
    b.signal("sort_children");
}
