// Probes of game services, each a scene of its own under res://diagnostics/ (most inside the main
// world, which runs the services they need). The pieces with a rule of their own are declared
// here.
#pragma once

#include <vector>

#include "engine/core/dictionary.h"
#include "engine/scene/node_2d.h"

// test_world/background/stars_layer: a star layer whose opacity follows the time of day t
// (0..1) as 1 - 2 sin(pi t); at or below 0 (a sixth to five sixths of the day) it is invisible.
class StarsLayer : public Node2D {
    OBJ_CLASS(StarsLayer, Node2D)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_world/background/stars_layer";

    void on_current_time_changed(double fraction);
    // The unclamped value the rule gives; the layer's alpha is it held to 0..1.
    double get_opacity() const { return opacity_; }

    void _ready() override;
    void _draw(Renderer& renderer) override;

    static void bind_members(ClassBinder& b);

private:
    double opacity_ = 1.0;
};

// test_function: time scales stepped with "slower_time" and "quicker_time", clamped to the list.
class TimeScaleProbe : public Node2D {
    OBJ_CLASS(TimeScaleProbe, Node2D)

public:
    static constexpr const char* SCENE_PATH = "res://diagnostics/test_function";
    static inline const std::vector<double> TIME_SCALES = {0.25, 0.5, 1.0, 2, 4};
    String job_path = "resource/job/job1";

    int get_scale_index() const { return index_; }
    // Selects the next lower (-1) or higher (+1) scale, held at the list's ends, and makes it the
    // tree's time scale.
    void step_time_scale(int direction);
    void on_button();   // "Button" / "test_button1": save, then the confession item test
    void on_button2();  // "Button2" / "test_button2": the home camera to the player

    void _ready() override;
    // Gives the tree its normal time scale back.
    void _exit_tree() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder&) {}

private:
    int index_ = 2;
};

namespace world_probes {

// test_read_reward: other's keys merged into base without replacing those it has.
Dictionary merge_reward(Dictionary base, const Dictionary& other);
// The line old/test prints: the cell text "1 courseskill, 75 gold, suvernior44" as a dictionary.
String cell_text_line();
// old/test_tool_2's wiring: walks a menu definition from entry, registering each entry with
// "submenu" and "button_text" (its "<node_name>_button" and "<node_name>" found under root) in the
// group "<group><level>"; returns the node names registered, in order.
std::vector<String> wire_submenus(Node* root, const Dictionary& entry, const String& group, int level);

}  // namespace world_probes
