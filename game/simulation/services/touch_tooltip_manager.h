// One touch tooltip at a time for a tapped control, as a bubble next to it or a drawer at the
// top of the screen. Called statically from anywhere; the first show in a scene makes a runtime
// node "TouchTooltipRuntime" under the current scene with its overlay layer, which goes with the
// scene. A tooltip closes when its target is tapped again (toggle), after its delay, on a finger
// press outside it, when its target leaves the tree, on hide, or when another one shows.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/input/input_listener.h"
#include "engine/scene/node.h"
#include "game/simulation/services/touch_tooltip_data.h"

class CanvasLayer;

class TouchTooltipManager : public Node, public InputListener {
    OBJ_CLASS(TouchTooltipManager, Node)

public:
    enum TooltipMode { BUBBLE = 0, TOP_DRAWER = 1 };
    static constexpr const char* RUNTIME_NAME = "TouchTooltipRuntime";
    static constexpr const char* TOOLTIP_LAYER_NAME = "TooltipLayer";
    static constexpr const char* PANEL_SCENE = "scene/ui/common/touch_tooltip_panel";
    static constexpr double DEFAULT_AUTO_HIDE_DELAY = 2.0;
    static constexpr int LAYER = 110;

    // Shows this tooltip, replacing any other; makes the runtime when missing.
    static void show_tooltip(const Ref<TouchTooltipData>& data);
    // Hides when the tooltip shown now belongs to the same target control, else shows.
    static void toggle_tooltip(const Ref<TouchTooltipData>& data);
    // Hides, when a runtime exists; never makes one.
    static void hide_tooltip();

    // The runtime of the current scene (the tree root without one), or null.
    static TouchTooltipManager* find_runtime();

    const Ref<TouchTooltipData>& get_current_data() const { return _current_data; }
    Control* get_panel() const;
    Control* get_root_control() const;

    void _unhandled_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    static TouchTooltipManager* make_runtime();
    void build_overlay();
    void show(const Ref<TouchTooltipData>& d);
    void hide();
    void lay_out();
    void watch(Control* target);
    void on_target_exiting();

    CanvasLayer* _tooltip_layer = nullptr;
    Ref<TouchTooltipData> _current_data;
    WeakRef<Control> _bound_target;
    int64_t _show_version = 0;
};
