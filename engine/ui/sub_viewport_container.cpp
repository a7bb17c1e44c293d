/*
 * On each process step, pins its SubViewport children to the origin and, with stretch on, scales
 * them to fill the control.
 */
#include "engine/ui/sub_viewport_container.h"

#include "engine/scene/sub_viewport.h"

REGISTER_CLASS(SubViewportContainer);

void SubViewportContainer::fit_viewports() {
    for (Node* child : get_children()) {
        auto* vp = dynamic_cast<SubViewport*>(child);
        if (!vp) continue;
        vp->set_position({0, 0});
        // An empty viewport would divide by zero; 400 over a 200-wide viewport gives scale 2.
        if (stretch && vp->size.x > 0 && vp->size.y > 0)
            vp->set_scale({get_size().x / vp->size.x, get_size().y / vp->size.y});
    }
}

void SubViewportContainer::_process(double) { fit_viewports(); }

void SubViewportContainer::bind_members(ClassBinder& b) { b.property("stretch", &SubViewportContainer::stretch); }
