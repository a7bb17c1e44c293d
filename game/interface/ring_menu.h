// A ring of action buttons around a main button, shown over a character: pressing the main
// button springs the actions out in a circle one after another; pressing it again, or an
// action, pulls them back. An action is {"action_text": caption or key, "target_obj": object,
// "target_action": method name}.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/tween.h"
#include "engine/ui/base_button.h"

class RingMenu : public Node2D {
    OBJ_CLASS(RingMenu, Node2D)

public:
    static constexpr const char* SCENE = "scene/ui/common/ring_menu";
    static constexpr const char* MAIN_BUTTON_SCENE = "scene/ui/common/ring_main_button";
    static constexpr const char* SUB_BUTTON_SCENE = "scene/ui/common/ring_sub_button";

    String main_button_scene;
    String sub_button_scene;
    int64_t sub_button_count = 6;
    double ring_radius = 120.0;
    double animation_duration = 0.3;
    double start_angle = 0.0;  // degrees; angles grow clockwise on screen
    Vector2 button_size{48, 48};

    WeakRef<BaseButton> main_button;
    std::vector<WeakRef<BaseButton>> sub_buttons;
    bool is_expanded = false;

    // Rebuilds the buttons for the actions; the ring starts collapsed.
    void register_ui(const Array& actions);
    // Collapses when expanded, else expands.
    void toggle();

    // Where sub-button i sits when the ring is open: its top-left corner.
    Vector2 expanded_position(int index, Vector2 size) const;
    // The main button's centre, around which the ring opens.
    Vector2 ring_centre() const;

    static void bind_members(ClassBinder& b);

private:
    struct Action {
        WeakRef<Object> target;
        String method;
    };

    void expand();
    void collapse();
    void stop_motion();
    Task expand_one_by_one();
    void on_sub_button_pressed(int64_t index);

    std::vector<Action> actions_;
    Ref<Tween> tween_;
    TaskId expand_task_ = 0;
};
