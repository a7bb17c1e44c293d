// Chooses which camera renders the world: the home camera of the house, or an outside camera
// (the outside scenes' or the fishing camera) chosen by the activities. The HUD's camera button
// toggles between them once an outside camera is chosen (has_outside_cam).
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class TouchCameraController;

class CameraGroup : public Node {
    OBJ_CLASS(CameraGroup, Node)

public:
    // Seconds after start at which has_outside_cam is first announced.
    static constexpr double ANNOUNCE_DELAY = 3.0;

    // The touch camera with the unique name main_scene_cam.
    WeakRef<TouchCameraController> home_camera;
    // "outside_scene_cam" and "fish_scene_cam" -> those cameras.
    Dictionary cam_dict;
    WeakRef<Camera2D> outside_camera;

    Camera2D* get_current_camera() const { return current_camera_.get(); }
    // Makes that camera the one that renders.
    void set_current_camera(Camera2D* cam);

    // Home camera -> chosen outside camera; anything else -> the home camera (gliding to the
    // player when focus_player). Nothing without a home camera.
    void switch_cam2(bool focus_player = false);
    // Chooses the named outside camera (the view changes at the next switch_cam2); the empty
    // name clears it and returns to the home camera.
    void set_outside_cam(const String& cam_name = "", bool focus_player = false);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task announce_later();
    WeakRef<Camera2D> current_camera_;
};
