// The room-view switch: holds the main camera and its zoom threshold and announces every frame
// whether the view is zoomed in far enough to show room interiors (show_room). Rooms,
// characters, pets and furniture follow it.
#pragma once

#include "engine/core/global_singleton.h"
#include "engine/core/weak_ref.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/node.h"

class ZoomManager : public GlobalSingleton<ZoomManager, Node> {
    OBJ_CLASS(ZoomManager, Node)

public:
    ZoomManager();

    // The registered main camera; null until the touch camera starts.
    WeakRef<Camera2D> main_cam;
    double zoom_thres = 0.7;

    void set_main_cam(Camera2D* cam, double t = 0.7);
    // Whether rooms show at the camera's current zoom (horizontal zoom above the threshold);
    // false without a camera.
    bool is_room_shown() const;

    // Emits show_room(is_room_shown()) once a main camera is set.
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);
};
