/*
 * Keeps a weak reference to one camera and turns its zoom into a yes or no that is sent out each
 * frame while the camera exists.
 */
#include "game/simulation/services/zoom_manager.h"

#include "engine/scene/scene_tree.h"

REGISTER_CLASS(ZoomManager);

ZoomManager::ZoomManager() : GlobalSingleton(this) {}

void ZoomManager::set_main_cam(Camera2D* cam, double t) {
    main_cam = WeakRef<Camera2D>(cam);
    zoom_thres = t;
}

// The comparison is strict: at a threshold of 0.7, a zoom of exactly 0.7 still counts as not
// shown.
bool ZoomManager::is_room_shown() const {
    Camera2D* cam = main_cam.get();
    return cam && cam->get_zoom().x > zoom_thres;
}

// Emits even when the answer has not changed, so listeners must cope with repeats.
void ZoomManager::_process(double) {
    if (main_cam.get()) emit("show_room", is_room_shown());
}

void ZoomManager::bind_members(ClassBinder& b) {
    b.property("main_cam", &ZoomManager::main_cam, PROPERTY_NONE);
    b.property("zoom_thres", &ZoomManager::zoom_thres, PROPERTY_NONE);
    b.method_v("set_main_cam", [](Object* o, const Array& args) {
        static_cast<ZoomManager*>(o)->set_main_cam(variant_as<Camera2D>(args.get(0)),
                                                   args.size() > 1 ? args.get(1).to_float() : 0.7);
    });
    b.method("is_room_shown", &ZoomManager::is_room_shown);
    b.signal("show_room");
}
