/*
 * Connects zoom_show to ZoomManager's show_room by name, which is why bind_members must register
 * the method.
 */
#include "game/simulation/world/outside_view.h"

#include "game/simulation/services/zoom_manager.h"

REGISTER_CLASS(OutsideView);

void OutsideView::_ready() {
    if (ZoomManager* zm = ZoomManager::get()) zm->connect("show_room", Callable(this, "zoom_show"));
}

void OutsideView::bind_members(ClassBinder& b) { b.method("zoom_show", &OutsideView::zoom_show); }
