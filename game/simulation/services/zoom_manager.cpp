#include "game/simulation/services/zoom_manager.h"

#include "engine/scene/scene_tree.h"

REGISTER_CLASS(ZoomManager);

ZoomManager* ZoomManager::get() {
    SceneTree* tree = SceneTree::get_or_null();
    return tree ? dynamic_cast<ZoomManager*>(tree->get_autoload("ZoomManager")) : nullptr;
}

void ZoomManager::set_main_cam(Camera2D* cam, double t) {
    main_cam = WeakRef<Camera2D>(cam);
    zoom_thres = t;
}

bool ZoomManager::is_room_shown() const {
    Camera2D* cam = main_cam.get();
    return cam && cam->get_zoom().x > zoom_thres;
}

void ZoomManager::_process(double) {
    if (main_cam.get()) emit("show_room", is_room_shown());
}

void ZoomManager::bind_members(ClassBinder& b) {
    b.property_fn(
        "main_cam", Variant::OBJECT,
        [](const Object* o) { return Variant(static_cast<const Object*>(static_cast<const ZoomManager*>(o)->main_cam.get())); },
        [](Object* o, const Variant& v) { static_cast<ZoomManager*>(o)->main_cam = WeakRef<Camera2D>(variant_as<Camera2D>(v)); });
    b.property("zoom_thres", &ZoomManager::zoom_thres, PROPERTY_NONE);
    b.method_v("set_main_cam", [](Object* o, const Array& args) {
        static_cast<ZoomManager*>(o)->set_main_cam(variant_as<Camera2D>(args.get(0)), args.size() > 1 ? args.get(1).to_float() : 0.7);
        return Variant();
    });
    b.method("is_room_shown", &ZoomManager::is_room_shown);
    b.signal("show_room");
}
